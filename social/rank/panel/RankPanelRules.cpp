/*
 * Pure calculations for the rank panel: they read config rows and places and return plain values,
 * touching no widget. Places are 1-based throughout, and 0 stands for a missing place or line,
 * which is why the comparisons test for values above 0 first.
 */
#include "social/rank/panel/RankPanelRules.h"

#include <algorithm>

namespace orvel::social::rank {

namespace {
// Looks of the sample make-up items.
constexpr std::string_view kSampleLooks[] = {"3021,3022,3023", "3001,3002,3003"};
} // namespace

RankLines LinesOf(const cfg::PBEVPLaerderboardDivisionItem* division, int32_t rowCount) {
    RankLines lines;
    if (division == nullptr) {
        return lines;
    }
    if (division->divsionup_size() >= 2) {
        lines.upIndex = division->divsionup(1);
    }
    if (division->divisiondown_size() >= 2) {
        lines.downIndex = division->divisiondown(0);
    }
    lines.showUp = lines.upIndex > 0;
    lines.showDown = lines.downIndex > 0 && rowCount >= lines.downIndex;
    // With both lines as the first two children, a promotion line after place 5 goes to index 6.
    // These indices fit when the promotion line is moved first and a child leaves its old slot
    // before taking the new one; moved second, it would land one row too low.
    lines.upSibling = lines.upIndex + 1;
    lines.downSibling = lines.downIndex;
    return lines;
}

SettlementScroll SettlementScrollOf(int32_t selfIndex, int32_t upIndex, int32_t downIndex) {
    SettlementScroll scroll{.selfIndex = selfIndex, .offset = 0.0f};
    if (selfIndex <= kScrollFromIndex) {
        return scroll;
    }
    scroll.selfIndex = std::min(selfIndex, kScrollMaxIndex);
    scroll.offset = static_cast<float>(scroll.selfIndex - 1) * kRowHeight;
    // A line directly above the player's row is not counted, so it stays in view with the row. For
    // place 30 with lines at 5 and 26, the offset is 29 * 146 + 88 + 88 = 4410; for place 6 it is
    // 5 * 146 = 730.
    if (upIndex > 0 && upIndex + 1 < scroll.selfIndex) {
        scroll.offset += kLineHeight;
    }
    if (downIndex > 0 && downIndex < scroll.selfIndex) {
        scroll.offset += kLineHeight;
    }
    return scroll;
}

int32_t LastRankOf(const cfg::PBEVPLaerderboardRewardItem& row) {
    if (row.rank_size() >= 2) {
        return row.rank(1);
    }
    return row.rank_size() == 1 ? row.rank(0) : 0;
}

RewardTipText RewardTipTitleOf(bool isSelf, int32_t index, int32_t selfIndex, int32_t lastRank) {
    if (isSelf && index == 1) {
        return {.key = "UI_Activity_LB_rewardtips1",
                .argument = std::nullopt,
                .fallback = "Keep your current position, and you'll be rewarded:"};
    }
    if (isSelf) {
        return {.key = "UI_Activity_LB_rewardtips2", .argument = index - 1, .fallback = {}};
    }
    // Seen from place 12, a bracket ending at 10 gives 12 - 10 = 2 places to climb. Brackets the
    // player already reaches, or a player without a place, fall through to the last title.
    if (lastRank < selfIndex) {
        return {.key = "UI_Activity_LB_rewardtips3", .argument = selfIndex - lastRank, .fallback = {}};
    }
    return {.key = "UI_Activity_LB_rewardtips4", .argument = index, .fallback = {}};
}

::pb::GetUserRankDataReply SampleGroup(const std::vector<std::string>& names, const SampleSelf& self, int32_t size) {
    ::pb::GetUserRankDataReply group;
    group.mutable_commonreply()->set_code(0);
    const bool listed = !self.userId.empty() && size > 0;
    const int32_t others = listed ? size - 1 : size;
    int32_t place = 0;
    // `written` counts all rows and `k` only the sample players, so the own row takes a slot
    // without using up a sample.
    for (int32_t k = 0, written = 0; written < size; ++written) {
        const int32_t score = 30 * (others - 1 - k) + 10;
        ::pb::PackRankData* row = group.add_rankdata();
        ::pb::BaseRankData* base = row->mutable_base();
        // The own row goes in once, ahead of a sample with equal points, and at the latest in the
        // final slot. In a group of 3 the samples have 40 and 10: 40 points give place 1, 25 place
        // 2 and 5 place 3.
        if (listed && place == 0 && (k == others || self.score >= score)) {
            place = written + 1;
            base->set_userid(std::string(self.userId));
            base->set_name(std::string(self.name));
            base->set_score(self.score);
            row->set_otherdata(std::string(self.look.empty() ? kSampleLooks[0] : self.look));
            continue;
        }
        base->set_userid("QT9" + std::to_string(100001 + k));
        // Names repeat from the start when the list is shorter than the group.
        base->set_name(names.empty() ? "Player " + std::to_string(k + 1)
                                     : names[static_cast<size_t>(k) % names.size()]);
        base->set_score(score);
        row->set_otherdata(std::string(kSampleLooks[static_cast<size_t>(k % 2)]));
        row->set_endlevel(k == 0);
        ++k;
    }
    group.set_rank(place);
    return group;
}

} // namespace orvel::social::rank
