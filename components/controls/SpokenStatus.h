/// \file
/// A window's status as a screen reader's "read the status bar" command finds it.
#pragma once

#include <QWidget>

namespace trevalo {

/// A status bar for screen readers only: it takes no room and paints nothing, so the window
/// looks as it did; its accessible name is the status a reader speaks on request.
class SpokenStatus : public QWidget {
    Q_OBJECT
public:
    explicit SpokenStatus(QWidget* parent);

    void SetText(const QString& text) { setAccessibleName(text); }
};

} // namespace trevalo
