/*
 * Turns a guild's point total into the state of its gift boxes, and a user's place in the rank
 * list into a reward row. The box maths rests on one number, the point of the last box in table
 * order, which scales the bar, places the boxes and decides when the event is finished. Nothing is
 * stored here, and returned row pointers lead into the tables, so they hold only while the table
 * lives unchanged.
 */
#include "schema/config/GuildCollectTables.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

namespace {

// The maximum score as a divisor: nothing when it is 0 or less.
std::optional<double> Scale(const cfg::PBEVGuildCollectRewards& boxes) {
    const int32_t max = GuildCollectMaxScore(boxes);
    // A table without boxes passes this test with 2147483647, so only a configured last box of 0
    // or less is logged and refused as a divisor.
    if (max <= 0) {
        platform::log::Warning("[Config] PBEVGuildCollectRewards: the last box opens at {} points", max);
        return std::nullopt;
    }
    return static_cast<double>(max);
}

} // namespace

int32_t GuildCollectRewardStage(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal) {
    int32_t stage = 0;
    for (const cfg::PBEVGuildCollectReward& box : boxes.rewards()) {
        // With points 100, 300, 200 and a total of 250 the stage is 1, while
        // GuildCollectClaimableBoxes tests each box on its own and offers the first and the third.
        if (box.point() > guildTotal) {
            break;
        }
        ++stage;
    }
    return stage;
}

int32_t GuildCollectMaxScore(const cfg::PBEVGuildCollectRewards& boxes) {
    return boxes.rewards().empty() ? kGuildCollectNoBoxesMaxScore : boxes.rewards().rbegin()->point();
}

float GuildCollectBarFill(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal) {
    // Tested before Scale, because the maximum without boxes is a valid divisor and a large total
    // would show some progress.
    if (boxes.rewards().empty()) {
        return 0.0f;
    }
    const std::optional<double> scale = Scale(boxes);
    if (!scale) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp(static_cast<double>(guildTotal) / *scale, 0.0, 1.0));
}

float GuildCollectBoxPosition(const cfg::PBEVGuildCollectRewards& boxes, const cfg::PBEVGuildCollectReward& box) {
    const std::optional<double> scale = Scale(boxes);
    const double fraction = scale ? box.point() / *scale : 0.0;
    // Centres the bar on 0: with a maximum of 300, point 0 gives -615, 150 gives 0 and 300 gives
    // 615.
    return static_cast<float>((fraction - 0.5) * 1230.0);
}

bool GuildCollectFinished(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal) {
    // Without the scale test a maximum of 0 would count as finished at a total of 0.
    return Scale(boxes).has_value() && guildTotal >= GuildCollectMaxScore(boxes);
}

std::vector<const cfg::PBEVGuildCollectReward*> GuildCollectClaimableBoxes(const cfg::PBEVGuildCollectRewards& boxes,
                                                                           int64_t guildTotal,
                                                                           std::span<const int32_t> takenBoxes) {
    std::vector<const cfg::PBEVGuildCollectReward*> claimable;
    for (const cfg::PBEVGuildCollectReward& box : boxes.rewards()) {
        if (guildTotal >= box.point() &&
            std::find(takenBoxes.begin(), takenBoxes.end(), box.stage()) == takenBoxes.end()) {
            claimable.push_back(&box);
        }
    }
    return claimable;
}

std::string GuildCollectBoxSprite(const cfg::PBEVGuildCollectReward& box, bool taken) {
    return "Item_90/" + (taken ? box.open_rewardres() : box.rewardres());
}

int32_t GuildCollectPlace(std::span<const std::string_view> rankUserIds, std::string_view userId) {
    const auto it = std::find(rankUserIds.begin(), rankUserIds.end(), userId);
    return it == rankUserIds.end() ? 0 : static_cast<int32_t>(it - rankUserIds.begin()) + 1;
}

const cfg::PBEVGuildCollectLBReward* GuildCollectRankRow(const cfg::PBEVGuildCollectLBRewards& table, int32_t place) {
    for (const cfg::PBEVGuildCollectLBReward& row : table.rewards()) {
        if (row.rank() == place) {
            return &row;
        }
    }
    return nullptr;
}

const cfg::PBEVGuildCollectLBReward* GuildCollectRankReward(const cfg::PBEVGuildCollectLBRewards& table, int32_t place,
                                                            int64_t playerScore) {
    // Place 0 is what GuildCollectPlace returns for a user missing from the list.
    if (place < 1 || playerScore <= 0) {
        return nullptr;
    }
    return GuildCollectRankRow(table, place);
}

std::vector<ItemCount> GuildCollectRankItems(const cfg::PBEVGuildCollectLBReward& row) {
    return PairItems(row.itemtype(), row.itemnum(), 1, "PBEVGuildCollectLBRewards");
}

std::string GuildCollectRankSprite(const cfg::PBEVGuildCollectLBReward& row, bool rewardState) {
    return (rewardState ? "Item/Open_" : "Item/") + row.rewardres();
}

} // namespace orvel::schema::config
