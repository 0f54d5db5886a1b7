/*
 * Carries one share from the tap to the reward. The tap draws a picture, stores the new mask and
 * starts an SDK task, whose continuation leads to OnShared. m_Sharing is raised at the tap and
 * lowered by either outcome or by the next opening. The mask lives in the preferences, so the
 * picture cycle does not depend on this panel object.
 */
#include "ui/level/lives/UILifeFacebookPanel.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/seams/LevelServices.h"

#include <fmt/format.h>

#include <random>
#include <vector>

namespace orvel::ui::level {

namespace {

// A type of its own, so the context slot is asked for by this seam and not by the bare
// std::function type.
struct UILifeFacebookPanelInstalledPickSeam {
    UILifeFacebookPanel::Pick value;
};
UILifeFacebookPanel::Pick& InstalledPick() {
    return platform::ContextSlot<UILifeFacebookPanelInstalledPickSeam>().value;
}

// The engine is seeded once, on the first call. The count must be at least 1, or the range's upper
// bound would fall below 0; ChoosePicture refills an empty list before it draws.
int DefaultPick(int count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

} // namespace

void UILifeFacebookPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILifeFacebookPanel>("UILifeFacebookPanel", "UIBase");
}

void UILifeFacebookPanel::SetPick(Pick pick) {
    InstalledPick() = std::move(pick);
}

// Mask 5 (bits 0 and 2) leaves picture 1 as the one candidate and stores 7. The next call finds
// none free, clears the mask and draws from all three; picture 2 then stores 4.
int UILifeFacebookPanel::ChoosePicture(int32_t mask, const Pick& pick, int32_t& newMask) {
    const int count = static_cast<int>(kPictures.size());
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i) {
        if ((mask & (1 << i)) == 0) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        mask = 0;
        for (int i = 0; i < count; ++i) {
            candidates.push_back(i);
        }
    }
    const int drawn =
        pick ? pick(static_cast<int>(candidates.size())) : DefaultPick(static_cast<int>(candidates.size()));
    // The draw is a position among the candidates, not a picture number: mask 1 leaves {1, 2}, so
    // draw 0 means picture 1. The clamp keeps an installed pick in range; a 5 here becomes
    // position 1.
    const int chosen = candidates[static_cast<size_t>(std::clamp(drawn, 0, static_cast<int>(candidates.size()) - 1))];
    newMask = mask | (1 << chosen);
    return chosen;
}

void UILifeFacebookPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (auto* share = GetUIRef<platform::ui::Button>("ShareButton")) {
        m_ShareButton = platform::ObjectRef<platform::GameObject>(share->GetGameObject());
    }
    m_ShareText = GetUIRef<platform::ui::Text>("ShareText");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
}

void UILifeFacebookPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Sharing = false;
    player::PlayerData* player = UIServices::Player();
    const int32_t shared = player != nullptr ? player->GetHasShareTimes() : 0;
    SetActive(m_ShareButton, shared < kSharesPerWindow);
    // One share so far shows "2/3"; the max keeps a count above the limit from showing a negative
    // number.
    SetText(m_ShareText, fmt::format("{}/{}", std::max(0, kSharesPerWindow - shared), kSharesPerWindow));
}

void UILifeFacebookPanel::OnCloseButtonClick() {
    Close();
}

void UILifeFacebookPanel::OnShareButtonClick() {
    if (m_Sharing) {
        return;
    }
    m_Sharing = true;
    platform::prefs::Preferences* prefs = LevelServices::Prefs();
    const int32_t mask = prefs != nullptr ? prefs->GetInt(kMaskKey, 0) : 0;
    int32_t newMask = 0;
    const int picture = ChoosePicture(mask, InstalledPick(), newMask);
    if (prefs != nullptr) {
        // Stored before the outcome is known, so a failed share uses up its picture for this cycle
        // too.
        prefs->SetInt(kMaskKey, newMask);
    }
    // The panel may be gone when the share ends. The continuation therefore holds a reference that
    // can come back null, not a bare this.
    const platform::ObjectRef<UILifeFacebookPanel> self(this);
    try {
        const platform::Task<sdk::ShareResult> share =
            sdk::SDK::ShareImageAsync(sdk::ESDKType::Facebook, std::string(kPictures[static_cast<size_t>(picture)]));
        share.ContinueWith([share, self] {
            bool success = false;
            if (share.IsFaulted()) {
                platform::log::Error("[UILifeFacebookPanel] the share failed");
            } else {
                // A task that did not fault can still report a failure through its error text.
                success = share.Result().Error.empty();
            }
            if (UILifeFacebookPanel* panel = self.Get()) {
                panel->OnShared(success);
            }
        });
    } catch (const std::exception& e) {
        platform::log::Error("[UILifeFacebookPanel] the share failed: {}", e.what());
        // An exception thrown while starting the share skips the continuation, so the flag is
        // lowered and the tip shown from here.
        OnShared(false);
    }
}

void UILifeFacebookPanel::OnShared(bool success) {
    m_Sharing = false;
    player::PlayerData* player = UIServices::Player();
    // A missing player is treated like a failed share, as there is nobody to grant to; the panel
    // stays open for another try.
    if (!success || player == nullptr) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->ShowTip(Match3Text("UI_Share_Fail"));
        }
        return;
    }
    LevelRewards::GrantShareLife(*player);
    Close();
}

} // namespace orvel::ui::level
