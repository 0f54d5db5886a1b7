/*
 * Gives the ranked panels two small helpers, one that closes a panel on the manager's next
 * matching opening and one that switches a button's input.
 */
#include "liveops/ranked_battle/RankPvpPanelSupport.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"

#include <memory>
#include <string>

namespace orvel::liveops::ranked_battle {

void CloseWhenNextOpens(ui::UIManager& panels, ui::UIBase& panel, std::string_view expected) {
    ui::UIManager* manager = &panels;
    auto id = std::make_shared<platform::ui::ListenerId>(0);
    platform::ObjectRef<ui::UIBase> self = &panel;
    *id = manager->OnOpenUI().AddListener([manager, id, self, name = std::string(expected)](const std::string& opened) {
        // Removed before the name is compared, so a different opening uses the listener up too,
        // and the expected panel opening later no longer closes this one.
        manager->OnOpenUI().RemoveListener(*id);
        if (opened == name) {
            if (ui::UIBase* target = self.Get()) {
                target->Close();
            }
        }
    });
}

// A null object is passed over like one without a button, so a lookup's result can be handed in
// unchecked.
void SetButtonInput(platform::GameObject* object, bool input) {
    if (auto* button = object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr) {
        button->SetInteractable(input);
    }
}

} // namespace orvel::liveops::ranked_battle
