// The remote variables without a server: where each value comes from, what is stored, and reads of
// variables the asset does not declare.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/FirebaseManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/ServicesTestWorld.h"

namespace {

using game::EnumRemoteVarible;
using game::RemoteConfigControl;
using services_test::ServicesWorld;

// The search from position 0 accepts the prefix only at the start of a key, so a key that merely
// contains it further in does not count.
bool AnyRemoteKey(const engine::SaveStore& saves) {
    for (const std::string& key : saves.Keys())
        if (key.rfind("RemoteVariable_", 0) == 0) return true;
    return false;
}

TEST(RemoteConfigControlTest, AFirstRunWithoutNetworkUsesTheDefaultsAndStoresNothing) {
    // With no store passed in, the world opens its own in-memory one, so nothing stored can hide a
    // default.
    ServicesWorld w({}, nullptr, /*network=*/false);
    w.Start();
    // 180 frames of 1/60 s are three seconds of game time, so the checks cover more than the state
    // right after start-up.
    w.Step(3 * 60);
    RemoteConfigControl* control = RemoteConfigControl::Instance();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(game::FirebaseManager::Instance()->_isInitialized);
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::inter_ad_capping_time), 30);
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::level_show_rate), 2);
    EXPECT_FALSE(control->GetBool(EnumRemoteVarible::offline_play_on_off));
    EXPECT_TRUE(control->GetBool(EnumRemoteVarible::inter_ad_on_off));
    // GetValue hands back an optional holding a variant; std::get throws if the variant holds
    // another type, so this checks the declared type along with the value.
    EXPECT_EQ(std::get<int64_t>(*control->GetValue(EnumRemoteVarible::open_ad_capping_time)), 60);
    EXPECT_FALSE(AnyRemoteKey(w.saves()));
    for (const game::RemoteVariableInfo* v : control->Variables())
        EXPECT_EQ(v->origin, game::RemoteVariableInfo::Origin::Default) << v->Name;
}

TEST(RemoteConfigControlTest, StoredValuesWinOverTheDefaultsAndAMistypedOneReadsAsTheDefault) {
    auto saves = engine::SaveStore::Open(":memory:");
    // The key is the prefix plus the variable's name. Both the 45 here and the true below differ
    // from the defaults 30 and false, so a read shows which source won.
    saves->Save("RemoteVariable_inter_ad_capping_time", int64_t{45});
    saves->Save("RemoteVariable_offline_play_on_off", true);
    saves->Save("RemoteVariable_level_show_rate", std::string("three"));
    // The world only borrows this store. It is declared before the world and so is destroyed after
    // it.
    ServicesWorld w({}, saves.get(), false);
    w.Start();
    w.Step();
    RemoteConfigControl* control = RemoteConfigControl::Instance();
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::inter_ad_capping_time), 45);
    EXPECT_TRUE(control->GetBool(EnumRemoteVarible::offline_play_on_off));
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::level_show_rate), 2);
}

TEST(RemoteConfigControlTest, ReadsOfAnUndeclaredVariableOrWithAnotherTypeFailWithAnError) {
    ServicesWorld w;
    w.Start();
    w.Step();
    RemoteConfigControl* control = RemoteConfigControl::Instance();
    // Identifiers the game never reads still answer when the asset declares them.
    EXPECT_FALSE(control->GetString(EnumRemoteVarible::OPEN_AD_UNIT_ID_IOS).empty());
    // The asset is copied before the entry is erased, so the running control keeps its full set of
    // variables.
    auto asset = std::make_shared<game::RemoteVariableInfoSO>(*control->_remoteVariableInfoSO);
    std::erase_if(asset->_remoteVariableInfos,
                  [](const game::RemoteVariableInfo& v) { return v.Type == EnumRemoteVarible::OPEN_AD_UNIT_ID_IOS; });
    engine::Node* node = w.world().scenes().persistentScene().CreateRoot("Other");
    // The node stays inactive until the asset is assigned, so the component is not activated
    // without its variables.
    node->SetActive(false);
    auto* other = node->AddComponent<RemoteConfigControl>();
    other->_remoteVariableInfoSO = asset;
    node->SetActive(true);
    // Clearing here leaves just the lines of the two reads below: entry 0 for the undeclared
    // variable, entry 1 for the type mismatch.
    engine::Log::Clear();
    EXPECT_FALSE(other->GetValue(EnumRemoteVarible::OPEN_AD_UNIT_ID_IOS).has_value());
    // The variable defaults to true, yet the read gives 0 and not 1: a boolean is not converted to
    // a number.
    EXPECT_EQ(other->GetLong(EnumRemoteVarible::inter_ad_on_off), 0);
    ASSERT_EQ(engine::Log::Recent().size(), 2u);
    EXPECT_EQ(engine::Log::Recent()[1].text, "remote variable inter_ad_on_off is declared BooleanValue but read as LongValue");
}

TEST(RemoteConfigControlTest, AValueAppliedAsFetchedIsStoredAndAMisfitIsRefused) {
    ServicesWorld w;
    w.Start();
    w.Step();
    RemoteConfigControl* control = RemoteConfigControl::Instance();
    std::string error;
    EXPECT_TRUE(control->ApplyFetchedValue("inter_ad_capping_time", "90", error));
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::inter_ad_capping_time), 90);
    EXPECT_EQ(w.saves().Load<int64_t>("RemoteVariable_inter_ad_capping_time"), 90);
    // Text that does not parse as a number is refused before anything changes, so the 90 applied
    // above is still what the next read returns.
    EXPECT_FALSE(control->ApplyFetchedValue("inter_ad_capping_time", "ninety", error));
    EXPECT_EQ(control->GetLong(EnumRemoteVarible::inter_ad_capping_time), 90);
    EXPECT_FALSE(control->ApplyFetchedValue("no_such_variable", "1", error));
    EXPECT_EQ(error, "no remote variable is named 'no_such_variable'");
}

}  // namespace
