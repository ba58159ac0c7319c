#pragma once

#include <QString>

// The bug report mail to the support address of this installation ("SupportAddress" in site.inf), handed
// to the desktop's mail program through the shell.
namespace SupportMail {

// The support address, as the contact buttons show it.
QString address();
// The mail link: the support address with the bug report subject.
QString link();

// Opens the mail link. When no mail program takes it, at once or once the desktop's opener has given up,
// the user is told to get on-line and install one (the extended box with the globe cursor) and the box's
// answer is kept in Globals::MsgResult. Answers whether the link was handed over.
bool ContactSupport();

inline constexpr const char* kSubject = "Velquin Intelligence Solvanti - Bug Report";
inline constexpr const char* kNoMailProgram =
    "Please make sure that you are ON-Line and have Email program installed!!";
inline constexpr const char* kInformationTitle = "Velquin Intelligence - Information";

}  // namespace SupportMail
