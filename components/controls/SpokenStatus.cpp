/*
 * A shown widget of zero size that takes neither focus nor mouse input.
 */
#include "components/controls/SpokenStatus.h"

namespace trevalo {

SpokenStatus::SpokenStatus(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    show();
}

} // namespace trevalo
