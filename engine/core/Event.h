// Action lists: handlers subscribe and unsubscribe, also while the list is being invoked. `Event` takes no
// arguments; `ValueEvent<T...>` hands its handlers a value (a slider's value, a toggle's state, a colour).
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ValueEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint64_t;

    Subscription Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(Subscription id) {
        for (auto& entry : handlers_)
            if (entry.id == id) entry.handler = nullptr;
        if (invoking_ == 0) Compact();
    }
    // Handlers added during an invoke wait for the next one; removed ones are skipped at once.
    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].handler) {
                Handler copy = handlers_[i].handler;
                copy(args...);
            }
        }
        if (--invoking_ == 0) Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) n += entry.handler ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& entry : handlers_) entry.handler = nullptr;
        if (invoking_ == 0) Compact();
    }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    void Compact() { std::erase_if(handlers_, [](const Entry& e) { return !e.handler; }); }

    std::vector<Entry> handlers_;
    Subscription lastId_ = 0;
    int invoking_ = 0;
};

using Event = ValueEvent<>;

}  // namespace engine
