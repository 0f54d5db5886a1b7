/*
 * Ties one panel's closing to the next opening that the panel manager reports, through a listener
 * that serves a single event.
 */
#include "liveops/ranked_battle/RankPvpHandOver.h"

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"

#include <memory>
#include <string>

namespace orvel::liveops::ranked_battle {

void CloseWhenNextOpens(ui::UIManager& panels, ui::UIBase& panel, std::string_view expected) {
    ui::UIManager* manager = &panels;
    // The id is known only after AddListener returns, so the lambda shares a cell that is filled
    // then and read when an opening arrives.
    auto id = std::make_shared<platform::ui::ListenerId>(0);
    platform::ObjectRef<ui::UIBase> self = &panel;
    *id = manager->OnOpenUI().AddListener([manager, id, self, name = std::string(expected)](const std::string& opened) {
        manager->OnOpenUI().RemoveListener(*id);
        if (opened == name) {
            if (ui::UIBase* target = self.Get()) {
                target->Close();
            }
        }
    });
}

} // namespace orvel::liveops::ranked_battle
