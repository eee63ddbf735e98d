// A hold is a small token whose end gives its count back; a token that outlives the list gives back nothing.
#include "engine/ui/SpriteHolds.h"

namespace engine {
namespace {

struct Token {
    Token(std::string s, std::weak_ptr<std::map<std::string, int>> c)
        : sprite(std::move(s)), counts(std::move(c)) {}
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() {
        auto held = counts.lock();
        if (!held) return;
        auto it = held->find(sprite);
        if (it != held->end() && --it->second <= 0) held->erase(it);
    }
    std::string sprite;
    std::weak_ptr<std::map<std::string, int>> counts;
};

}  // namespace

SpriteHolds::SpriteHolds() : counts_(std::make_shared<std::map<std::string, int>>()) {}
SpriteHolds::~SpriteHolds() = default;

SpriteHolds::Hold SpriteHolds::Take(const std::string& sprite) {
    if (sprite.empty()) return {};
    ++(*counts_)[sprite];
    return std::make_shared<const Token>(sprite, counts_);
}

SpriteHolds::Hold SpriteHolds::Take(const World& world, const std::string& sprite) {
    SpriteHolds* holds = Of(world);
    return holds ? holds->Take(sprite) : Hold();
}

}  // namespace engine
