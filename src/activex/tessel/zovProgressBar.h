#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

class ControlServices;
class PropertyBagAccess;

// A progress bar made of two pictures: the background fills the control and the bar picture is uncovered
// over it in proportion to Value between Min and Max, from the left or from the bottom, with a caption
// in the middle worked out from the value. The control always takes the size of its background picture.
// The left button drags the value, the right button steps it by one towards the pointer.
//
// Max must stay above Min and Value inside them: anything else is error 380 and changes nothing.
class zovProgressBar : public QWidget {
    Q_OBJECT

public:
    enum EventId { ClickEvent = 1, ArrivedFirstEvent = 2, ArrivedLastEvent = 3, ValueChangedEvent = 4 };
    enum CaptionFormats {
        fNothing = 0,
        fValue = 1,
        fPercent0 = 2,
        fPercent1 = 3,
        fPercent2 = 4,
        fAbsPercent0 = 5,
        fAbsPercent1 = 6,
        fAbsPercent2 = 7,
        fCustom = 99
    };
    enum Orientations { Horizontal = 0, Vertical = 1 };

    explicit zovProgressBar(ControlServices& services, QWidget* parent = nullptr);

    void Refresh();

    QString CaptionCustom() const { return captionCustom_; }
    void setCaptionCustom(const QString& value);
    std::int32_t CaptionFormat() const { return captionFormat_; }
    void setCaptionFormat(std::int32_t value);
    const QImage& BarPicture() const { return barPicture_; }
    void setBarPicture(const QImage& picture);
    const QImage& BarPictureBack() const { return barPictureBack_; }
    void setBarPictureBack(const QImage& picture);
    bool Enabled() const { return !testAttribute(Qt::WA_Disabled); }
    void setEnabledState(bool value);
    QFont Font() const { return surfaceFont_; }
    void setSurfaceFont(const QFont& value);
    std::uint32_t FontColor() const { return fontColor_; }
    void setFontColor(std::uint32_t value);
    std::int32_t Max() const { return max_; }
    void setMax(std::int32_t value);
    std::int32_t Min() const { return min_; }
    void setMin(std::int32_t value);
    std::int32_t Orientation() const { return orientation_; }
    void setOrientation(std::int32_t value);
    std::int32_t Value() const { return value_; }
    void setValue(std::int32_t value);
    std::int16_t MousePointer() const { return mousePointer_; }
    void setMousePointer(std::int16_t value);
    const QImage& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& picture);

    void InitProperties();
    void ReadProperties(const PropertyBagAccess& bag);
    void WriteProperties(PropertyBagAccess& bag);

    // The caption the last redraw printed.
    const QString& caption() const { return caption_; }
    // The picture stored with the control that the surface shows until a back picture is set.
    static QImage defaultBackground();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void redraw();
    void fitToBackground();
    QString captionText() const;
    std::int32_t valueAt(double x, double y) const;
    void mouseDown(int button, double x, double y);
    void mouseMove(double x, double y);
    void applyPointer();
    template <typename Action>
    void handle(Action action);

    ControlServices& services_;

    QString captionCustom_;
    std::int32_t captionFormat_ = 0;
    std::int32_t max_ = 100;
    std::int32_t min_ = 0;
    std::int32_t orientation_ = 0;
    std::int32_t value_ = 0;
    QImage barPicture_;
    QImage barPictureBack_;
    // Max - Min in 64 bits: the full 32-bit range spans more than a 32-bit integer holds.
    std::int64_t valueRange_ = 100;
    std::int32_t previousValue_ = 0;
    bool dragging_ = false;
    // The last accepted mouse-down, which a double click repeats (0: none yet).
    int mouseDownButton_ = 0;
    double mouseDownX_ = 0;
    double mouseDownY_ = 0;

    // The drawing surface's own settings.
    QImage background_;
    QFont surfaceFont_;
    std::uint32_t fontColor_ = 0x80000012u;
    std::int16_t mousePointer_ = 0;
    QImage mouseIcon_;

    QImage screen_;
    QString caption_;
    bool clickPending_ = false;
    bool fitting_ = false;
};
