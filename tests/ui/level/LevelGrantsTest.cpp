// The level screen's grants and spends, each one player action in one save: a stop right after that save
// leaves all of the action on disk, and no earlier save holds a part of it.

#include "LevelFixture.h"

#include "player/Grants.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/lives/LifePurchases.h"

#include "LifeConfig.pb.h"
#include "PBKxPlayer.pb.h"

#include <array>

namespace orvel::ui::level::test {
namespace {

using player::test::items::kLife;

class LevelGrants : public LevelFixture {
protected:
    // Reaches an exact balance by granting or spending the difference, for example a spend of 51
    // to go from 150 to 99; an equal balance changes nothing. Call it outside SavesOf, or its own
    // saves would be counted with the action's.
    void SetDiamonds(int32_t diamonds) {
        const player::Grants grants(Player());
        if (diamonds > Player().Diamond()) {
            grants.AddDiamond(diamonds - Player().Diamond(), player::EItemReason::Mail);
        } else if (diamonds < Player().Diamond()) {
            grants.MinusDiamond(Player().Diamond() - diamonds, player::EItemReason::Mail);
        }
    }
    // The saves of `action`, each kept as written.
    int SavesOf(const std::function<void()>& action) {
        // Copies from set-up steps are dropped first, so Saved(0) is the first save of this
        // action.
        m_players.store.keepCopies = true;
        m_players.store.copies.clear();
        return m_players.SavesOf(action);
    }
    // An index past the recorded saves throws and fails the test at that point.
    const cfg::PBKxPlayer& Saved(size_t index) const { return m_players.store.copies.at(index); }
};

TEST_F(LevelGrants, ALifeRefillIsItsLivesRecordAndPriceInOneSave) {
    cfg::LifePurchaseConfig row;
    row.set_num(50);
    row.set_price(100);
    SetDiamonds(250);
    // Both starting values are read from the loaded player, so the expectations hold whatever the
    // player fixture begins with.
    const int32_t lives = Player().Life();
    const int32_t bought = Player().Data()->life_purchase_record().purchase_count();

    EXPECT_EQ(SavesOf([&] { EXPECT_TRUE(LifePurchases::Refill(Player(), row)); }), 1);
    EXPECT_EQ(Saved(0).life(), lives + 50);
    EXPECT_EQ(Saved(0).life_purchase_record().purchase_count(), bought + 1);
    // 250 diamonds less the price of 100.
    EXPECT_EQ(Saved(0).diamond(), 150);

    // One diamond below the price: the refusal must leave lives and diamonds alone and write no
    // save.
    SetDiamonds(99);
    EXPECT_EQ(SavesOf([&] { EXPECT_FALSE(LifePurchases::Refill(Player(), row)); }), 0) << "too few diamonds";
    EXPECT_EQ(Player().Life(), lives + 50);
    EXPECT_EQ(Player().Diamond(), 99);
}

// Actions of several grants, spends and marks: each is written whole by its one save.
TEST_F(LevelGrants, EachActionOfSeveralChangesIsOneSave) {
    using match3::EPropId;
    // setUp runs before saves are counted; check looks at the written copy and not at the player
    // in memory, so a change that missed the save is noticed.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> action;
        std::function<void(const cfg::PBKxPlayer&)> check;
    };
    // The cases share one player and run in order. The share case expects exactly one life more
    // than this, so a case that changes lives must not be placed ahead of it.
    const int32_t lives = Player().Life();
    const std::vector<Case> cases = {
        {"boosters bought with diamonds: the items and the price",
         [&] {
             SetDiamonds(300);
             Player().SetProp(102, 1);
         },
         [&] { EXPECT_TRUE(LevelRewards::BuyBooster(Player(), 102, 3, 120)); },
         [](const cfg::PBKxPlayer& saved) {
             // 300 - 120 = 180 diamonds, and the one booster owned plus three bought makes 4.
             EXPECT_EQ(saved.diamond(), 180);
             EXPECT_EQ(saved.props().at(102), 4);
         }},
        {"the boosters chosen before a level",
         [&] {
             Player().SetProp(1, 2);
             Player().SetProp(3, 2);
             Player().SetProp(5, 1);
         },
         [&] {
             const std::array<EPropId, 3> props = {EPropId::HRocket, EPropId::Bomb, EPropId::Hammer};
             LevelRewards::UsePreLevelBoosters(Player(), props);
         },
         [](const cfg::PBKxPlayer& saved) {
             // Each chosen booster loses one. The third goes from 1 to 0, and its entry has to
             // stay in the map because at(5) needs the key.
             EXPECT_EQ(saved.props().at(1), 1);
             EXPECT_EQ(saved.props().at(3), 1);
             EXPECT_EQ(saved.props().at(5), 0);
         }},
        {"a share: its count and its life", [] {}, [&] { LevelRewards::GrantShareLife(Player()); },
         [lives](const cfg::PBKxPlayer& saved) {
             EXPECT_EQ(saved.share().has_times(), 1);
             EXPECT_EQ(saved.life(), lives + 1);
         }},
        {"a slot machine draw: the diamonds and the owed spin it used",
         [&] {
             SetDiamonds(10);
             Player().Data()->set_slotbuytimes(1);
         },
         [&] { LevelRewards::GrantSlotDiamonds(Player(), 40, true); },
         [](const cfg::PBKxPlayer& saved) {
             // 10 + 40 = 50 diamonds, and the single owed spin is used up.
             EXPECT_EQ(saved.diamond(), 50);
             EXPECT_EQ(saved.slotbuytimes(), 0);
         }},
        {"the backgrounds a level unlocks", [] {}, [] { UIMatch3BG::UnlockBG(30); },
         [](const cfg::PBKxPlayer& saved) {
             // Backgrounds 65 and 66 belong to levels 11 and 21, both reached by 30, so a single
             // save has to carry the two of them.
             EXPECT_EQ(saved.props().at(65), 1);
             EXPECT_EQ(saved.props().at(66), 1);
         }},
    };
    for (const Case& c : cases) {
        c.setUp();
        EXPECT_EQ(SavesOf(c.action), 1) << c.name;
        // With no copy to look at, the count above has already failed; skipping the check lets the
        // remaining cases run.
        if (!m_players.store.copies.empty()) {
            SCOPED_TRACE(c.name);
            c.check(Saved(0));
        }
    }

    // 99 diamonds don't cover the price of 120, so the purchase is refused without a save.
    SetDiamonds(99);
    EXPECT_EQ(SavesOf([&] { EXPECT_FALSE(LevelRewards::BuyBooster(Player(), 102, 3, 120)); }), 0) << "too few diamonds";
    EXPECT_EQ(Player().Diamond(), 99);
}

} // namespace
} // namespace orvel::ui::level::test
