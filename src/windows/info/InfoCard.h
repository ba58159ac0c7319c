#pragma once

#include <QRect>
#include <QString>

#include "InfoPictures.h"

class FXImage;
class QLabel;
class QWidget;

// The face of an information window: the effect picture FXImage2 showing a card with the window's emblem,
// and the window's texts set on the card right of the emblem as labels (so they stay text for assistive
// tools), plus the window's plain face colour behind everything.
namespace InfoCard {

// The window's face colour behind the card and the buttons.
void dressWindow(QWidget* window);
// FXImage2 at geometry with the card for emblem.
FXImage* picture(QWidget* window, InfoPictures::Emblem emblem, const QRect& geometry);
// A label on the card: name is its object name, bold for a heading; it wraps at the card's right edge.
QLabel* text(FXImage* card, const QString& name, const QString& content, int top, int height, double points,
             bool bold = false);

}  // namespace InfoCard
