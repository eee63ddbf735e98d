// An answer posted between frames is placed on the clock at the next Run, so a delay counts from the first
// frame that saw it and a worker thread never needs the clock.
#include "sdk/common/MainThreadQueue.h"

namespace sdk {

void MainThreadQueue::Post(Answer answer, double delaySeconds) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{-1.0, delaySeconds > 0.0 ? delaySeconds : 0.0, std::move(answer)});
}

void MainThreadQueue::Run(double realNow) {
    std::vector<Answer> due;
    {
        std::lock_guard lock(mutex_);
        for (Entry& e : entries_) {
            if (e.due < 0.0) e.due = realNow + e.delay;
            if (e.delay == 0.0 || e.due <= realNow) {
                due.push_back(std::move(e.answer));
                e.answer = nullptr;
            }
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.answer; });
    }
    // Outside the lock: an answer may post the next one.
    for (Answer& answer : due) answer();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace sdk
