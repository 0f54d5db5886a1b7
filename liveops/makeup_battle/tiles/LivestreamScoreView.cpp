/*
 * Writes a pair of speeds into two optional labels, the current one first.
 */
#include "liveops/makeup_battle/tiles/LivestreamScoreView.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

void LivestreamScoreView::RegisterType() {
    platform::ui::ComponentRegistry::Register<LivestreamScoreView>(std::string(kClassName))
        .Field("fromSpeedText", &LivestreamScoreView::fromSpeedText)
        .Field("toSpeedText", &LivestreamScoreView::toSpeedText);
}

void LivestreamScoreView::SetScoreView(std::pair<int32_t, int32_t> speeds) {
    if (platform::ui::Text* from = fromSpeedText.Get()) {
        // The plus sign is fixed text, so values are expected to be zero or more: {10, 25} reads
        // "+10%" and "+25%", and zero reads "+0%".
        from->SetText(fmt::format("+{}%", speeds.first));
    }
    if (platform::ui::Text* to = toSpeedText.Get()) {
        to->SetText(fmt::format("+{}%", speeds.second));
    }
}

} // namespace orvel::liveops::makeup_battle
