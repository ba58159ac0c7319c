#pragma once

#include <QImage>
#include <QSize>

// The pictures of the information and getting-started windows, drawn for this program: a card with a
// night-blue gradient and an emblem at its left, on which the windows set their texts.
namespace InfoPictures {

enum class Emblem {
    Railway,   // the about window: a track running to the horizon
    Bug,       // the bug report window
    Headset,   // customer support
    Envelope,  // contact information
    Scroll,    // the disclaimer
    Book,      // the quick-start help
};

// A card of the given size with the emblem in a disc at its left edge, `emblemSide` pixels across.
QImage card(Emblem emblem, QSize size, int emblemSide = 84);
// The emblem alone on a transparent ground.
QImage emblem(Emblem emblem, int side);

}  // namespace InfoPictures
