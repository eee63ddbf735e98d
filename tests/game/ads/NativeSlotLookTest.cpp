// A native-ad slot that no ad fills settles on its quiet face: at once when the load fails, after the wait when
// no answer comes; an ad that does come fills the slot whichever face it shows.
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/NativeAdsUI.h"
#include "game/screens/NativeSlotLook.h"

namespace {

using ads_test::AdsWorld;
using ads_test::Installation;

// Handles to one ad card built by hand in the world's persistent scene. The pointers own nothing,
// so a Slot must not be used after its AdsWorld is gone.
struct Slot {
    engine::Node* card = nullptr;
    engine::Node* content = nullptr;
    engine::Node* loading = nullptr;
    engine::Node* waiting = nullptr;
    engine::Node* resting = nullptr;
    game::NativeAdsUI* ad = nullptr;
    game::NativeSlotLook* look = nullptr;
};

Slot MakeSlot(AdsWorld& w) {
    Slot s;
    s.card = w.world().scenes().persistentScene().CreateRoot("NativeAd");
    // The card stays off while it is put together, so its components wake at the last
    // SetActive(true) with their references already set.
    s.card->SetActive(false);
    s.card->AddComponent<engine::RectTransform>();
    s.ad = s.card->AddComponent<game::NativeAdsUI>();
    s.content = s.card->CreateChild("Content");
    s.loading = s.card->CreateChild("Loading");
    s.waiting = s.loading->CreateChild("Waiting");
    s.resting = s.loading->CreateChild("Resting");
    s.resting->SetActive(false);
    s.ad->_content = engine::Ref<engine::Node>(s.content);
    s.ad->_loading = engine::Ref<engine::Node>(s.loading);
    s.look = s.card->AddComponent<game::NativeSlotLook>();
    s.look->slot = engine::Ref<game::NativeAdsUI>(s.ad);
    s.look->waiting = engine::Ref<engine::Node>(s.waiting);
    s.look->resting = engine::Ref<engine::Node>(s.resting);
    s.card->SetActive(true);
    return s;
}

TEST(NativeSlotLookTest, AnUnfilledSlotRestsAndAFilledOneShowsItsAd) {
    struct Case {
        const char* name;
        double fill, latency;
        double restsBy;  // seconds after the slot shows
        bool fills;
    };
    // A negative restsBy skips the quiet-face check. In the second case the answer takes 8 s, so a
    // slot resting by 4.2 s can only have given up waiting.
    for (const Case& c : {Case{"no fill", 0.0, 0.8, 1.0, false}, Case{"no answer in time", 1.0, 8.0, 4.2, true},
                          Case{"filled", 1.0, 0.8, -1.0, true}}) {
        SCOPED_TRACE(c.name);
        Installation install;
        AdsWorld w(install);
        w.StartAds();
        // The network is set up before the slot exists, because the slot sends its request soon
        // after it shows.
        w.network().settings(sdk::AdFormat::Native).fill = c.fill;
        w.network().settings(sdk::AdFormat::Native).latency = c.latency;
        Slot s = MakeSlot(w);
        w.Step(2);
        ASSERT_TRUE(s.ad->requested());
        // The request is out but no answer has come, so the waiting face must still be up.
        EXPECT_TRUE(s.waiting->activeInHierarchy());
        EXPECT_FALSE(s.resting->activeSelf());
        if (c.restsBy > 0.0) {
            w.Seconds(c.restsBy);
            EXPECT_TRUE(s.look->isResting());
            EXPECT_TRUE(s.resting->activeInHierarchy());
            EXPECT_FALSE(s.waiting->activeSelf());
        }
        // This wait outlasts the latency however long the slot has been up. The late ad is checked
        // about 4.2 + 8.5 = 12.7 s in, well after its answer at 8 s, and must replace the resting
        // face.
        w.Seconds(c.latency + 0.5);
        EXPECT_EQ(s.ad->filled(), c.fills);
        EXPECT_EQ(s.content->activeSelf(), c.fills);
        EXPECT_EQ(s.loading->activeSelf(), !c.fills);  // a slot with no ad keeps its placeholder
    }
}

}  // namespace
