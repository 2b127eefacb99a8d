/// \file
/// Work that a widget puts off while an action runs, so that it is done once rather than at
/// every change the action makes: before anything of the program can next be seen or heard.
/// That is when a window shows or a screen reader is told a notification in the middle of the
/// action, and when the action is over (both through the application object), or earlier when
/// the widget itself is looked at.
#pragma once

#include <functional>

class QObject;

namespace trevalo {

/// Has \p work done at the next DoPutOffWork(), unless \p owner is gone by then.
void PutOff(QObject& owner, std::function<void()> work);

/// Does the work put off so far, in the order it was put off. A failure goes on to the caller;
/// what was not done yet stays put off.
void DoPutOffWork();

} // namespace trevalo
