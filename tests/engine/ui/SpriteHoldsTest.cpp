// Held pictures: a sprite stays held while any copy of any of its holds lives, and is let go with the last.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/SpriteHolds.h"

using engine::SpriteHolds;

TEST(SpriteHolds, ASpriteIsHeldUntilTheLastCopyOfItsLastHoldGoes) {
    engine::World world(engine::WorldServices{});
    EXPECT_EQ(SpriteHolds::Take(world, "Sprites/A"), nullptr);  // no list in this world: nothing to hold
    SpriteHolds::Hold outlived;
    {
        SpriteHolds holds;
        holds.Attach(world);
        SpriteHolds::Hold first = SpriteHolds::Take(world, "Sprites/A");
        SpriteHolds::Hold second = holds.Take("Sprites/A");
        SpriteHolds::Hold copy = first;
        EXPECT_EQ(holds.Take(""), nullptr);
        EXPECT_EQ(holds.held(), (std::map<std::string, int>{{"Sprites/A", 2}}));
        first.reset();
        second.reset();
        EXPECT_EQ(holds.held().count("Sprites/A"), 1u) << "a copy of the first hold still lives";
        copy.reset();
        EXPECT_TRUE(holds.held().empty());
        outlived = holds.Take("Sprites/B");
        holds.Detach();
    }
    outlived.reset();  // the list is gone: the hold's end gives nothing back, and nothing breaks
    EXPECT_EQ(SpriteHolds::Of(world), nullptr);
}
