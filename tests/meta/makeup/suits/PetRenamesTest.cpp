// A paid pet rename: the price and what the rename writes are one save; too few diamonds take nothing.

#include "meta/makeup/suits/PetRenames.h"

#include "player/Grants.h"
#include "player/PlayerFixture.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::meta::makeup::suits::test {
namespace {

TEST(PetRenames, ThePriceAndTheRenamesOwnSaveAreOneSave) {
    player::test::PlayerFixture fixture;
    player::PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).AddDiamond(80 - player.Diamond(), player::EItemReason::Mail);
    fixture.store.keepCopies = true;
    // The rename stands in as a change that saves on its own.
    const auto rename = [&] { player.SetRoom(7); };

    EXPECT_EQ(fixture.SavesOf([&] { EXPECT_TRUE(PetRenames::PayAndRename(player, 50, rename)); }), 1);
    ASSERT_EQ(fixture.store.copies.size(), 1u);
    EXPECT_EQ(fixture.store.copies[0].diamond(), 30);
    EXPECT_EQ(fixture.store.copies[0].room(), 7);

    bool renamed = false;
    EXPECT_EQ(fixture.SavesOf([&] { EXPECT_FALSE(PetRenames::PayAndRename(player, 50, [&] { renamed = true; })); }), 0)
        << "30 diamonds for a price of 50";
    EXPECT_FALSE(renamed);
    EXPECT_EQ(player.Diamond(), 30);
}

} // namespace
} // namespace orvel::meta::makeup::suits::test
