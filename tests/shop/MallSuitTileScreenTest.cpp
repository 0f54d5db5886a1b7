// The mall's returning-player suit tiles from the game's built content: the pair on offer once the gates
// open, the pieces the player has, and a purchase through the tile; the stored picture of the mall with them.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R MallSuitTile

#include "shop/ShopScreenFixture.h"

#include "player/Grants.h"
#include "shop/mall/UIMallSuitItemWidget.h"
#include "shop/packs/MakeupReturnGiftPackController.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using shop::UIMallSuitItemWidget;
using shop::packs::MakeupReturnGiftPackController;

// Content: the packs open on 2026-01-01 for level 20 past task 11103; suits 3200 (pay 4301, 7.99; two pieces) and 3300
// (pay 4302, 5.99; pieces 3021, 3022 and 3023).
constexpr int64_t kAfterOpening = 1'800'000'000;

class MallSuitTileScreen : public ShopScreen {
protected:
    MallSuitTileScreen()
        : ShopScreen(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  factories.Set(player::FeatureSlot::MakeupReturnGiftPackController, [&configs](player::PlayerData& p) {
                      return std::make_unique<MakeupReturnGiftPackController>(MakeupReturnGiftPackController::Context{
                          .player = p, .configs = configs, .utcNow = [] { return kAfterOpening; }});
                  });
              }) {}

    void OpenTheGates() {
        Player().Data()->set_level(20);
        Player().Data()->add_complete_task_ids(11103);
    }
    std::vector<UIMallSuitItemWidget*> SuitTiles(UIKxMall& mall) {
        std::vector<UIMallSuitItemWidget*> tiles;
        for (shop::UIMallItemBase* tile : mall.Tiles()) {
            if (auto* suit = dynamic_cast<UIMallSuitItemWidget*>(tile)) {
                tiles.push_back(suit);
            }
        }
        return tiles;
    }
    static bool Shown(UIMallSuitItemWidget& tile, std::string_view child) {
        platform::GameObject* object = tile.GetGameObject()->Find(child);
        return object != nullptr && object->IsActiveSelf();
    }
};

TEST_F(MallSuitTileScreen, NoSuitTileBeforeTheGatesOpen) {
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    EXPECT_TRUE(SuitTiles(*mall).empty());
}

TEST_F(MallSuitTileScreen, ThePairShowsThePricierFirstWithThePiecesHad) {
    OpenTheGates();
    player::Grants(Player()).AddItem(3021, 1, player::EItemReason::None);
    player::Grants(Player()).AddItem(3022, 1, player::EItemReason::None);
    player::Grants(Player()).AddItem(3023, 1, player::EItemReason::None);
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    const std::vector<UIMallSuitItemWidget*> tiles = SuitTiles(*mall);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->SuitId(), 3200);
    EXPECT_EQ(tiles[0]->PayConfig()->id(), 4301);
    EXPECT_EQ(tiles[0]->ItemText(), std::to_string((Player().GetProp(3011) > 0) + (Player().GetProp(3012) > 0)) + "/2");
    EXPECT_TRUE(Shown(*tiles[0], "BuyButton"));
    EXPECT_EQ(tiles[1]->SuitId(), 3300);
    EXPECT_EQ(tiles[1]->ItemText(), "3/3");
    EXPECT_TRUE(Shown(*tiles[1], "ObtainedButton"));
    EXPECT_FALSE(Shown(*tiles[1], "BuyButton"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Bank_Mall_suits.png",
                        "UI_Bank_Mall_suits");
}

TEST_F(MallSuitTileScreen, BuyingATileGrantsItsSuit) {
    OpenTheGates();
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    std::vector<UIMallSuitItemWidget*> tiles = SuitTiles(*mall);
    ASSERT_FALSE(tiles.empty());
    tiles[0]->Purchase();
    Settle();
    EXPECT_EQ(orders, 1);
    EXPECT_GT(Player().GetProp(3011), 0);
    EXPECT_GT(Player().GetProp(3012), 0);
    // The mall rebuilt its list after the purchase: the suit is had now.
    tiles = SuitTiles(*mall);
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles[0]->ItemText(), "2/2");
    EXPECT_TRUE(Shown(*tiles[0], "ObtainedButton"));
}

} // namespace
} // namespace orvel::test
