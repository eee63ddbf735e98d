// Answers of the outside services wait here until the frame runs them on the main thread. Worker threads and
// the main thread may post; only the main thread runs, each answer once, when its real-time moment has come.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class MainThreadQueue {
public:
    using Answer = std::function<void()>;

    void Post(Answer answer, double delaySeconds = 0.0);   // any thread; runs no sooner than delaySeconds
    void Run(double realNow);                              // main thread: every due answer, oldest first
    std::size_t pending() const;

private:
    struct Entry {
        double due;          // < 0: not placed on the clock yet (posted from a worker)
        double delay;
        Answer answer;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace sdk
