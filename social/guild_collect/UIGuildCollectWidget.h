#pragma once
// The main screen's guild collect icon (UIKxMain's `GuildCollectIcon`): it folds in and out with the event's
// open state, queues the main panel as a reward pop-up while rewards wait, and opens the main panel (the
// info panel for a player without a guild) when pressed; offline it shows the offline prompt instead.
// Children bound from its prefab: "IconButton", "PointNumText" (not written) and "expandableWidget" (the
// main screen's expand animation member).
//
//   object->AddComponent<UIGuildCollectWidget>();   // or "UIGuildCollectWidget" in a prefab
//   UIGuildCollectWidget::AttachTo(holder);           // the main screen's entry, by the event's composition
//
// It listens to the main screen's guild collect entry (MainScreenFeatures::guildCollect) from its creation
// to its destruction. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <utility>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class ExpandableUIWidget;
}
namespace orvel::meta::main_screen {
class IOpenFeature;
}

namespace orvel::social::guild_collect {

class UIGuildCollectWidget : public ui::UIWidget {
public:
    static void RegisterType();

    UIGuildCollectWidget() = default;
    explicit UIGuildCollectWidget(platform::ui::UIRefList refs) { m_UIRefs = std::move(refs); }
    // Adds the widget to the main screen's entry holder unless it has one; its press is the holder's own
    // button (or an "IconButton" child's). Null when there is neither.
    static UIGuildCollectWidget* AttachTo(platform::GameObject& holder);

    void OnChanged(bool isOpen);
    void OnIconButtonClick();
    // Queues the main panel as the event's reward pop-up when rewards wait; true when it did.
    bool CheckReward();

protected:
    void Awake() override;
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> PointNumText;
    platform::ObjectRef<ui::ExpandableUIWidget> expandableWidget;
    meta::main_screen::IOpenFeature* m_feature = nullptr;
    platform::Subscription m_listener;
};

} // namespace orvel::social::guild_collect
