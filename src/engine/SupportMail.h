#pragma once

#include <QString>
#include <functional>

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
//
// `settled`, when given, is called once it is known what became of the link, so that a window may close
// after the message and not before it: after the box when nothing took the link, when the opener ends
// (after the box when it failed), or after kOutcomeWaitMs while the opener still runs (a mail program
// that keeps the opener waiting has the link; should the opener fail later, the box still comes).
bool ContactSupport(std::function<void()> settled = {});

// How long a window waits for the desktop's opener to tell what became of the link.
inline constexpr int kOutcomeWaitMs = 5000;

inline constexpr const char* kSubject = "Velquin Intelligence Solvanti - Bug Report";
inline constexpr const char* kNoMailProgram =
    "Please make sure that you are ON-Line and have Email program installed!!";
inline constexpr const char* kInformationTitle = "Velquin Intelligence - Information";

}  // namespace SupportMail
