#pragma once
// The ranked make-up battle in the running program: the prefab types of its home panel, result, rank list
// and pages, and the main screen's entry. The controller (RankPVPCtrl) lives in the activity framework; the
// opponent draws, rank requests, look pictures and figures are the make-up battles' services, which their
// composition installs.
//
//   RankedBattleComposition ranked({.player = [&] { return services.player(); }});   // after the make-up battles
//
// Its types register once, from the live-ops list's walk (RegisterRankedBattleTypes). Main thread only.

#include <functional>
#include <memory>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::ranked_battle {

// The prefab components of the ranked battle's panels.
void RegisterRankedBattleTypes();

struct RankedBattleCompositionOptions {
    // The live player state; null before it exists.
    std::function<player::PlayerData*()> player = {};
};

class RankedBattleComposition {
public:
    explicit RankedBattleComposition(RankedBattleCompositionOptions options = {});
    ~RankedBattleComposition();
    RankedBattleComposition(const RankedBattleComposition&) = delete;
    RankedBattleComposition& operator=(const RankedBattleComposition&) = delete;

private:
    class Entry;

    RankedBattleCompositionOptions m_options;
    std::unique_ptr<Entry> m_entry;
};

} // namespace orvel::liveops::ranked_battle
