#include "frmCredits.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include "ControlNames.h"
#include "CreditPictures.h"
#include "EndProgram.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "Timer.h"

using namespace ControlNames;

namespace {
// The show's drawing area is the window's left part; the badge and stars stand to its right, where no
// beam or slide reaches (the pictures end at x = 101 + 309).
constexpr int kDecorationLeft = 428;
}  // namespace

frmCredits::frmCredits(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCredits"));
    setWindowTitle(QStringLiteral("Velquin Intelligence Solvanti - Laser Show Credits"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);

    std::array<QImage, CreditsModule::kPictures> pictures;
    for (int i = 0; i < CreditsModule::kPictures; ++i) {
        pictures[i] = CreditPictures::credit(i);
        Picture1[i] = nameless(new FXImage(this), element("Picture1", i));
        Picture1[i]->setPicture(pictures[i]);
        Picture1[i]->setGeometry(0, 0, pictures[i].width(), pictures[i].height());
        Picture1[i]->hide();
    }

    const QImage emitter = CreditPictures::emitter();
    Picture2 = nameless(new QLabel(this), QStringLiteral("Picture2"));
    Picture2->setPixmap(QPixmap::fromImage(emitter));
    Picture2->setGeometry(CreditsModule::kEmitterX - emitter.width() / 2, 0, emitter.width(),
                          emitter.height());

    const QImage badge = CreditPictures::badge();
    Picture3 = nameless(new QLabel(this), QStringLiteral("Picture3"));
    Picture3->setPixmap(QPixmap::fromImage(badge));
    Picture3->setGeometry(kDecorationLeft + (kWidth - kDecorationLeft - badge.width()) / 2, 24, badge.width(),
                          badge.height());
    Image1 = nameless(new QLabel(this), QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(CreditPictures::star(true)));
    Image1->setGeometry(kDecorationLeft + 14, 150, 40, 40);
    Image2 = nameless(new QLabel(this), QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap::fromImage(CreditPictures::star(false)));
    Image2->setGeometry(kDecorationLeft + 62, 200, 28, 28);
    CaptionLabel =
        named(new QLabel(QStringLiteral("Laser\nShow\nCredits"), this), QStringLiteral("CaptionLabel"));
    CaptionLabel->setFont(typeface(12, true));
    CaptionLabel->setAlignment(Qt::AlignCenter);
    CaptionLabel->setStyleSheet(QStringLiteral("color: rgb(255, 215, 0); background: transparent;"));
    CaptionLabel->setGeometry(kDecorationLeft, 250, kWidth - kDecorationLeft, 90);

    Timer1 = named(new Timer(this, 10), QStringLiteral("Timer1"));
    ColumnTimer = named(new Timer(this, 10), QStringLiteral("ColumnTimer"));

    show_ = std::make_unique<CreditsModule>(
        CreditPictures::background(size()), pictures, emitter.size(), *ColumnTimer, *Timer1,
        CreditsModule::View{[this](const QRect& area) { update(area); },
                            [this](int top) { Picture2->move(Picture2->x(), top); }});
    connectGuarded(ColumnTimer, &Timer::Tick, this, [this] { show_->ColumnTimer_Timer(); });
    connectGuarded(Timer1, &Timer::Tick, this, [this] { show_->Timer1_Timer(); });

    // Loading the window shows it and starts the show; the first picture is painted while it opens.
    QWidget::show();
    show_->Start();
}

frmCredits::~frmCredits() = default;

WindowInstance<frmCredits>& frmCredits::instance() {
    static WindowInstance<frmCredits> window;
    return window;
}

void frmCredits::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), show_->drawingArea(), area);
}

void frmCredits::closeEvent(QCloseEvent* event) {
    // The credits are the program's last word, unless the user keeps the program for a route with unsaved
    // edits: then the window stays and the show goes on.
    if (!EndProgram::mayEnd()) {
        event->ignore();
        return;
    }
    show_->Stop();
    event->accept();
    endProgram();
}
