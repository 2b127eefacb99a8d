#include "platform/QuestionBox.h"

#include "platform/FocusReturn.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace trevalo {

namespace {

using Box = ReturnsFocus<QMessageBox>;

// A message box takes Esc and a close for the button it picks as its escape, here No; this
// one rejects instead, which no button does. Nothing shows of it, so nothing new is heard.
class DismissibleBox : public Box {
public:
    using Box::Box;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        Box::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        reject();
        event->accept();
    }
};

template <class B>
int Ask(const QString& text, const QString& caption, QWidget* parent,
        QMessageBox::StandardButton yes, QMessageBox::StandardButton no) {
    B box(QMessageBox::Question, caption, text, yes | no, parent ? parent->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(yes);
    return box.exec();
}

} // namespace

bool AskOkCancel(const QString& text, const QString& caption, QWidget* parent) {
    return Ask<Box>(text, caption, parent, QMessageBox::Ok, QMessageBox::Cancel) == QMessageBox::Ok;
}

Reply AskYesNo(const QString& text, const QString& caption, QWidget* parent) {
    switch (Ask<DismissibleBox>(text, caption, parent, QMessageBox::Yes, QMessageBox::No)) {
    case QMessageBox::Yes:
        return Reply::Yes;
    case QMessageBox::No:
        return Reply::No;
    default:
        return Reply::Dismissed;
    }
}

} // namespace trevalo
