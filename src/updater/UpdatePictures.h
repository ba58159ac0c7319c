#pragma once

#include <QImage>

// The update window's pictures, drawn for this program: the update logo (a globe with a download arrow)
// and the check button's small globe, plain and lit for the hovering pointer.
namespace UpdatePictures {

QImage logo(int side);
QImage checkButton(bool hovered);

}  // namespace UpdatePictures
