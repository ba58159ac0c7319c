#pragma once

#include <QString>

// The settings of this installation that are not the user's: where updates come from, where bug reports
// go and the legal line. They live in "site.inf" in the program folder as key "=" value lines.
namespace SiteSettings {

QString value(const QString& key, const QString& fallback = QString());

QString updateServer();    // key "UpdateServer", the update server's base address
QString supportAddress();  // key "SupportAddress"
QString legalLine();       // key "LegalLine"

}  // namespace SiteSettings
