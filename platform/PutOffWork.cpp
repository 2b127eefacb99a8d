#include "platform/PutOffWork.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <utility>

namespace trevalo {

namespace {

struct Work {
    QPointer<QObject> Owner;
    std::function<void()> Do;
};

std::deque<Work>& Queue() {
    static std::deque<Work> queue;
    return queue;
}

} // namespace

void PutOff(QObject& owner, std::function<void()> work) {
    Queue().push_back({&owner, std::move(work)});
}

void DoPutOffWork() {
    // Work may put off more, which is done in the same round.
    while (!Queue().empty()) {
        Work work = std::move(Queue().front());
        Queue().pop_front();
        if (work.Owner)
            work.Do();
    }
}

} // namespace trevalo
