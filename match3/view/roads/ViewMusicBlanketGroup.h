#pragma once
// The road cells of a music road: one chip view (the carpet) for the whole group, placed on the group's
// last cell and registered under that chip's key. The carpet is drawn from the last cell back to the first,
// so it shrinks from the first cell's end as road cells are destroyed.

#include "match3/view/views/ViewChipGroup.h"

namespace orvel::match3::view {

class ViewMusicBlanketConfig;

class ViewMusicBlanketGroup : public ViewChipPathGroup {
public:
    using ViewChipPathGroup::ViewChipPathGroup;

    void OnInit(const std::vector<ChipInfo>& chipInfos) override;
    // True (the destroy sound plays) while the carpet still has cells to lose.
    bool OnDestroy(int32_t key) override;

    ViewMusicBlanketConfig* Blanket() const;
    // Each cell relative to the last one, from the last chip back to the first.
    static std::vector<int2> PathOf(const std::vector<ChipInfo>& chipInfos);

private:
    ViewChipHandle m_View;
};

} // namespace orvel::match3::view
