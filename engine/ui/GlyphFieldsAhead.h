// Glyph distance fields drawn on helper threads before any text needs them, so that a first screen finds its
// glyphs ready: each field is taken once, and one that no helper has begun is drawn by the taker itself.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphField {
    std::vector<uint8_t> pixels;  // w×h, top row first; empty when the glyph draws nothing
    int w = 0, h = 0;
};

class GlyphFieldsAhead {
  public:
    // Called on several threads at once.
    using DrawField = std::function<GlyphField(int glyphIndex)>;

    // Starts up to `helpers` threads on `glyphIndices` (in that order; repeats ignored). With no thread to be
    // had, every field is drawn by its taker.
    GlyphFieldsAhead(const std::vector<int>& glyphIndices, DrawField draw, std::size_t helpers);
    ~GlyphFieldsAhead();  // the helpers stop after the field each is drawing
    GlyphFieldsAhead(const GlyphFieldsAhead&) = delete;
    GlyphFieldsAhead& operator=(const GlyphFieldsAhead&) = delete;

    // The field of `glyphIndex` when it is one of those drawn ahead and not taken yet (waiting for the helper
    // that is drawing it); nothing otherwise, and nothing for it ever after.
    std::optional<GlyphField> Take(int glyphIndex);
    std::size_t helpersStarted() const { return helpers_.size(); }

  private:
    enum class State { Waiting, Drawing, Drawn, Taken };
    struct Slot {
        int glyphIndex = 0;
        State state = State::Waiting;
        GlyphField field;
    };
    void Help();

    DrawField draw_;
    std::mutex mutex_;
    std::condition_variable drawn_;
    std::vector<Slot> slots_;
    std::unordered_map<int, std::size_t> slotOf_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace engine
