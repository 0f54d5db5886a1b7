/*
 * Builds the config tables and the player that the activity tests run on. The constructor joins
 * the default tables with a test's own before the player fixture exists. MakePlayer then fills the
 * feature slots with factories, loads the player, sets the server clock and last creates the
 * manager. Controllers and manager get the same server and screens, so a test sees the calls of
 * both in one place. Entry and List build the activity list a test feeds to the manager.
 */
#include "ActivityFixture.h"

#include "PBKxActivity.pb.h"
#include "PBKxActivityRankPVP.pb.h"
#include "PBKxGuild.pb.h"
#include "PBKxMakeupRank.pb.h"
#include "PBKxPve.pb.h"
#include "PBLeaderBoard.pb.h"

namespace orvel::liveops::activity::test {

namespace {

// The range is copied value by value: {1} leaves one entry in the row and {4, 10} leaves two, the
// ends of a band.
template <class Row> void Band(Row* row, int32_t id, std::vector<int32_t> range, int32_t reward) {
    row->set_id(id);
    for (const int32_t r : range) {
        row->add_rankrange(r);
    }
    row->set_reward(reward);
}

} // namespace

std::vector<orvel::test::FixtureAsset> ActivityTables() {
    cfg::PveConfigs pve;
    auto* pveRow = pve.add_configs();
    pveRow->set_id(PVEManager::kPveActivityId);
    pveRow->set_funcopentaskid(kPveOpenTask);
    cfg::PBKxGVGConfig gvg;
    gvg.add_configs()->set_id(PVEManager::kGvgActivityId);
    cfg::PBEVPLaerderboard ladder;
    ladder.add_items()->set_activityid(PVEManager::kPersonRankActivityId);
    cfg::PveRankRewards pveRewards;
    Band(pveRewards.add_rewards(), 1, {1}, kPveRewardFirst);
    // Rank 1 lies in this range as well as in row 1's, while rank 2 lies only here. The claim test
    // takes rank 2 and expects reward 502.
    Band(pveRewards.add_rewards(), 2, {1, 3}, kPveRewardBand);
    Band(pveRewards.add_rewards(), 3, {4, 10}, 503);
    cfg::PBRankPVPRewards pvpRewards;
    Band(pvpRewards.add_configs(), 1, {1}, 601);
    Band(pvpRewards.add_configs(), 2, {2, 5}, 602);
    cfg::PBEventOverallConfig gates;
    // Indexing the map creates the entry, so the id is given twice: as the key and again inside
    // the row.
    auto& rankGate = (*gates.mutable_configs())[RankPVPCtrl::kActivityId];
    rankGate.set_activityid(RankPVPCtrl::kActivityId);
    rankGate.set_level(30);
    auto& newGate = (*gates.mutable_configs())[NewPVPCtrl::kActivityId];
    newGate.set_activityid(NewPVPCtrl::kActivityId);
    // The ranked season test expects a refresh count of 7 after a reset, the same number as the
    // free times in this table.
    cfg::PBRankPVPBasicInfo basic;
    (*basic.mutable_configs())[1].set_freetimes(7);
    cfg::MakeupRankConfigs makeupRanks;
    (*makeupRanks.mutable_configs())[NewPVPCtrl::kActivityId].set_id(NewPVPCtrl::kActivityId);
    // Each table goes in under the exact name of its message type, odd spellings included.
    return {Table("PveConfigs", pve),           Table("PBKxGVGConfig", gvg),
            Table("PBEVPLaerderboard", ladder), Table("PveRankRewards", pveRewards),
            Table("PBRankPVPRewards", pvpRewards), Table("PBEventOverallConfig", gates),
            Table("PBRankPVPBasicInfo", basic), Table("MakeupRankConfigs", makeupRanks)};
}

::pb::ActivityEntry Entry(int32_t aid, int32_t version, int64_t start, int64_t end) {
    ::pb::ActivityEntry entry;
    entry.set_aid(aid);
    entry.set_version(version);
    // With the header's default times an entry began an hour before kNow and ends a day after it,
    // so it is running unless a test passes its own window.
    entry.set_stime(start);
    entry.set_etime(end);
    return entry;
}

// The fixture takes its tables at construction, so the joined list is built inside the
// initializer. Extra tables follow the defaults.
ActivityTest::ActivityTest(std::vector<orvel::test::FixtureAsset> extraTables)
    : fixture([&] {
          std::vector<orvel::test::FixtureAsset> tables = ActivityTables();
          for (auto& table : extraTables) {
              tables.push_back(std::move(table));
          }
          return tables;
      }()) {}

// The default throwingAid of 0 matches none of the takers, so no taker throws unless a test names
// its id.
void ActivityTest::MakePlayer(bool withTakers, int32_t throwingAid) {
    player::FeatureFactories factories;
    // The factories build their context from the player they are handed, because Context() reads
    // fixture.player.
    factories.Set(player::FeatureSlot::PveActController, [this](player::PlayerData& p) {
        return std::make_unique<PveActivityCtr>(
            ActivityContext{.player = p, .configs = *fixture.configs, .server = &server, .screens = &screens});
    });
    factories.Set(player::FeatureSlot::RankPvpCtrl, [this](player::PlayerData& p) {
        return std::make_unique<RankPVPCtrl>(
            ActivityContext{.player = p, .configs = *fixture.configs, .server = &server, .screens = &screens});
    });
    factories.Set(player::FeatureSlot::NewPVPCtrl, [this](player::PlayerData& p) {
        return std::make_unique<NewPVPCtrl>(
            ActivityContext{.player = p, .configs = *fixture.configs, .server = &server, .screens = &screens});
    });
    if (withTakers) {
        const struct {
            int32_t aid;
            player::FeatureSlot slot;
        } takers[] = {{15, player::FeatureSlot::GuildCollectController},
                      {18, player::FeatureSlot::LimitMakeUpCtrl},
                      {19, player::FeatureSlot::GachaCtrl},
                      {20, player::FeatureSlot::InfiniteLevelController},
                      {22, player::FeatureSlot::PinataControler},
                      {23, player::FeatureSlot::LightningRushController},
                      {24, player::FeatureSlot::BigExchangeCtrl},
                      {25, player::FeatureSlot::LimitedThemePackManager},
                      {30, player::FeatureSlot::FlipCardCtrl},
                      {31, player::FeatureSlot::AccumulateChargeControler}};
        for (const auto& t : takers) {
            // The id is copied into the closure, since t refers to an array local to this block.
            factories.Set(t.slot, [this, aid = t.aid, throwingAid](player::PlayerData&) {
                return std::make_unique<RecordingTaker>(routed, std::to_string(aid), aid == throwingAid);
            });
        }
    }
    fixture.MakeLoaded(std::move(factories));
    Player().RefreshServerTime(kNow);
    // Made after the load and the clock change, so the manager starts over a loaded player at
    // kNow. On a repeated call the new manager is built before the old one is destroyed.
    manager = std::make_unique<PVEManager>(Context());
}

::pb::GetAllActivitysReply ActivityTest::List(std::vector<::pb::ActivityEntry> entries) {
    ::pb::GetAllActivitysReply reply;
    // The vector is the function's own copy, so its entries can be moved out; the reply keeps
    // their order.
    for (auto& entry : entries) {
        *reply.add_activitys() = std::move(entry);
    }
    return reply;
}

} // namespace orvel::liveops::activity::test
