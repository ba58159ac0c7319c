#pragma once

#include <QImage>
#include <QSize>

// The pictures of the credits window, drawn for this program: the ten credit pictures (309 x 48), the
// emitter the beams leave from, the window's background and its decorations.
namespace CreditPictures {

inline constexpr QSize kCreditSize{309, 48};
inline constexpr int kCount = 10;

QImage credit(int index);
QImage emitter();
QImage background(QSize size);
// The program's badge (Picture3) and the two star marks (Image1, Image2).
QImage badge();
QImage star(bool large);

}  // namespace CreditPictures
