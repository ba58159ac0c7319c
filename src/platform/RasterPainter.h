#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <cstdint>

// A rectangle as the drawing code stores it: left and top inclusive, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Grows the rectangle by dx on the left and right and dy on the top and bottom (negative shrinks).
    PixelRect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    PixelRect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const PixelRect&) const = default;
};

// One end of a gradient: channels of 16 bits (0x0000 .. 0xFF00 for the byte values 0 .. 255).
struct GradientVertex {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    bool operator==(const GradientVertex&) const = default;
};

// Text layout flags, bit for bit the values the owner-drawn controls were written against.
namespace TextFlags {
enum : unsigned {
    Left = 0x0,
    Center = 0x1,
    Right = 0x2,
    Top = 0x0,
    VCenter = 0x4,
    Bottom = 0x8,
    WordBreak = 0x10,
    SingleLine = 0x20,
    NoClip = 0x100,
    NoPrefix = 0x800,
};
}

// Draws on an RGB32 image with the pixel rules the owner-drawn controls rely on: a line leaves out its end
// point; fills and frames cover exactly the rectangle (right and bottom exclusive); the focus rectangle
// inverts every other edge pixel, so drawing it twice restores the picture; gradients are worked out per
// column or row from 16-bit channels; stretched copies pick the nearest pixel; text has no antialiasing.
// Colours are &HBBGGRR values; a system colour is resolved first.
class RasterPainter {
public:
    explicit RasterPainter(QImage& image);

    QImage& image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    static QRgb toRgb(std::uint32_t colour);
    static std::uint32_t fromRgb(QRgb rgb);

    void SetPixel(int x, int y, std::uint32_t colour);
    // The pixel's colour, or 0xFFFFFFFF outside the image.
    std::uint32_t GetPixel(int x, int y) const;

    void FillRect(const PixelRect& rect, std::uint32_t colour);
    // A one-pixel outline along the inside of the rectangle.
    void FrameRect(const PixelRect& rect, std::uint32_t colour);
    // Every pixel of the rectangle combined with the colour by a bitwise AND: white takes the colour,
    // darker pixels keep their darkness.
    void AndRect(const PixelRect& rect, std::uint32_t colour);
    // Every pixel of the rectangle inverted.
    void InvertRect(const PixelRect& rect);

    // A one-pixel line from (x1, y1) towards (x2, y2); the end point itself is not drawn.
    void Line(int x1, int y1, int x2, int y2, std::uint32_t colour);

    // Inverts every other pixel along the edges of the rectangle, starting with the top-left corner.
    void DrawFocusRect(const PixelRect& rect);

    // Start colour at the left column (horizontal) or top row (vertical), end colour at the opposite one.
    enum class GradientDirection { Horizontal, Vertical };
    void GradientFill(const PixelRect& rect, GradientVertex start, GradientVertex end,
                      GradientDirection direction);

    // A rectangle outlined with a one-pixel pen and filled with the brush colour; its corners are rounded
    // by an ellipse of ellipseWidth x ellipseHeight (zero gives square corners).
    void RoundRect(const PixelRect& rect, int ellipseWidth, int ellipseHeight, std::uint32_t pen,
                   std::uint32_t brush);

    // A line `width` pixels wide. One pixel wide it is Line, end point left out; wider, the pen is round
    // and centred on the pixels, so both ends are covered as a geometric pen covers them.
    void WideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t colour);

    // A closed polygon through the points, filled with the brush and outlined one pixel wide with the pen;
    // the outline covers the vertices themselves.
    void Polygon(const QList<QPoint>& points, std::uint32_t pen, std::uint32_t brush);

    // The ellipse that touches the edge pixels of the bounds (right and bottom exclusive), filled with the
    // brush; its outline is penWidth pixels wide, centred on that path.
    void Ellipse(const PixelRect& bounds, int penWidth, std::uint32_t pen, std::uint32_t brush);

    // Copies source pixels unchanged to (x, y).
    void BitBlt(int x, int y, const QImage& source, const PixelRect& sourceRect);
    // Copies the source rectangle onto the destination rectangle, each destination pixel taking the
    // nearest source pixel.
    void StretchBlt(const PixelRect& destination, const QImage& source, const PixelRect& sourceRect);
    // Draws an image at (x, y), letting the background show where the image is transparent.
    void DrawImage(int x, int y, const QImage& image);

    // Draws text into the rectangle with the flags above; the background is left as it is. Without
    // NoPrefix an "&" underlines the next character and "&&" shows one "&". Answers the text height.
    int DrawText(const PixelRect& rect, const QString& text, const QFont& font, std::uint32_t colour,
                 unsigned flags);

    // The height of one line of text in the font, and the width of a text.
    static int TextHeight(const QFont& font);
    static int TextWidth(const QFont& font, const QString& text);
    // The font as the drawing code uses it: no antialiasing.
    static QFont aliasedFont(const QFont& font);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    PixelRect clipped(const PixelRect& rect) const;
    void invertPixel(int x, int y);

    QImage& image_;
};
