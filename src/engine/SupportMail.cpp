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

bool ContactSupport() {
    if (Shell::current().open(link())) return true;
    Globals::MsgResult = QString::number(
        ExtMsgBox(QLatin1String(kNoMailProgram), MsgBoxStyle::Information, QLatin1String(kInformationTitle),
                  0, ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\GLOBE.ani"))));
    return false;
}

}  // namespace SupportMail
