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
    if (lastRank < selfIndex) {
        return {.key = "UI_Activity_LB_rewardtips3", .argument = selfIndex - lastRank, .fallback = {}};
    }
    return {.key = "UI_Activity_LB_rewardtips4", .argument = index, .fallback = {}};
}

::pb::GetUserRankDataReply SampleGroup(const std::vector<std::string>& names, const SampleSelf& self,
                                       int32_t selfPlace, int32_t size) {
    const int32_t selfScore = self.score;
    ::pb::GetUserRankDataReply group;
    group.mutable_commonreply()->set_code(0);
    // Scores fall by 30 a place above the player and by 20 below her, so her points always fit her place.
    const int32_t place = std::clamp(selfPlace, 1, std::max(size, 1));
    size_t nameIndex = 0;
    for (int32_t i = 1; i <= size; ++i) {
        ::pb::PackRankData* row = group.add_rankdata();
        ::pb::BaseRankData* base = row->mutable_base();
        if (i == place) {
            base->set_userid(std::string(self.userId));
            base->set_name(std::string(self.name));
            base->set_score(selfScore);
            row->set_otherdata(std::string(self.look.empty() ? kSampleLooks[0] : self.look));
            continue;
        }
        const std::string name = names.empty() ? "Player " + std::to_string(i) : names[nameIndex++ % names.size()];
        base->set_userid("QT9" + std::to_string(100000 + i));
        base->set_name(name);
        const int32_t score = i < place ? selfScore + 30 * (place - i) : std::max(0, selfScore - 20 * (i - place));
        base->set_score(score);
        row->set_otherdata(std::string(kSampleLooks[static_cast<size_t>(i % 2)]));
        row->set_endlevel(i == 1);
    }
    group.set_rank(place);
    return group;
}

} // namespace orvel::social::rank
