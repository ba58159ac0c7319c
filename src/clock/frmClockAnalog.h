#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>

#include "ClockGeometry.h"
#include "ColorDialog.h"

class SSPanel;
class Timer;

// The clock program's one window, "Analog Clock": a dial with the numerals 3, 6, 9 and 12, eight hour
// marks and a hub, and the hour, minute and second hands as lines or as filled polygons. The small panel in
// the centre switches the hand style; a click on the dial picks the background colour. Each start begins
// with polygon hands and the design colours; nothing is stored.
//
// The whole dial is drawn into a back buffer on every frame and painting only copies it. Frames come from
// a timer, so the window sleeps between them and every other event is handled at once.
class frmClockAnalog : public QWidget {
    Q_OBJECT

public:
    // Five frames a second: the second hand's tip moves about two pixels between frames, a sweep to the
    // eye, and the clock stays at a small fraction of a core (each frame costs about as much in the window
    // system as in the drawing).
    static constexpr int kFrameInterval = 200;
    // The size the window takes one second after it is shown: 4000 by 4000 twips.
    static constexpr int kSizeTwips = 4000;
    // The design colours: a white dial, the centre panel in the button face colour until a background
    // colour is chosen for both.
    static constexpr std::uint32_t kDesignBackColor = 0xFFFFFF;
    static constexpr std::uint32_t kDesignSetupPicColor = 0x8000000Fu;

    explicit frmClockAnalog(QWidget* parent = nullptr);
    ~frmClockAnalog() override;

    SSPanel* SetupPic = nullptr;
    ColorDialog CommonDialog1;
    Timer* Timer1 = nullptr;
    // Drives the frames.
    Timer* FrameTimer = nullptr;

    // The layout of the dial for the current inner size.
    const ClockGeometry& dial() const { return geometry_; }
    int HandStyle() const { return HandStyle_; }
    bool PolygonMode() const { return PolygonMode_; }
    std::uint32_t BackColor() const { return backColor_; }
    // The picture as last drawn.
    const QImage& frame() const { return buffer_; }
    // The pointer shown over the centre panel.
    const QCursor& setupPointer() const { return setupPointer_; }

    void Print_Num(int n);
    // Black when no colour is given.
    void Draw_Line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour = ClockGeometry::kBlack);
    void Clock_Face();
    void LineHands(int style);
    void PolygonsHands(int style);

    // Draws one frame in the current hand style at the clock's time of day.
    void DrawFrame();

    // The handlers, reachable for tests as the user's actions reach them.
    void Form_Click();
    void Form_DblClick();
    void SetupPic_Click();
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void DrawLineHands(const HandTime& time);
    void DrawPolygonHands(const HandTime& time);
    void SetHandStyle(int style);
    void ChooseBackColor();
    void clearWindow();
    void clearAndDrawFace();
    HandTime timeOfDay() const;

    ClockGeometry geometry_;
    int HandStyle_ = 1;
    bool PolygonMode_ = true;
    std::uint32_t backColor_ = kDesignBackColor;
    QImage buffer_;
    // Where the hands of the frame on screen lie: a new frame repaints them and its own hands only.
    QRegion handsOnScreen_;
    bool wholeFrameChanged_ = true;
    // The face as Clock_Face draws it on a cleared window, for the current size and background colour.
    QImage face_;
    QFont numeralFont_;
    QCursor setupPointer_;
};
