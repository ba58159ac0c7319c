#include "SupportMail.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "Shell.h"
#include "SiteSettings.h"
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

}  // namespace

bool ContactSupport() {
    // The desktop's opener may take the link and only then find no mail program: the user hears of it
    // then, as when nothing took the link at all.
    if (Shell::current().open(link(), tellNoMailProgram)) return true;
    tellNoMailProgram();
    return false;
}

}  // namespace SupportMail
