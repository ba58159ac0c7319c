#pragma once

#include <QImage>

// The pictures of the main toolbar's command buttons, drawn in code. Image n (1 to 19) belongs to the
// toolbar's command button 2n - 1: new, open, save, save as, general setup, communication setup, report
// bugs, technical support, about, contact, maker's web site, calendar, clock, update check, hobby web
// page, product web page, power off, power on, help.
namespace MainToolbarIcons {

inline constexpr int kCount = 19;
inline constexpr int kSize = 24;

QImage icon(int n);

}  // namespace MainToolbarIcons
