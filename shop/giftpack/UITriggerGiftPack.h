#pragma once
// The trigger gift-pack panel "UI_Trigger_GiftBag", pushed by the home gift icon with the level trigger pack
// on offer, or by the main screen's pop-up queue with its id: the pack's own panel asset ("UI/" + its `panel`) is
// loaded under "giftPackRoot" and runs the pack's view and purchase; bought or failed, this panel closes. Opening with
// a pack marks its pop-up as shown
// (`mainPopedT`, saved without upload) and drops it from the pop-up queue, so the same pack does not pop up
// again.
//
//   manager.Push("UI_Trigger_GiftBag", std::any(pack));     // ui::level::Match3BaseGiftPack*
//   manager.Push("UI_Trigger_GiftBag", std::any(packId));   // the pop-up queue: the pack's id
//
// Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"

#include <string_view>

namespace orvel::ui::level {
class Match3BaseGiftPack;
}

namespace orvel::shop::giftpack {

class UITriggerGiftPack : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UITriggerGiftPack";

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void TryUnRegisterPop();

    ui::level::Match3BaseGiftPack* GiftPackData() const { return giftPackData; }
    bool HasPackView() const { return m_PackView.Get() != nullptr; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    ui::level::Match3BaseGiftPack* giftPackData = nullptr;
    platform::ObjectRef<platform::GameObject> m_Root;
    platform::ObjectRef<platform::GameObject> m_PackView;
};

} // namespace orvel::shop::giftpack
