#pragma once
// The suit picker: the complete suits the player owns, each with what it is worth where the picker was
// opened (the battle score against the opponent, or the live-stream speed against the current look), and
// the set button that stores the chosen suit's pieces as that place's look.
//
//   ui.Open("UISuitSelectPanel", SuitSelectPanel::OpenParam{.SourceType = SuitSelectPanel::SourceType::Pve,
//                                                           .PvpScoreData = {myScore, opponentScore}});
//   const auto id = SuitSelectPanel::OnUpdateSuit.Add([&] { RefreshLook(); });   // after every set press
//
// Suits are ordered with the day's theme first; the worn mark shows on the suit that is the saved look.
// Registered in prefabs as "SuitSelectPanel" (`suitItem`: the tile template). Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"
#include "player/Event.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::liveops::makeup_battle {

class ActivityPveMakeUpItem;

class SuitSelectPanel : public ui::UIBase {
public:
    enum class SourceType { None = 0, Pve = 1, Pvp = 2, Live = 3, SuitGame = 4 };
    struct OpenParam {
        SuitSelectPanel::SourceType SourceType = SuitSelectPanel::SourceType::None;
        // (own score, the opponent's score).
        std::pair<int32_t, int32_t> PvpScoreData{};
        // The live room's current look.
        std::vector<int32_t> LivestreamScoreData;
    };
    static constexpr std::string_view kClassName = "SuitSelectPanel";
    static constexpr int32_t kSuitSubType = 17;
    static constexpr int kSortingOrder = 10;
    static void RegisterType();

    inline static player::Event<> OnUpdateSuit;

    void OnClickSet();

    // --- state ---
    const std::vector<ActivityPveMakeUpItem*>& Tiles() const { return _pveItemCache; }
    ActivityPveMakeUpItem* Selected() const { return _curSuitItem.Get(); }

    platform::ObjectRef<ActivityPveMakeUpItem> suitItem;

protected:
    void OnOpen() override;

private:
    void ShowSuits();
    void ShowTheme();
    void OnSelectSuit(ActivityPveMakeUpItem& tile);

    std::map<int32_t, std::vector<const ::Orvel::Match3::Config::PBItem*>> _pbItemConfig;
    std::vector<ActivityPveMakeUpItem*> _pveItemCache;
    platform::ObjectRef<ActivityPveMakeUpItem> _curSuitItem;
    OpenParam _openParam;
};

} // namespace orvel::liveops::makeup_battle
