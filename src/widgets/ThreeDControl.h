#pragma once

#include "OwnerDrawnWidget.h"
#include "PanelLook.h"

#include <QImage>
#include <QString>
#include <cstdint>

// The three-dimensional text looks of captions. 3 is the highlighted look the run buttons switch to while
// busy or under the pointer; 0 is the plain look.
namespace TextStyles {
enum : int {
    Plain = 0,
    RaisedLight = 1,  // a light edge above and left of the letters
    RaisedHeavy = 2,  // a light edge and a dark shadow
    Highlighted = 3,  // raised with a glow around the letters: stands out from the panel
    InsetLight = 4,   // pressed into the panel
    InsetHeavy = 5,
};
constexpr int kLast = InsetHeavy;
}  // namespace TextStyles

// What the three-dimensional panel, button, check box, option button, frame and ribbon share: caption,
// colours (&HBBGGRR, system colours allowed), text style, caption alignment, a picture, and the hover
// highlight. With HoverHighlight on, the pointer moving onto an enabled control gives its caption the
// highlighted look (brighter and bold) and sets TextStyle to 3; leaving gives the plain look and
// TextStyle 0. MouseOver and MouseOut are raised after that, so a window's own handler can still change
// the look (set another colour, or keep style 3 while busy).
class ThreeDControl : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int TextStyle READ TextStyle WRITE setTextStyle)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool HoverHighlight READ HoverHighlight WRITE setHoverHighlight)
    Q_PROPERTY(bool IsOver READ IsOver)

public:
    // The default colours: button face behind, button text in front.
    static constexpr std::uint32_t kButtonFace = 0x8000000Fu;
    static constexpr std::uint32_t kButtonText = 0x80000012u;

    explicit ThreeDControl(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    // Also the accessible name, so assistive tools and tests find the control by what it shows.
    void setCaption(const QString& caption);

    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t colour);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);

    // 0 to 5 (see TextStyles); other values are error 380.
    int TextStyle() const { return textStyle_; }
    void setTextStyle(int style);

    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // A null image shows no picture.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

    bool HoverHighlight() const { return hoverHighlight_; }
    void setHoverHighlight(bool on);

    // The pointer is over the control now.
    bool IsOver() const { return over_; }

signals:
    void MouseOver();
    void MouseOut();

protected:
    QString assistiveName() const override;
    // The caption colour as drawn now: brighter while hovered with the highlight on, grey when disabled.
    std::uint32_t captionColour() const;
    // The font the caption is drawn in: bold while hovered with the highlight on.
    QFont captionFont() const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setOver(bool over);

    QString caption_;
    std::uint32_t foreColor_ = kButtonText;
    std::uint32_t backColor_ = kButtonFace;
    int textStyle_ = TextStyles::Plain;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    QImage picture_;
    bool hoverHighlight_ = false;
    bool over_ = false;
};
