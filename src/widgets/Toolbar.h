#pragma once

#include "OwnerDrawnWidget.h"
#include "ToolbarButton.h"

#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

#include "ImageList.h"

// An indexed toolbar: a row of flat buttons numbered from 1, each showing an image of the toolbar's
// ImageList (and its caption under it when ShowCaptions is on). A button lifts when the pointer is over
// it and sinks while pressed; a disabled button is drawn greyed and raises nothing. Releasing the mouse
// over the button it was pressed on raises ButtonClick with the button's index. The tool tip of the
// button under the pointer is its ToolTipText. Other widgets can sit on the toolbar as children (a notice
// panel, for one); buttonsWidth() tells where the buttons end.
class Toolbar : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(int ButtonCount READ ButtonCount)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE setButtonHeight)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE setShowCaptions)

public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    // The images the buttons show; the toolbar does not own the list.
    void setImageList(ImageList* images);
    ImageList* imageList() const { return images_.data(); }

    // Adds a button at the end; its index is the new ButtonCount.
    ToolbarButton& AddButton(const QString& toolTip = QString(), int image = 0,
                             int style = ToolbarButtonStyle::Default);
    int ButtonCount() const { return int(buttons_.size()); }
    // Button by index from 1; an index outside 1 .. ButtonCount is error 35600 ("Index out of bounds").
    ToolbarButton& Buttons(int index);
    const ToolbarButton& Buttons(int index) const;
    void Clear();

    // Pixels; a button is at least as large as its image plus a small margin.
    int ButtonWidth() const { return buttonWidth_; }
    void setButtonWidth(int pixels);
    int ButtonHeight() const { return buttonHeight_; }
    void setButtonHeight(int pixels);
    bool ShowCaptions() const { return showCaptions_; }
    void setShowCaptions(bool on);

    // Where button n sits (an empty rectangle for a hidden button), and the button at a point (0: none).
    QRect buttonRect(int index) const;
    int buttonAt(const QPoint& point) const;
    // The right end of the last visible button.
    int buttonsWidth() const;

    // Acts as the user's click on button n: raises ButtonClick when the button can be clicked.
    void clickButton(int index);

    // Called by a button whose look or place changed.
    void buttonChanged(bool layout);

signals:
    void ButtonClick(int index);

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    // A tool bar whose buttons are children of their own.
    QAccessibleInterface* createAssistiveInterface() override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int buttonExtent(const ToolbarButton& button) const;
    void relayout();

    QPointer<ImageList> images_;
    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
    std::vector<QRect> rects_;
    int buttonWidth_ = 24;
    int buttonHeight_ = 22;
    bool showCaptions_ = false;
    int hot_ = 0;      // button under the pointer
    int pressed_ = 0;  // button the mouse was pressed on
};
