/*
 * Builds the common look of the information windows: a coloured ground, an emblem card on it and
 * text labels on the card. Each widget is made as a child of the one it lies on, so Qt deletes it
 * with its parent.
 */
#include "InfoCard.h"

#include <QLabel>
#include <QPalette>

#include "ControlNames.h"
#include "FXImage.h"

using namespace ControlNames;

namespace InfoCard {

namespace {
constexpr int kEmblemSide = 84;
// 12 + 84 + 16 = 112, the left edge of each label.
constexpr int kTextLeft = 12 + kEmblemSide + 16;  // right of the emblem and its margin
}  // namespace

void dressWindow(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(200, 208, 212));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

FXImage* picture(QWidget* window, InfoPictures::Emblem emblem, const QRect& geometry) {
    auto* card = nameless(new FXImage(window), QStringLiteral("FXImage2"));
    card->setGeometry(geometry);
    card->setShowEdge(true);
    // The card is drawn for the image's size, edge included, so nothing is scaled.
    card->setPicture(InfoPictures::card(emblem, geometry.size() - QSize(2, 2), kEmblemSide));
    return card;
}

QLabel* text(FXImage* card, const QString& name, const QString& content, int top, int height, double points,
             bool bold) {
    auto* label = named(new QLabel(content, card), name);
    label->setFont(typeface(points, bold));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(bold ? QStringLiteral("color: rgb(255, 226, 120); background: transparent;")
                              : QStringLiteral("color: rgb(236, 242, 250); background: transparent;"));
    // The width is read from the card once, so the card needs its geometry beforehand: 400 wide
    // gives 274.
    label->setGeometry(kTextLeft, top, card->width() - kTextLeft - 14, height);
    return label;
}

}  // namespace InfoCard
