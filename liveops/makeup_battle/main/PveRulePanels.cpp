/*
 * Runs two small panels that share a pattern: OnOpen calls the base, binds references and buttons
 * once behind m_IsInit, then takes in what this opening needs. The rules page stores its open
 * parameter, which the exit button reads later to decide whether the battle's main panel follows.
 * The reward panel rebuilds its rows from the config table by copying a template object.
 */
#include "liveops/makeup_battle/main/PveRulePanels.h"

#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPve.pb.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

// ===== the rules =====

void UIPveRule::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPveRule>(std::string(kClassName), "UIBase");
}

void UIPveRule::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("exitBtn", [this] {
        // The flag and the manager are read before Close, so the push does not depend on what
        // closing does to this panel.
        const bool showPve = openParam && openParam->showPve;
        ui::UIManager* manager = Manager();
        Close();
        if (showPve && manager != nullptr) {
            manager->Push(UIActivityPVEPanel::kUIName);
        }
    });
}

void UIPveRule::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The battle's entry hands over a bare flag.
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        openParam = *param;
    } else if (const auto* flag = std::any_cast<bool>(&Param())) {
        openParam = OpenParam{.showPve = *flag};
    } else {
        // Any other parameter, or none, clears the value of an earlier opening; otherwise a plain
        // opening could still lead on to the battle.
        openParam.reset();
    }
}

// ===== the final-rank rewards =====

void UIActivityPVERewardPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityPVERewardPanel>(std::string(kClassName), "UIBase");
}

void UIActivityPVERewardPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rankRewardItem = GetUIRef<PVERankRewardItem>("rankRewardItem");
    rankRewardRoot = GetUIRef<platform::GameObject>("rankRewardRoot");
    BindButton("closeBtn", [this] { Close(); });
}

void UIActivityPVERewardPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Rows of the previous opening go first, even when the checks below then end early, so the
    // list cannot hold them twice.
    for (PVERankRewardItem* row : m_Rows) {
        platform::Destroy(row->GetGameObject());
    }
    m_Rows.clear();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PveRankRewards>() : nullptr;
    PVERankRewardItem* templ = rankRewardItem.Get();
    platform::GameObject* root = rankRewardRoot.Get();
    if (table == nullptr || templ == nullptr || root == nullptr) {
        return;
    }
    // The template serves as a source for copies and stays hidden; each copy is switched on by
    // itself.
    templ->GetGameObject()->SetActive(false);
    for (const cfg::PveRankReward& row : table->rewards()) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        auto* item = copy != nullptr ? copy->GetComponent<PVERankRewardItem>() : nullptr;
        // A copy without the row component is skipped and does not enter m_Rows, so Rows() holds
        // no null.
        if (item == nullptr) {
            continue;
        }
        ui::PrefabLoader::PlaceAtOrigin(*copy);
        copy->SetActive(true);
        item->SetData(row);
        m_Rows.push_back(item);
    }
}

} // namespace orvel::liveops::makeup_battle
