/*
 * Turns a move difference into its signed text and a row of marks, where a worse difference lights
 * more marks.
 */
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

void PVPScoreViewWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<PVPScoreViewWidget>(std::string(kClassName))
        .ObjectRefs("scores", &PVPScoreViewWidget::scores)
        .Field("scoreText", &PVPScoreViewWidget::scoreText);
}

// The bands meet without gaps: 5 gives 1, 4 and 0 give 2, -1 and -5 give 3, -6 gives 4.
int PVPScoreViewWidget::BattleScore(int32_t step) {
    if (step >= 5) {
        return 1;
    }
    if (step >= 0) {
        return 2;
    }
    return step >= -5 ? 3 : 4;
}

std::string PVPScoreViewWidget::StepText(int32_t step) {
    return step >= 0 ? fmt::format("+{}", step) : fmt::format("{}", step);
}

void PVPScoreViewWidget::SetScoreView(int32_t step) {
    if (platform::ui::Text* text = scoreText.Get()) {
        text->SetText(StepText(step));
    }
    // Recounted from zero on each call, so it holds the marks really switched on.
    m_shown = 0;
    const int marks = BattleScore(step);
    for (size_t i = 0; i < scores.size(); ++i) {
        auto* mark = dynamic_cast<platform::GameObject*>(scores[i].Get());
        // An empty slot is skipped but keeps its index: at -6 with one slot empty, three marks
        // show.
        if (mark == nullptr) {
            continue;
        }
        const bool shown = static_cast<int>(i) < marks;
        mark->SetActive(shown);
        m_shown += shown ? 1 : 0;
    }
}

} // namespace orvel::liveops::makeup_battle
