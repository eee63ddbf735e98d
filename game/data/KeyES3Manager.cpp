// Neither reset is reached from a flow of the game; they exist for support and testing.
#include "game/data/KeyES3Manager.h"

#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/data/PlayerPrefParameter.h"

namespace game {

void KeyES3Manager::DeleteData() {
    engine::SaveStore& saves = world().saves();
    for (const char* key : {KeyColorR, KeyColorG, KeyColorB, KeyColorA, KeyDate, PlayerPrefParameter::MUSIC, KeyTut})
        saves.DeleteKey(key);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(KeyIsShowRate, 0);
    prefs.Flush();
}

void KeyES3Manager::DeleteDataProcess() { world().saves().DeleteKey(KeyDataAllModel); }

}  // namespace game
