#pragma once
// One stage row of the accumulated-purchase panel: the progress text, the stage's reward icons, and the go
// (to the mall), claim or finished mark by the stage's state.
//
//   row->SetData(2);            // stage 2 of the running event
//   row->OnClaimClick();        // marks and grants it in one save, then the reward pop-up
//
// The row reads the controller of the player state (UIServices). Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include "PBExhaustedChargeContent.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class UIManager;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::shop::accumulate {

namespace cfg = ::Orvel::Match3::Config;
class AccumulateChargeControler;

class AccumulateChargeRewardItem : public ui::UIWidget {
public:
    // The progress's first variable: the stage's points once reached, else the score in red bold.
    static std::string ProgressValue(int32_t score, int32_t point);

    void SetData(int index);
    void RefreshStatus();
    void OnGoClick();
    void OnClaimClick();
    // The panel manager the row's pushes go to.
    void SetManager(ui::UIManager* manager) { m_manager = manager; }

    int itemindex() const { return m_itemindex; }
    const cfg::PBExhaustedChargeContent* chargeConfig() const { return m_chargeConfig; }
    bool GoShown() const;
    bool ClaimShown() const;
    bool FinishedShown() const;
    std::string ValueText() const;
    // The reward icons on show, in order.
    std::vector<ui::UIPropWidet*> Icons() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int m_itemindex = -1;
    const cfg::PBExhaustedChargeContent* m_chargeConfig = nullptr;
    ui::UIManager* m_manager = nullptr;
    platform::ObjectRef<platform::ui::Text> m_valueText;
    platform::ObjectRef<platform::GameObject> m_goButton;
    platform::ObjectRef<platform::GameObject> m_claimButton;
    platform::ObjectRef<platform::GameObject> m_finished;
    platform::ObjectRef<ui::UIPropWidet> m_itemData;
    std::vector<platform::ObjectRef<ui::UIPropWidet>> m_icons;
};

} // namespace orvel::shop::accumulate
