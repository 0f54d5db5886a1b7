// The level screen's grants and spends, each one player action in one save: a stop right after that save
// leaves all of the action on disk, and no earlier save holds a part of it.

#include "LevelFixture.h"

#include "player/Grants.h"
#include "ui/level/lives/LifePurchases.h"

#include "LifeConfig.pb.h"
#include "PBKxPlayer.pb.h"

namespace orvel::ui::level::test {
namespace {

using player::test::items::kLife;

class LevelGrants : public LevelFixture {
protected:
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
        m_players.store.keepCopies = true;
        m_players.store.copies.clear();
        return m_players.SavesOf(action);
    }
    const cfg::PBKxPlayer& Saved(size_t index) const { return m_players.store.copies.at(index); }
};

TEST_F(LevelGrants, ALifeRefillIsItsLivesRecordAndPriceInOneSave) {
    cfg::LifePurchaseConfig row;
    row.set_num(50);
    row.set_price(100);
    SetDiamonds(250);
    const int32_t lives = Player().Life();
    const int32_t bought = Player().Data()->life_purchase_record().purchase_count();

    EXPECT_EQ(SavesOf([&] { EXPECT_TRUE(LifePurchases::Refill(Player(), row)); }), 1);
    EXPECT_EQ(Saved(0).life(), lives + 50);
    EXPECT_EQ(Saved(0).life_purchase_record().purchase_count(), bought + 1);
    EXPECT_EQ(Saved(0).diamond(), 150);

    SetDiamonds(99);
    EXPECT_EQ(SavesOf([&] { EXPECT_FALSE(LifePurchases::Refill(Player(), row)); }), 0) << "too few diamonds";
    EXPECT_EQ(Player().Life(), lives + 50);
    EXPECT_EQ(Player().Diamond(), 99);
}

} // namespace
} // namespace orvel::ui::level::test
