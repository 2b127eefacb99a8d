/*
 * Remembers which record a button key slid under the focus, and when; MayPress refuses keys on
 * that record until ReactionMs have passed.
 */
#include "components/grid/control/SlidRowGuard.h"

namespace trevalo {

bool SlidRowGuard::MayPress(const QByteArray& row, quint64 typed) const {
    return typed == 0 || slid_.isEmpty() || row != slid_ || typed >= slidAt_ + ReactionMs;
}

void SlidRowGuard::Pressed(quint64 typed, qint64 tookMs, const QByteArray& pressed,
                           const QByteArray& now) {
    if (typed == 0 || now == pressed) {
        slid_.clear();
        return;
    }
    slid_ = now;
    // Example: a key at 1000 whose press took 50 gives 1050, so that record refuses keys before
    // 1250.
    slidAt_ = typed + static_cast<quint64>(tookMs);
}

} // namespace trevalo
