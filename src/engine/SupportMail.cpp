#include "SupportMail.h"

#include <QPointer>
#include <memory>
#include <utility>

#include "Globals.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RunTimeError.h"
#include "Shell.h"
#include "SiteSettings.h"
#include "Timer.h"
#include "mExtendedMsgBox.h"

namespace SupportMail {

QString address() {
    return SiteSettings::supportAddress();
}

QString link() {
    return QStringLiteral("mailto:") + address() + QStringLiteral("?Subject=") + QLatin1String(kSubject);
}

namespace {

void tellNoMailProgram() {
    Globals::MsgResult = QString::number(
        ExtMsgBox(QLatin1String(kNoMailProgram), MsgBoxStyle::Information, QLatin1String(kInformationTitle),
                  0, ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\GLOBE.ani"))));
}

// What became of a link handed over: told once, by the opener's end or by the wait running out.
struct Handover {
    std::function<void()> settled;
    QPointer<Timer> wait;

    void stopWaiting() {
        if (!wait) return;
        wait->setEnabled(false);
        wait->deleteLater();
    }
    void settle() {
        stopWaiting();
        if (const std::function<void()> done = std::exchange(settled, {})) done();
    }
};

}  // namespace

bool ContactSupport(std::function<void()> settled) {
    const auto handover = std::make_shared<Handover>();
    handover->settled = std::move(settled);
    // The desktop's opener may take the link and only then find no mail program: the user hears of it
    // then, as when nothing took the link at all.
    const bool handedOver = Shell::current().open(
        link(),
        [handover] {
            // The wait must not run out under the message and close the window the user is reading it over.
            handover->stopWaiting();
            tellNoMailProgram();
            handover->settle();
        },
        [handover] { handover->settle(); });
    if (!handedOver) {
        tellNoMailProgram();
        handover->settle();
        return false;
    }
    if (handover->settled) {
        handover->wait = new Timer(nullptr, kOutcomeWaitMs);
        QObject::connect(handover->wait, &Timer::Tick, handover->wait,
                         [handover] { RunGuarded([&handover] { handover->settle(); }); });
        handover->wait->setEnabled(true);
    }
    return true;
}

}  // namespace SupportMail
