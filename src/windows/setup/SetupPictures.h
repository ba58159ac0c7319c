#pragma once

#include <QImage>

// The pictures of the general setup window, drawn in code: the two frames of each function option's
// blinking picture, the four frames of the power box's animation, and the option and box marks drawn
// beside a picture, so an option that shows a picture still shows whether it is chosen.
namespace SetupPictures {

enum class Function { Lights, Smoke, Telex };
// Frame 0 or 1 of an option's blink: the lamp dark and lit, the chimney with a small and a big puff, the
// telex coupler down and raised.
QImage function(Function which, int frame);
// Frame 0 to 3 of the power box's animation: the track power switching off, lamp green to dark.
QImage powerFrame(int frame);

// The picture with an option's round mark (filled when chosen) at its left.
QImage withOptionMark(const QImage& picture, bool chosen);
// The picture with a check box's square mark (0 clear, 1 ticked, 2 greyed) at its left.
QImage withCheckMark(const QImage& picture, int value);

inline constexpr int kSize = 28;

}  // namespace SetupPictures
