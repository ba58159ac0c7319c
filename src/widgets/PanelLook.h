#pragma once

#include "RasterPainter.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>

// Edges of panels and buttons.
namespace Bevel {
enum : int { None = 0, Inset = 1, Raised = 2 };
}

// The drawing shared by the panel widgets: bevelled edges, captions in the three-dimensional text
// styles, and the colour arithmetic behind highlights and shadows. Everything goes through RasterPainter,
// so edges are exact and text is not antialiased.
class PanelLook {
public:
    // Colour a fraction of the way towards white (amount > 0) or black (amount < 0), amount in -1 .. 1.
    static std::uint32_t shade(std::uint32_t colour, double amount);
    // The two colours blended, weight 0 giving a and 1 giving b.
    static std::uint32_t blend(std::uint32_t a, std::uint32_t b, double weight);
    // A brighter, more saturated form of a caption colour for the hover look; black becomes dark blue,
    // so even a black caption visibly lights up.
    static std::uint32_t highlighted(std::uint32_t colour);

    // A bevel of the given width along the inside of the rectangle, light on the top and left and dark
    // on the bottom and right for Bevel::Raised, the other way for Bevel::Inset. Answers the rectangle
    // inside the bevel.
    static PixelRect drawBevel(RasterPainter& painter, const PixelRect& rect, int style, int width,
                               std::uint32_t face);

    // A caption in one of the TextStyles looks. The flags are RasterPainter's TextFlags.
    static void drawCaption(RasterPainter& painter, const PixelRect& rect, const QString& text,
                            const QFont& font, std::uint32_t colour, std::uint32_t face, int textStyle,
                            unsigned flags);

    // A face shaded from a lighter top to a darker bottom, the curve of a moulded button.
    static void drawFace(RasterPainter& painter, const PixelRect& rect, std::uint32_t face, bool pressed);

    // TextFlags for a Qt alignment.
    static unsigned textFlags(Qt::Alignment alignment);

    // A picture scaled to fit inside w x h (never enlarged beyond twice its size), keeping its shape.
    static QImage fitted(const QImage& picture, int width, int height);
    // A greyed, lightened copy for a disabled control.
    static QImage greyed(const QImage& picture);

    // A picture and a caption in one area: the picture at the left with the caption beside it, or the
    // picture centred when there is no caption. The picture is shrunk to fit, greyed when disabled.
    static void drawContent(RasterPainter& painter, const PixelRect& rect, const QImage& picture,
                            const QString& caption, const QFont& font, std::uint32_t colour,
                            std::uint32_t face, int textStyle, Qt::Alignment alignment, bool enabled);
};
