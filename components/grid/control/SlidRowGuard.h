/// \file
/// Keeps a key typed on a row button from acting on the row that slid under the focus when
/// the previous press took its row away.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace trevalo {

/// A press of a row button that takes its row out of the list slides the next row under the
/// focus. A key typed before the user could have seen that row (while the press was carried
/// out, or less than a reaction time after) was meant for the row that left, so it must not
/// act on the one that came. Times are the key events' own, in milliseconds; a key without a
/// time was sent by a program rather than typed, and is taken as it comes.
class SlidRowGuard {
public:
    /// Less than this after a row slid in, no key is an answer to seeing it.
    static constexpr quint64 ReactionMs = 200;

    /// Whether a button key typed at \p typed may act on the record \p row.
    bool MayPress(const QByteArray& row, quint64 typed) const;
    /// A button key typed at \p typed acted on \p pressed and took \p tookMs; \p now is the
    /// record under the focus after it.
    void Pressed(quint64 typed, qint64 tookMs, const QByteArray& pressed, const QByteArray& now);

private:
    QByteArray slid_;    ///< the record that slid under the focus; empty when none did
    quint64 slidAt_ = 0; ///< when it came, on the key events' clock
};

} // namespace trevalo
