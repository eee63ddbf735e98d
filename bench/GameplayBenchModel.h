// The model the gameplay benchmarks colour: 2,000 marbles in ten parts of 200 (a 20 x 10 block each), twelve
// colours, written into a scratch content folder beside the game's palette. Included by the Gameplay*.cpp
// benchmarks, which drive the same headless game world as the gameplay tests.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/gameplay/GameplayTestWorld.h"

namespace gameplay_bench {

constexpr game::TypeModel kModel = game::TypeModel::Traffic_bus;
constexpr int kParts = 10;
constexpr int kMarblesPerPart = 200;

inline const gameplay_test::ScratchContent& Content() {
    static gameplay_test::ScratchContent content = [] {
        gameplay_test::ScratchContent c("bench");
        std::vector<std::vector<int>> parts(kParts);
        for (int p = 0; p < kParts; ++p)
            for (int m = 0; m < kMarblesPerPart; ++m) parts[p].push_back(1 + (m / 20 + p) % 12);
        c.AddTemplate(kModel, parts);
        return c;
    }();
    return content;
}

// A saved record of the model: the first `doneParts` parts finished, the next one revealed and empty.
inline nlohmann::json Record(int doneParts) {
    nlohmann::json map = nlohmann::json::array();
    for (int p = 0; p < kParts; ++p) {
        std::vector<int> ids;
        if (p < doneParts)
            for (int m = 0; m < kMarblesPerPart; ++m) ids.push_back(m);
        // AddTemplate gives part p the key kParts - 1 - p.
        map.push_back({kParts - 1 - p, {{"listIdMarblesFillColor", ids}, {"IsShow", p <= doneParts}}});
    }
    return {{"DataAll",
             {{static_cast<int>(kModel),
               {{"IsPlay", doneParts > 0}, {"IsDone", false}, {"DataPartTheModel", map}}}}}};
}

// A finished (or stuck) model starts again the way the replay button does it: the spawn points go back under
// the controller first, then the model is reset once its view has turned home.
inline void Replay(gameplay_test::GameplayWorld& g) {
    g.ContinueFromProgressPopup();
    g.screen()->OnClickBtnRepPlay();
    g.Seconds(1.2);
}

}  // namespace gameplay_bench
