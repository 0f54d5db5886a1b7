/*
 * Builds the flip-card tables in memory and puts a FlipCardController over them into a loaded
 * player's slot. FlipSettings gives the settings row, FlipTables wraps it with rewards, offers,
 * bundles and the level gate, and the FlipCardTest constructor hands these to the player fixture
 * and registers the controller's factory. The controller's callbacks write text lines into records
 * and shown, where a test can compare them. Run sets level and clock, makes a new controller
 * through Enter and starts it with FlipEntry.
 */
#include "FlipCardFixture.h"

#include "player/PlayerData.h"

#include <fmt/format.h>

namespace orvel::liveops::flip_card::test {

cfg::FlipCardOverallItem FlipSettings() {
    cfg::FlipCardOverallItem row;
    row.set_versionid(kVersion);
    row.set_token(kToken);
    for (const int32_t n : {5, 3, 2}) {
        row.add_tokennum(n);
    }
    row.set_flipcost(2);
    row.set_treasurefloor(3);
    row.set_previewunlocklevel(5);
    for (const char* name : {"UI_FlipCardPreShowPanel1", "UI_FlipCardPanel1", "UI_FlipCardDesPanel1"}) {
        row.add_prefab(name);
    }
    for (auto* range : {row.mutable_flip1(), row.mutable_flip2(), row.mutable_flip3()}) {
        range->Add(2);
        range->Add(6);
    }
    row.add_pointtimes(1);
    row.add_pointtimes(5);
    row.add_pointchance(70);
    row.add_pointchance(30);
    row.add_guarantee1(3);
    row.add_guarantee1(18);
    row.add_guarantee2(5);
    row.add_guarantee2(2);
    row.set_suitid(items::kSuit);
    row.set_tokenstartnum(6);
    row.set_pointstartnum(10);
    return row;
}

std::vector<orvel::test::FixtureAsset> FlipTables(const cfg::FlipCardOverallItem& settings, int32_t gateLevel) {
    cfg::FlipCardOverall overall;
    (*overall.mutable_configs())[settings.versionid()] = settings;
    cfg::FlipCardRewardConfig rewards;
    // The loop index decides kind and prize together: 0 to 4 are floor type 1, 5 to 7 are type 2.
    // Index 5, for example, becomes goods 105 of type 2 for 60 diamonds.
    for (int i = 0; i < 8; ++i) {
        cfg::FlipCardRewardConfigItem& item = *rewards.add_items();
        item.set_floortype(i < 5 ? 1 : 2);
        item.set_goodsid(100 + i);
        item.set_rewarditemid(items::kDiamond);
        item.set_rewarditemnum(10 * (i + 1));
    }
    cfg::FlipCardPointChange exchange;
    // Columns are goods id, item id, item count, point cost and limit, so the second offer is one
    // kLipstick for 25 points, at most twice.
    const int32_t offers[][5] = {{1, items::kSuitTop, 1, 40, 1}, {2, items::kLipstick, 1, 25, 2}, {3, items::kDiamond, 5, 30, 3}};
    for (const auto& o : offers) {
        cfg::FlipCardPointChangeItem& offer = *exchange.add_items();
        offer.set_versionid(kVersion);
        offer.set_exchangegoodsid(o[0]);
        offer.set_itemid(o[1]);
        offer.set_itemnum(o[2]);
        offer.set_costpoint(o[3]);
        offer.set_limit(o[4]);
    }
    // This offer belongs to version 4 and costs a single point, so code that ignores the version
    // would show a fourth, very cheap offer.
    cfg::FlipCardPointChangeItem& other = *exchange.add_items();
    other.set_versionid(kVersion + 1);
    other.set_exchangegoodsid(9);
    other.set_itemid(items::kSuitShoes);
    other.set_costpoint(1);
    other.set_limit(1);
    cfg::FlipCardLimitGiftBundle bundles;
    for (const int32_t id : {1, 2, 3}) {
        cfg::LimitGiftBundle& bundle = *bundles.add_gift_bundles();
        bundle.set_id(id);
        bundle.set_bundle_id(4800 + id);
        // Bundles 4801 and 4802 belong to the running version; 4803 belongs to the next one.
        bundle.set_version_id(id < 3 ? kVersion : kVersion + 1);
    }
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[FlipCardController::kActivityId];
    gate.set_activityid(FlipCardController::kActivityId);
    gate.set_level(gateLevel);
    using player::test::Table;
    return {Table("FlipCardOverall", overall), Table("FlipCardRewardConfig", rewards),
            Table("FlipCardPointChange", exchange), Table("FlipCardLimitGiftBundle", bundles),
            Table("PBEventOverallConfig", gates)};
}

::pb::ActivityEntry FlipEntry(int64_t start, int64_t end, int32_t version) {
    ::pb::ActivityEntry entry;
    entry.set_aid(FlipCardController::kActivityId);
    entry.set_version(version);
    entry.set_stime(start);
    entry.set_etime(end);
    return entry;
}

int32_t ScriptedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // Counted before the empty check, so draws past the end of the list are counted too.
    ++calls;
    if (next.empty()) {
        return minInclusive;
    }
    const int32_t value = next.front();
    next.pop_front();
    // A scripted value outside the half-open range fails the test but is still returned, so the
    // run goes on with it.
    EXPECT_TRUE(value >= minInclusive && value < maxExclusive)
        << value << " drawn from [" << minInclusive << ", " << maxExclusive << ")";
    return value;
}

FlipCardTest::FlipCardTest(const cfg::FlipCardOverallItem& settings, int32_t gateLevel)
    : fixture(FlipTables(settings, gateLevel)) {
    player::FeatureFactories factories;
    // The factory captures the test itself and runs when a slot is created, so each controller
    // shares the same screens, records and shown, and reads doubled at the moment it asks.
    factories.Set(player::FeatureSlot::FlipCardCtrl, [this](player::PlayerData& p) {
        return std::make_unique<FlipCardController>(FlipCardContext{
            .activity = {.player = p, .configs = *fixture.configs, .screens = &screens},
            .prefs = fixture.prefs.get(),
            .pointsDoubled = [this] { return doubled; },
            .post =
                [this](analytics::EFlipCardReason reason, std::vector<int32_t> values) {
                    // The reason's number comes first, then the values: reason 4 with {2, 5} gives
                    // "4 2 5".
                    records.push_back(fmt::format("{} {}", static_cast<int>(reason), fmt::join(values, " ")));
                },
            .show =
                [this](std::string_view name, std::any param, bool push) {
                    std::string line = fmt::format("{} {}", push ? "push" : "open", name);
                    // The pointer form of any_cast gives null for another type or an empty param,
                    // so other pages keep the short "open name" line.
                    if (const auto* page = std::any_cast<FlipCardPreShowParam>(&param)) {
                        line += fmt::format(" type {} {} {}", page->type, page->tipsKey,
                                            page->lockStatus ? "locked" : "open");
                    }
                    shown.push_back(line);
                }});
    });
    fixture.MakeLoaded(std::move(factories));
    SetNow(kRunning);
}

FlipCardController& FlipCardTest::Enter() {
    Player().Controllers().CreateSlots(player::FeatureSlot::FlipCardCtrl, player::FeatureSlot::FlipCardCtrl, Player());
    flip = FlipCardController::Of(Player());
    return *flip;
}

FlipCardController& FlipCardTest::Run(int64_t now, int32_t level) {
    // Level and clock are set before InitData, so the controller starts under the values the test
    // asked for.
    Player().Data()->set_level(level);
    SetNow(now);
    Enter().InitData(FlipEntry());
    return *flip;
}

} // namespace orvel::liveops::flip_card::test
