/*
 * Builds the config tables of a sample pass season and runs a Battlepass on them. SeasonTables
 * fills the protobuf messages, Assets() turns them into named fixture assets, and PassRig hands
 * those to the player fixture before it loads a player. A test that needs other values must
 * therefore change the tables before it constructs the rig. The pass is made on request, and the
 * Battlepass class tables are reset when a rig starts and ends, so rigs don't see each other's
 * data.
 */
#include "shop/battlepass/BattlepassFixture.h"

#include "PBItem.pb.h"

#include <fmt/format.h>

namespace orvel::shop::battlepass::test {

namespace items = player::test::items;
using player::test::Table;

SeasonTables::SeasonTables() {
    auto* season = seasons.add_configs();
    season->set_id(1901); // ended long ago: skipped
    season->set_end_time("2020-01-01 00:00:00");
    season = seasons.add_configs();
    season->set_id(kSeason);
    season->set_start_time("2023-01-01 00:00:00");
    season->set_end_time("2030-01-01 00:00:00");

    // Adds one grade of the season. Type 3 alone carries the suit bundle, and the first grade's
    // pay id 0 matches no row in the pay table below.
    const auto tier = [&](int32_t id, int32_t type, int32_t payId) {
        auto* row = configs.add_configs();
        row->set_id(id);
        row->set_season_id(kSeason);
        row->set_battlepass_type(type);
        row->set_battlepass_name(fmt::format("pass{}", type));
        row->set_pay_id(payId);
        row->set_season_shop_money(kToken);
        row->set_gift_bundles(type == 3 ? kSuitBundle : 0);
    };
    tier(1, 1, 0);
    tier(2, 2, kNormalPay);
    tier(3, 3, kHighPay);

    auto* ui = res.add_config();
    ui->set_id(kSeason);
    ui->set_openprefab("UI_BattlePass_Open1");
    ui->set_mainprefab("UI_BattlePass1");
    ui->set_purchaseprefab("UI_BattlePass_Purchase1");

    // Costs are per level, not running totals: level 0 is free and the last level, 11, takes 11 *
    // 10 = 110 tokens.
    for (int32_t level = 0; level < kLevels; ++level) {
        auto* row = stages.add_rewards();
        row->set_id(kSeason);
        row->set_bplevel(level);
        row->set_collect_num(level == 0 ? 0 : 10);
        row->set_reward_free(std::to_string(items::kBomb));
        row->set_rewardfree_num("1");
        // Items and counts are parallel lists matched by position, here five diamonds and two
        // bombs, so both strings need the same number of entries.
        row->set_reward_pur(fmt::format("{};{}", items::kDiamond, items::kBomb));
        row->set_rewardpur_num("5;2");
    }

    // Each offer sells three bombs. The rows include edge values: offer 2 has limit 0 and offer 3
    // costs 0.
    const auto offer = [&](int32_t goodsId, int32_t cost, int32_t limit, int32_t sort) {
        auto* row = shop.add_items();
        row->set_id(kSeason);
        row->set_goodsid(goodsId);
        row->set_goodsinfo(std::to_string(items::kBomb));
        row->set_goodsnum("3");
        row->set_goodscost(cost);
        row->set_goodslimit(limit);
        row->set_sort(sort);
    };
    offer(1, 5, 2, 1);
    offer(2, 5, 0, 2);
    offer(3, 0, 1, 3);
    offer(4, 5, 9, 4);

    auto* gift = daily.add_dailygift();
    gift->set_id(kSeason);
    gift->set_dailyitem(items::kBomb);
    gift->set_itemnum(2);

    auto* tokens = barrier.add_rewards();
    tokens->set_normal_level(10);
    tokens->set_hard_level(20);
    tokens->set_super_hard_level(30);
    tokens->set_infinity_level(5);

    // A bundle of 0 also sets the item count to 0, so the normal grade's row brings no item while
    // the high grade's brings one suit bundle.
    const auto pay = [&](int32_t id, int32_t bundle) {
        auto* row = pays.add_pays();
        row->set_id(id);
        row->set_price(4.99f);
        row->set_item_id1(bundle);
        row->set_item_num1(bundle != 0 ? 1 : 0);
        row->set_product_id(fmt::format("pass_{}", id));
    };
    pay(kNormalPay, 0);
    pay(kHighPay, kSuitBundle);
}

std::vector<orvel::test::FixtureAsset> SeasonTables::Assets() const {
    // Starts from the test catalogue because the table replaces the fixture's own; the common
    // items would otherwise be lost. Key and value id must agree in each added entry.
    cfg::PBItems catalogue = player::test::TestCatalogue();
    auto* token = catalogue.add_items();
    token->set_key(kToken);
    token->mutable_value()->set_id(kToken);
    token->mutable_value()->set_type(cfg::EItemType_Prop);
    token->mutable_value()->set_subtype(26);
    auto* suitBundle = catalogue.add_items();
    suitBundle->set_key(kSuitBundle);
    suitBundle->mutable_value()->set_id(kSuitBundle);
    suitBundle->mutable_value()->set_type(cfg::EItemType_GiftBundle);

    cfg::PBGiftBundles bundles;
    cfg::PBGiftBundle& bundle = (*bundles.mutable_bundles())[kSuitBundle];
    bundle.set_id(kSuitBundle);
    bundle.set_itemtype(fmt::format("{};{}", items::kSuitTop, items::kSuitSkirt));
    bundle.set_itemnum("1;1");

    return {Table("PBItems", catalogue), // replaces the fixture's catalogue
            Table("PBGiftBundles", bundles),
            Table("PBActivityBattlepassConfigs", seasons),
            Table("PBBattlePassConfigs", configs),
            Table("PBBattlePassResConfig", res),
            Table("PBActivityBattlePassStage", stages),
            Table("PBBattlePassShopItems", shop),
            Table("PBActivityBattlePassDailyGift", daily),
            Table("PBBattlePassBarrier", barrier),
            Table("PBKxPays", pays)};
}

PassRig::PassRig(const SeasonTables& tables) : fixture(tables.Assets()) {
    // Runs before the player loads, so nothing left by an earlier rig is picked up.
    Battlepass::ResetClassTablesForTests();
    player = &fixture.MakeLoaded();
}

PassRig::~PassRig() {
    // The pass goes first, so the class tables are not reset under a living pass.
    pass.reset();
    Battlepass::ResetClassTablesForTests();
}

Battlepass* PassRig::Create() {
    // Assigning alone would make the new pass while the old one still lived; the reset keeps the
    // two from overlapping.
    pass.reset();
    pass = Battlepass::Create({.player = *player, .configs = *fixture.configs, .prefs = *fixture.prefs});
    if (pass) {
        pass->ParseBattlepassRuntimeConfig();
    }
    return pass.get();
}

// The callback holds the worker by reference, so the worker must live as long as the pass may post
// jobs.
Battlepass* PassRig::CreateOnWorker(platform::services::ServiceWorker& worker) {
    pass.reset();
    pass = Battlepass::Create({.player = *player,
                               .configs = *fixture.configs,
                               .prefs = *fixture.prefs,
                               .background = [&worker](std::function<void()> job) { worker.Post(std::move(job)); }});
    return pass.get();
}

void PassRig::Restart() {
    // The pass was made with the old player, so it goes before that player does. Afterwards pass
    // is null until the next Create, and player points to the newly loaded one; pointers taken
    // earlier are no longer valid.
    pass.reset();
    fixture.player.reset();
    player = &fixture.MakeLoaded();
}

int32_t PassRig::Tokens() const {
    return player->GetProp(kToken);
}

} // namespace orvel::shop::battlepass::test
