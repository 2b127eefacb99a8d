/// \file
/// The platform's own question boxes under the question icon: OK and Cancel, or Yes and No.
#pragma once

#include <QString>

class QWidget;

namespace trevalo {

/// Asks \p text in an application-modal box titled \p caption; true only for OK.
bool AskOkCancel(const QString& text, const QString& caption, QWidget* parent = nullptr);

/// How a question was left: by one of its buttons, or closed unanswered.
enum class Reply { Yes, No, Dismissed };

/// The same with Yes and No, Yes the default, for a question that only a button answers: Esc
/// and a close of the box (its title bar, Alt+F4, the window manager) leave it Dismissed.
Reply AskYesNo(const QString& text, const QString& caption, QWidget* parent = nullptr);

} // namespace trevalo
