#pragma once

#include <QImage>
#include <QList>
#include <QWidget>
#include <cstdint>

class PropertyBag;

// A progress bar filled with a two-colour gradient, horizontal (filling from the left) or vertical (filling
// from the bottom). The gradient is rendered once into the back buffer whenever the look changes; a new
// value only copies the filled part of it, so a runner can move the bar after every step without redrawing
// the gradient.
class CoolProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(unsigned BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(unsigned Color2 READ Color2 WRITE setColor2)
    Q_PROPERTY(unsigned Color1 READ Color1 WRITE setColor1)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)

public:
    struct InterfaceMember {
        const char* name;
        const char* kind;
        std::uint32_t dispid;
    };
    // The published members in their fixed order; late-bound callers reach them by these numbers.
    static const QList<InterfaceMember>& InterfaceMembers();

    explicit CoolProgressBar(QWidget* parent = nullptr);

    // ---- properties (colours are &HBBGGRR values; a value with the top bit set is a system colour) ----
    unsigned BackColor() const { return m_BackColor; }
    void setBackColor(unsigned colour);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool value);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int value);
    unsigned Color2() const { return m_Color2; }
    void setColor2(unsigned colour);
    unsigned Color1() const { return m_Color1; }
    void setColor1(unsigned colour);
    // 0 horizontal, 1 vertical; any other value is taken as 0.
    int Orientation() const { return m_Orientation; }
    void setOrientation(int value);
    // Clamped silently into Min..Max.
    int Value() const { return m_Value; }
    void setValue(int value);
    // Min must stay below Max: a Min that is not is corrected to Max - 1 after an "Error" box, a Max that
    // is not above Min to Min + 1. Values outside 16 bits are error 6.
    int Min() const { return m_Min; }
    void setMin(int value);
    int Max() const { return m_Max; }
    void setMax(int value);

    // Paints the bar again.
    void Refresh();

    // ---- design settings ----
    // What a new instance placed in a window starts with (the constructor applies it).
    void InitProperties();
    // The stored values are taken without checks, as the window's designer left them.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // ---- what the drawing works with ----
    // The rendered full-size gradient, the size of the area inside the border.
    const QImage& backBuffer() const { return picBackbuffer; }
    bool bufferReady() const { return BufferReady; }
    // Pixels: the filled width (horizontal) or the empty height above the fill (vertical), as the last
    // paint worked it out.
    int fillExtent() const { return FillExtent; }
    // The width and height of the area inside the border.
    int innerWidth() const;
    int innerHeight() const;

signals:
    void Click();
    void DblClick();
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    // A property changed that the window keeps with its design settings.
    void PropertyChanged(const QString& PropertyName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SplitColours();
    std::uint32_t BlendColour(int step);
    void RenderGradient();
    // The paint of the surface: the filled part of the back buffer over the cleared surface.
    void UserControl_Paint();
    void UserControl_Resize();
    // Draws into the screen image without asking for the widget to be shown again.
    void paintSurface();
    // The screen image at the widget's size, with its border.
    void prepareScreen();
    int borderWidth() const;
    // The fill extent of a paint: size / (Max - Min) * amount, rounded, kept inside 0..size. A range of
    // nothing (a Min equal to Max left in the design settings) gives emptyExtent.
    int extentOf(int size, int amount, int emptyExtent) const;
    void mouseEvent(QMouseEvent* event, int buttons,
                    void (CoolProgressBar::*signal)(int&, int&, float&, float&));

    // Stored properties.
    unsigned m_BackColor = 0x8000000Fu;
    int m_BorderStyle = 0;
    std::int16_t m_Orientation = 0;
    std::int16_t m_Value = 100;
    std::int16_t m_Min = 0;
    std::int16_t m_Max = 100;
    unsigned m_Color1 = 0xFF0000u;
    unsigned m_Color2 = 0xFFFFFFu;

    // Drawing state.
    QImage picBackbuffer;
    QImage m_Screen;  // what the widget shows: the border and the surface inside it
    bool BufferReady = false;
    bool m_SurfacePainted = false;
    std::uint8_t R1 = 0, G1 = 0, B1 = 0, R2 = 0, G2 = 0, B2 = 0;
    int FillExtent = 0;
    // A press waits for its release on the bar to become a click; a double click takes its place.
    bool m_ClickPending = false;
};
