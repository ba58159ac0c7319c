#pragma once

#include <QImage>

// The pictures of the learn-and-play window, drawn in code: the momentum pictures, the straight and curve
// buttons' turnouts and the cover shown while recording is off. The function pictures are the main
// window's lamps.
namespace LearnPlayPictures {

// A speed ramp: a smooth rise (on) or a sudden step (off).
QImage momentum(bool on);
// A turnout with its route set straight or to the curve, the set route lit.
QImage turnout(bool curve);
// The cover over the instruments.
QImage cover(int width, int height);

}  // namespace LearnPlayPictures
