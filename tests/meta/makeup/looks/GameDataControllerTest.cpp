// The make-up item index of the player state: every make-up item with an event by sub type, and the owned
// ones asked for anew, over the player fixture's small catalogue.

#include "meta/makeup/looks/GameDataController.h"
#include "player/Grants.h"
#include "player/PlayerFixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace items = player::test::items;
using meta::makeup::looks::GameDataController;
using player::FeatureSlot;
using BySubType = GameDataController::BySubType;

// Events for the lipstick (sub type 1), the top (2) and the shoes (4); the bomb's id (a prop) and an id
// without an item have events too. The skirt has none.
cfg::PBKxMakeUpEvents Events() {
    cfg::PBKxMakeUpEvents events;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
      makeupevents { key: 303 value { id: 303 eventkey: "shoes" } }
      makeupevents { key: 300 value { id: 300 eventkey: "lips" } }
      makeupevents { key: 102 value { id: 102 eventkey: "hair" } }
      makeupevents { key: 999 value { id: 999 eventkey: "hair" } }
      makeupevents { key: 301 value { id: 301 eventkey: "top" } })",
                                                              &events));
    return events;
}

class GameDataControllerTest : public ::testing::Test {
protected:
    GameDataControllerTest() : fixture({player::test::Table("PBKxMakeUpEvents", Events())}) {
        player::FeatureFactories factories;
        factories.Set(FeatureSlot::GameDataController, [this](player::PlayerData& p) {
            return std::make_unique<GameDataController>(
                p,
                GameDataController::Tables{.items = [this] { return fixture.configs->Get<cfg::PBItems>(); },
                                           .events = [this] { return fixture.configs->Get<cfg::PBKxMakeUpEvents>(); }});
        });
        player = &fixture.MakeLoaded(factories);
        controller = player->Controllers().Get<GameDataController>(FeatureSlot::GameDataController);
    }

    player::test::PlayerFixture fixture;
    player::PlayerData* player = nullptr;
    GameDataController* controller = nullptr;
};

TEST_F(GameDataControllerTest, EveryMakeUpItemWithAnEventIsListedUnderItsSubTypeOnceAfterEachEntry) {
    ASSERT_NE(controller, nullptr);
    const BySubType expected = {{1, {items::kLipstick}}, {2, {items::kSuitTop}}, {4, {items::kSuitShoes}}};
    EXPECT_EQ(controller->AllMakeUpBySubType, expected);
    player->InitAfterLoadPlayerData();
    EXPECT_EQ(controller->AllMakeUpBySubType, expected) << "a second entry into the game lists nothing twice";
    EXPECT_EQ(controller->GetSurplusTime(), platform::TimeSpan{});
}

TEST_F(GameDataControllerTest, OwnedMakeUpIsAskedForAnewAndTheSameMapFollows) {
    player->SetProp(items::kSuitTop, 1);
    player->SetProp(items::kSuitSkirt, 0);
    player->SetProp(items::kBomb, 3);
    player->Save(false);
    const BySubType& first = controller->GetPlayerMakeUpBySubType();
    EXPECT_EQ(first, (BySubType{{2, {items::kSuitTop}}})) << "a count of 0 and a prop are not listed";

    player::Grants(*player).AddProp(items::kSuitShoes, 1, player::EItemReason::Mail);
    const BySubType& second = controller->GetPlayerMakeUpBySubType();
    EXPECT_EQ(second, (BySubType{{2, {items::kSuitTop}}, {4, {items::kSuitShoes}}}));
    EXPECT_EQ(&first, &second) << "the earlier answer is the same map, rebuilt";
}

} // namespace
} // namespace orvel::test
