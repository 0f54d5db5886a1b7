#pragma once
// The console's match props tab: one row per level booster (HRocket, VRocket, Bomb, Rainbow, Hammer, Dart,
// Bowling, Refresh) showing and setting the player's count of it, and "清空限时道具", which empties every
// timed holding of the boosters' kinds. A booster's id is its item id. Counts change through
// PlayerData::SetProp, which refuses negative values and does not save (the next save of any other
// operation takes the change along).
//
//   controller.Register("消除道具", std::make_shared<UICheatMatchPropContent>());

#include "debug/content/UICheatBaseContent.h"
#include "debug/pages/CheatPlayerModels.h"
#include "match3/engine/core/util/Enums.h"

#include <array>
#include <string>

namespace orvel::debug {

class UICheatMatchPropContent : public UICheatBaseContent {
public:
    // The rows, in order: Refresh (6) comes after Bowling (8).
    static constexpr std::array<match3::EPropId, 8> kProps = {
        match3::EPropId::HRocket, match3::EPropId::VRocket, match3::EPropId::Bomb,    match3::EPropId::Rainbow,
        match3::EPropId::Hammer,  match3::EPropId::Dart,    match3::EPropId::Bowling, match3::EPropId::Refresh};

    explicit UICheatMatchPropContent(CheatPlayerSources sources = CheatPlayerSources::FromUIServices());

    // The name of the booster's EPropId value ("HRocket").
    static std::string PropName(match3::EPropId prop);
    // For each booster in row order: sets to 0 every held item of the booster's type and sub-type whose own
    // validTime is 1 or more, and saves with upload when that booster cleared one. Returns the saves made.
    static int ClearTimedProps(player::PlayerData& player, shell::ConfigManager& configs);

protected:
    void OnInit() override;

private:
    CheatPlayerSources m_Sources;
};

} // namespace orvel::debug
