#pragma once
// The home gift icon "UI/UIKxGiftPackIcon", placed in the main screen's gift-pack spot: it offers the level
// trigger pack of the main place when there is one (its picture by `weekendPackNum`, its time left), else the
// open stage of the staged ladder (the envelope, the stage's time left), else it hides. A press opens that
// offer: the trigger gift-pack panel with the pack, or the stage panel; offline, the offline prompt.
//
//   icon->Refresh();        // also on the stage, weekly and trigger-pack events while it exists
//
// The weekly bundle has its own button; its event only refreshes the icon. Main thread only.

#include "ui/framework/UIWidget.h"

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
class UIManager;
} // namespace orvel::ui

namespace orvel::shop::giftpack {

class StageGiftPackCtr;
class WeekGiftPackCtr;

class UIKxGiftPackIcon : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIKxGiftPackIcon";
    static constexpr std::string_view kAddress = "UI/UIKxGiftPackIcon";
    static constexpr std::string_view kEnvelopeSprite = "Main_SpecialGift_Envolpe";

    enum class Offer { None, TriggerPack, StagePack };

    void Refresh();
    void ForceRefresh() { Refresh(); }
    void OnGiftButtonClick();

    Offer Shown() const { return m_Offer; }
    void SetManager(ui::UIManager* manager) { m_Manager = manager; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    int64_t SecondsLeft() const;

    bool m_IsInit = false;
    Offer m_Offer = Offer::None;
    ui::UIManager* m_Manager = nullptr;
    platform::ObjectRef<ui::SpriteLoader> m_giftBoxIcon;
    platform::ObjectRef<platform::ui::Text> m_giftTimer;
    platform::ObjectRef<platform::GameObject> m_Box;
    StageGiftPackCtr* m_Stage = nullptr;
    WeekGiftPackCtr* m_Week = nullptr;
    void* m_Trigger = nullptr;
    platform::Subscription m_StageId;
    platform::Subscription m_WeekId;
    platform::Subscription m_TriggerId;
    int64_t m_ShownSeconds = -1;
};

} // namespace orvel::shop::giftpack
