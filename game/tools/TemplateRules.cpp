// Positions are taken in world axes (the root's and each part's turn applied), since the portrait rule is
// about what the camera sees.
#include "game/tools/TemplateRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "game/data/ModelFraming.h"
#include "game/tools/ColourDistance.h"

namespace game {
namespace {

// Checks a model template against limits on parts, marbles, colours, overlaps and size, and
// collects a message for each breach instead of stopping at the first. Turn and WorldPositions
// bring every marble into world axes, and both the overlap test and the measuring build on them.
// The overlap test uses scaled positions, while Measure leaves the scale out, so the fixed size
// limits are compared in whole marbles. The scale comes back only for the test of how the model
// first appears in the view.
glm::quat Turn(const glm::vec3& euler) {
    engine::Node probe("turn");
    probe.SetLocalEulerAngles(euler);
    return probe.localRotation();
}

// The order matters: a marble turns about its part's own origin, then moves by the part's offset,
// is scaled, and last turns with the root. The scale therefore acts along the root's axes, before
// the root's turn.
std::vector<glm::vec3> WorldPositions(const ModelTemplate& model, bool scaled = true) {
    std::vector<glm::vec3> out;
    const glm::quat root = Turn(model.rotation);
    const glm::vec3 scale = scaled ? model.scale : glm::vec3(1.0f);
    for (const auto& part : model.parts) {
        const glm::quat turn = Turn(part.rotation);
        for (const auto& marble : part.marbles)
            out.push_back(root * (scale * (part.resetVector3 + turn * marble.position)));
    }
    return out;
}

// One decimal at most, without trailing zeros: 12.34 gives "12.3" and 26 gives "26". Stripping
// zeros stops at the decimal point, so 100 keeps its own.
std::string Fixed(float v) {
    const float rounded = std::round(v * 10.0f) / 10.0f;
    std::string s = std::to_string(rounded);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

TemplateRules::Extent TemplateRules::Measure(const ModelTemplate& model) {
    const auto positions = WorldPositions(model, false);
    if (positions.empty()) return {};
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Positions are marble centres and a marble is one unit across, so half a marble is added at
    // each end: centres at 0 and 3 measure 4. A model without marbles returned a size of 0 above.
    return {hi - lo + glm::vec3(1.0f)};
}

std::vector<std::string> TemplateRules::Check(const ModelTemplate& model,
                                              const std::vector<glm::vec3>& palette, bool landscape) {
    std::vector<std::string> out;
    const int parts = int(model.parts.size());
    if (parts < kMinParts || parts > kMaxParts)
        out.push_back(std::to_string(parts) + " parts; a model has " + std::to_string(kMinParts) + " to " +
                      std::to_string(kMaxParts));
    const std::size_t marbles = model.MarbleCount();
    if (marbles < kMinMarbles || marbles > kMaxMarbles)
        out.push_back(std::to_string(marbles) + " marbles; a model has " + std::to_string(kMinMarbles) +
                      " to " + std::to_string(kMaxMarbles));

    // Sorted and without duplicates, so the nested loops below meet each pair once, lower key
    // first.
    std::set<int> keys;
    for (const auto& part : model.parts)
        for (const auto& marble : part.marbles) keys.insert(marble.Number);
    if (keys.count(0))
        out.push_back(
            "uses colour key 0, the look of an uncoloured marble, as a colour: it would not show "
            "when coloured");
    if (int(keys.size()) > kMaxColours)
        out.push_back(std::to_string(keys.size()) + " colours; at most " + std::to_string(kMaxColours));
    for (auto a = keys.begin(); a != keys.end(); ++a) {
        // Keys without a palette colour are passed over, as they cannot index it. The inner loop
        // needs only the upper bound, since b is greater than a.
        if (*a <= 0 || *a >= int(palette.size())) continue;
        for (auto b = std::next(a); b != keys.end(); ++b) {
            if (*b >= int(palette.size())) continue;
            // Each pair is judged for both kinds of vision, so it can give two messages.
            for (auto [vision, name] :
                 {std::pair{Vision::Protan, "protan"}, std::pair{Vision::Deutan, "deutan"}}) {
                const float d =
                    ColourDistance::Between(palette[std::size_t(*a)], palette[std::size_t(*b)], vision);
                if (d < ColourDistance::kMinModelDistance)
                    out.push_back("colour keys " + std::to_string(*a) + " and " + std::to_string(*b) +
                                  " look alike to a " + name + " viewer (" + Fixed(d) + " < " +
                                  Fixed(ColourDistance::kMinModelDistance) + ")");
            }
        }
    }

    // Two marbles in one place: one of them can never be seen.
    std::map<std::tuple<long, long, long>, int> seen;
    int overlaps = 0;
    for (const glm::vec3& p : WorldPositions(model)) {
        // Snapping to half units absorbs the small float errors that turning leaves: x = 1.0 and x
        // = 1.2 both give 2, while 1.3 gives 3.
        auto key = std::make_tuple(std::lround(p.x * 2), std::lround(p.y * 2), std::lround(p.z * 2));
        // Counts a place when its second marble arrives, so three marbles in one place are still
        // one place.
        if (++seen[key] == 2) ++overlaps;
    }
    if (overlaps) out.push_back(std::to_string(overlaps) + " place(s) hold two marbles");

    const glm::vec3 size = Measure(model).size;
    if (size.x > kMaxWidth || size.z > kMaxWidth || size.y > kMaxHeight)
        out.push_back(Fixed(size.x) + " wide, " + Fixed(size.y) + " high and " + Fixed(size.z) +
                      " deep; the portrait view takes at most " + Fixed(kMaxWidth) + " wide and deep and " +
                      Fixed(kMaxHeight) + " high");
    // As it opens, scaled and seen from the rig's angle, it must fit the view: no wider than 90 % of it.
    const glm::vec2 opens = ModelFraming::Projected(glm::abs(size)) * model.scale.x;
    if (opens.x > 0.9f * ModelFraming::ViewWidth() + 0.01f || opens.y > ModelFraming::kViewHeight + 0.01f)
        out.push_back("at scale " + Fixed(model.scale.x) + " it opens " + Fixed(opens.x) + " wide and " +
                      Fixed(opens.y) + " high; the view shows " + Fixed(0.9f * ModelFraming::ViewWidth()) +
                      " by " + Fixed(ModelFraming::kViewHeight));
    // A model as wide as it is tall passes.
    if (!landscape && size.x > size.y + 0.01f)
        out.push_back(Fixed(size.x) + " wide but " + Fixed(size.y) +
                      " high: wider than tall for the portrait view");
    return out;
}

}  // namespace game
