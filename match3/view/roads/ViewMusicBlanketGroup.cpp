/*
 * Shows a whole chain of chips as one view spawned for the last chip, and passes each destroyed
 * cell on to that view's blanket. OnInit spawns the view and gives it the path from PathOf;
 * OnDestroy ignores which cell it was and just shortens the blanket by one.
 */
#include "match3/view/roads/ViewMusicBlanketGroup.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/roads/ViewMusicBlanketConfig.h"
#include "match3/view/spawn/ViewSpawner.h"

namespace orvel::match3::view {

std::vector<int2> ViewMusicBlanketGroup::PathOf(const std::vector<ChipInfo>& chipInfos) {
    std::vector<int2> path;
    if (chipInfos.empty()) {
        return path;
    }
    const int2 origin = chipInfos.back().Pos;
    path.reserve(chipInfos.size());
    // Chips at (1,1), (2,1), (3,1) give (0,0), (-1,0), (-2,0).
    for (size_t i = chipInfos.size(); i-- > 0;) {
        path.push_back(chipInfos[i].Pos - origin);
    }
    return path;
}

void ViewMusicBlanketGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    if (chipInfos.empty()) {
        return;
    }
    m_View = SpawnMember(chipInfos.back(), nullptr);
    if (ViewMusicBlanketConfig* blanket = Blanket()) {
        blanket->Init(PathOf(chipInfos));
    }
}

// Null when the handle holds no view or its config is of another type, so callers test the result.
ViewMusicBlanketConfig* ViewMusicBlanketGroup::Blanket() const {
    return m_View.IsVaild() ? dynamic_cast<ViewMusicBlanketConfig*>(m_View.ViewChip()->GetViewConfig()) : nullptr;
}

bool ViewMusicBlanketGroup::OnDestroy(int32_t) {
    ViewMusicBlanketConfig* blanket = Blanket();
    if (blanket == nullptr || blanket->IsCompleted()) {
        return false;
    }
    blanket->DoDestroy();
    return true;
}

} // namespace orvel::match3::view
