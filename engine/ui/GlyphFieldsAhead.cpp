// One lock guards every slot: a field takes about a millisecond to draw, so the lock is never what waits.
#include "engine/ui/GlyphFieldsAhead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/ThreadPriority.h"

namespace engine {

GlyphFieldsAhead::GlyphFieldsAhead(const std::vector<int>& glyphIndices, DrawField draw, std::size_t helpers)
    : draw_(std::move(draw)) {
    for (int index : glyphIndices)
        if (slotOf_.emplace(index, slots_.size()).second) slots_.push_back(Slot{index, State::Waiting, {}});
    helpers = std::min(helpers, slots_.size());
    try {
        for (std::size_t i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
        // Fewer helpers, or none: Take draws what they do not.
    }
}

GlyphFieldsAhead::~GlyphFieldsAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& helper : helpers_) helper.join();
}

void GlyphFieldsAhead::Help() {
    // The window that is opening meanwhile matters more: a field not drawn in time is drawn by its taker.
    ThreadPriority::GiveWayToTheFrame();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        while (next_ < slots_.size() && slots_[next_].state != State::Waiting) ++next_;
        if (next_ == slots_.size()) return;
        Slot& slot = slots_[next_++];
        slot.state = State::Drawing;
        lock.unlock();
        GlyphField field = draw_(slot.glyphIndex);
        lock.lock();
        slot.field = std::move(field);
        slot.state = State::Drawn;
        drawn_.notify_all();
    }
}

std::optional<GlyphField> GlyphFieldsAhead::Take(int glyphIndex) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = slotOf_.find(glyphIndex);
    if (found == slotOf_.end()) return std::nullopt;
    Slot& slot = slots_[found->second];
    switch (slot.state) {
        case State::Taken:
            return std::nullopt;
        case State::Waiting: {
            slot.state = State::Taken;  // no helper will begin it now
            lock.unlock();
            return draw_(glyphIndex);
        }
        case State::Drawing:
            drawn_.wait(lock, [&] { return slot.state == State::Drawn; });
            [[fallthrough]];
        case State::Drawn: {
            slot.state = State::Taken;
            GlyphField field = std::move(slot.field);
            slot.field = {};
            return field;
        }
    }
    return std::nullopt;
}

}  // namespace engine
