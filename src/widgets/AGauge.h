#pragma once

#include "OwnerDrawnWidget.h"

#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>

// A round gauge: a dial with a scale of marks and numbers, one to three needles and a caption. The
// windows select a needle (Needle) and then set its value (Value), as on the speed and clock dials; each
// needle can also be reached by index. The scale runs from ScaleMinimum at StartAngle clockwise through
// SweepAngle degrees to ScaleMaximum; angles count clockwise from twelve o'clock. Numbered marks stand
// every ScaleStep (the second scale setting: 64 on the 0..448 km/h dial, 50 on the 0..280 mph dial),
// with MinorDivisions smaller marks between them. A needle may have a range of its own (the seconds hand
// runs 0..60 on a 0..12 clock face). Values beyond the ends pin the needle at the end, as a real
// instrument's stop does. CaptionDisplay 0 prints the caption on the dial; 1 shows it in a lit digital
// window, the look of the clock's time read-out.
class AGauge : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Needle READ Needle WRITE setNeedle)
    Q_PROPERTY(int NeedleCount READ NeedleCount WRITE setNeedleCount)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int CaptionDisplay READ CaptionDisplay WRITE setCaptionDisplay)
    Q_PROPERTY(double ScaleMinimum READ ScaleMinimum WRITE setScaleMinimum)
    Q_PROPERTY(double ScaleMaximum READ ScaleMaximum WRITE setScaleMaximum)
    Q_PROPERTY(double ScaleStep READ ScaleStep WRITE setScaleStep)
    Q_PROPERTY(int MinorDivisions READ MinorDivisions WRITE setMinorDivisions)
    Q_PROPERTY(double StartAngle READ StartAngle WRITE setStartAngle)
    Q_PROPERTY(double SweepAngle READ SweepAngle WRITE setSweepAngle)
    Q_PROPERTY(quint32 DialColor READ DialColor WRITE setDialColor)
    Q_PROPERTY(quint32 ScaleColor READ ScaleColor WRITE setScaleColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    static constexpr int kMaximumNeedles = 3;

    explicit AGauge(QWidget* parent = nullptr);

    // The selected needle's value.
    double Value() const { return NeedleValue(needle_); }
    void setValue(double value) { setNeedleValue(needle_, value); }

    // The selected needle, from 0; an index outside 0 .. NeedleCount - 1 is error 380.
    int Needle() const { return needle_; }
    void setNeedle(int index);
    // 1 to 3; other values are error 380. Fewer needles keep the values of the ones left.
    int NeedleCount() const { return needleCount_; }
    void setNeedleCount(int count);

    // Needle by index (error 380 outside 0 .. NeedleCount - 1).
    double NeedleValue(int index) const;
    void setNeedleValue(int index, double value);
    // The needle's own range; until one is given, the needle follows the scale.
    void setNeedleRange(int index, double minimum, double maximum);
    // Colour (&HBBGGRR), length in percent of the dial's radius, and width in pixels.
    void setNeedleLook(int index, std::uint32_t colour, int lengthPercent, int width);
    // Where the needle points now: degrees clockwise from twelve o'clock, 0 up to 360.
    double NeedleAngle(int index) const;

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 or 1; other values are error 380.
    int CaptionDisplay() const { return captionDisplay_; }
    void setCaptionDisplay(int mode);

    double ScaleMinimum() const { return scaleMinimum_; }
    void setScaleMinimum(double value);
    double ScaleMaximum() const { return scaleMaximum_; }
    void setScaleMaximum(double value);
    // Distance between numbered marks; 0 or less numbers only the two ends.
    double ScaleStep() const { return scaleStep_; }
    void setScaleStep(double step);
    int MinorDivisions() const { return minorDivisions_; }
    void setMinorDivisions(int divisions);
    double StartAngle() const { return startAngle_; }
    void setStartAngle(double degrees);
    // 1 to 360 degrees; a full circle puts the maximum onto the minimum (a clock face).
    double SweepAngle() const { return sweepAngle_; }
    void setSweepAngle(double degrees);

    std::uint32_t DialColor() const { return dialColor_; }
    void setDialColor(std::uint32_t colour);
    std::uint32_t ScaleColor() const { return scaleColor_; }
    void setScaleColor(std::uint32_t colour);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);

    // The dial's centre and radius in the widget, in pixels.
    QPointF dialCentre() const;
    double dialRadius() const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;
    void changeEvent(QEvent* event) override;

private:
    struct NeedleState {
        double value = 0;
        bool ownRange = false;
        double minimum = 0;
        double maximum = 0;
        std::uint32_t colour = 0x0000C0;
        int lengthPercent = 80;
        int width = 3;
    };
    void checkNeedle(int index) const;
    // The parts that do not move (bezel, face, marks, numbers) are drawn once into dial_ and copied for
    // every needle step; a change of scale, angles, colours or size draws them again.
    void invalidateDial();
    void renderDial(QImage& dial);
    // What moves (caption, needles, hub) is drawn over the cached dial; a needle or caption change redraws
    // only the area the old and the new look cover, and only that area goes to the screen.
    void drawMoving(QImage& buffer, const QRect& area);
    void refreshArea(const QRect& area);
    // The caption's box, and the font it is written in.
    QRectF captionBox(QFont& font) const;
    QRect captionArea() const;
    QPolygonF needleBlade(int index) const;
    QRect needleArea(int index) const;

    std::array<NeedleState, kMaximumNeedles> needles_;
    int needle_ = 0;
    int needleCount_ = 1;
    QString caption_;
    int captionDisplay_ = 0;
    double scaleMinimum_ = 0;
    double scaleMaximum_ = 100;
    double scaleStep_ = 10;
    int minorDivisions_ = 4;
    double startAngle_ = 225;
    double sweepAngle_ = 270;
    std::uint32_t dialColor_ = 0x101010;
    std::uint32_t scaleColor_ = 0xF0F0F0;
    std::uint32_t backColor_ = 0x8000000Fu;
    QImage dial_;
    bool dialDirty_ = true;
};
