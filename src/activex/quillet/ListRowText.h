#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

// The text box of one list row: the item's text in its own colours and font, a one-pixel border on the
// current item. It edits nothing; clicks, double clicks, pointer moves and the modifier keys go to the
// list box, which knows which item the row shows.
class ListRowText : public QWidget {
    Q_OBJECT

public:
    ListRowText(int row, QWidget* parent);

    int row() const { return row_; }
    // 0 left, 1 right, 2 centre.
    void setAlignment(int alignment);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setBackColour(std::uint32_t colour);
    std::uint32_t backColour() const { return backColour_; }
    void setForeColour(std::uint32_t colour);
    void setBorder(bool border);
    bool border() const { return border_; }
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontName(const QString& name);
    const QFont& textFont() const { return font_; }

signals:
    void clicked(int row);
    void doubleClicked(int row);
    // Button and shift masks, and the position in twips.
    void pointerMoved(int row, int button, int shift, float x, float y);
    // The Shift argument of a key going down or up.
    void shiftChanged(int row, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void changed();
    int shiftOf(QKeyEvent* event, bool pressed) const;

    int row_;
    int alignment_ = 0;
    QString text_;
    std::uint32_t backColour_ = 0x80000005u;
    std::uint32_t foreColour_ = 0x80000008u;
    bool border_ = false;
    QFont font_;
    QImage buffer_;
    bool stale_ = true;
    // A press becomes a click on its release; a double click takes the place of the second press.
    bool pressed_ = false;
};
