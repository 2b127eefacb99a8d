/// \file
/// Passes a working view's changes on to links, or holds them for a change of many records at
/// once, which would have the links read the view again at every record. Holding is counted:
/// while above zero the links are told nothing (but the state, where the owner says so); back
/// at zero they are told once that the data changed, and read the view afresh.
#pragma once

#include "components/data/TDataLink.h"

#include <QList>

namespace trevalo {

template <class Link> class HeldRelay {
public:
    /// Whether the links hear the view's state (browse, edit, insert) while they are held.
    enum class StateWhileHeld { Told, Held };

    HeldRelay(const QList<Link*>& links, StateWhileHeld state)
        : links_(links)
        , state_(state) {}

    void Hold() { ++held_; }
    void Release() {
        if (held_ > 0 && --held_ == 0)
            TellLinks(links_, &TDataLink::DataSetChanged);
    }

    void StateChanged() {
        if (held_ == 0 || state_ == StateWhileHeld::Told)
            TellLinks(links_, &TDataLink::StateChanged);
    }
    void DataSetChanged() {
        if (held_ == 0)
            TellLinks(links_, &TDataLink::DataSetChanged);
    }
    void RecordChanged(const TField* field) {
        if (held_ == 0)
            TellLinks(links_, &TDataLink::RecordChanged, field);
    }
    void Scrolled(int distance) {
        if (held_ == 0)
            TellLinks(links_, &TDataLink::Scrolled, distance);
    }

private:
    const QList<Link*>& links_;
    const StateWhileHeld state_;
    int held_ = 0;
};

} // namespace trevalo
