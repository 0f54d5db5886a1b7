#pragma once
// The open argument of the contest's rank panel ("UI_SuitGamesRankPanel") and the data of one of its rows.
//
//   panels.Push("UI_SuitGamesRankPanel", SuitGamesRankOpenParam{});                      // browse mode
//   panels.Open("UI_SuitGamesRankPanel", SuitGamesRankOpenParam{.rankDatas = list, .isCalculate = true, ...});

#include "PBCommon.pb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::social::contest {

struct SuitGamesRankOpenParam {
    // The ranking to show, best first; none in browse mode (the panel fetches the running one).
    std::optional<std::vector<::pb::PackRankData>> rankDatas;
    // Result mode: a settled season to claim.
    bool isCalculate = false;
    uint32_t rankID = 0;
    uint32_t secondRankID = 0;
    // The player's place from 1; 0 or less: no place.
    int32_t rankIndex = 0;
    int32_t percent = 0;
    int32_t score = 0;
    // The settled season (its config row's key); 0 in browse mode.
    int32_t calculateVersion = 0;
    std::optional<::pb::PackRankData> selfPackRankData{};
};

struct UISuitGamesRankItemData {
    // The place shown; 0 or less: the percentile band.
    int32_t Index = 0;
    // None for the player's own row before the player's entry is known.
    std::optional<::pb::PackRankData> RankData;
    int32_t percent = 0;
    int32_t score = 0;
};

} // namespace orvel::social::contest

namespace orvel::social::contest {

// The open argument of both vote panels ("UI_SuitGamesVotePanel", "UI_SuitGamesVoteClubmatesPanel"): the
// lookup reply's Partners.
struct SuitGamesVoteOpenParam {
    std::vector<::pb::PackRankData> datas;
};

} // namespace orvel::social::contest
