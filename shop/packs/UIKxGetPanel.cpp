/*
 * Shows one of four outcomes in a single prefab by switching its parts on and off. OnOpen copies
 * the opening parameter, sets the title and picks the parts by m_Result; for Success it hands over
 * to ShowGifts, which fills the single item or the cells of the row or grid. Each mode sets all
 * six shared parts, so a part shown by an earlier opening does not linger. Both buttons end in
 * Close; OnClose runs the caller's callback, and OnCloseCompleted then informs a loaded level
 * screen.
 */
#include "shop/packs/UIKxGetPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/level/LevelPanelServices.h"

#include <any>

namespace orvel::shop::packs {

using ui::SetActive;

namespace {

constexpr size_t kCentredMax = 3;
constexpr std::string_view kShopTitle = "UI_GetPanel_Title";

} // namespace

void UIKxGetPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGetPanel>("UIKxGetPanel", "UIBase");
}

void UIKxGetPanel::OpenFailed(ui::UIManager* manager, std::string_view table, std::string_view key) {
    platform::log::Info("[Shop] purchase failed: {} {}", table, key);
    if (manager != nullptr) {
        manager->Open(
            kUIName,
            OpenParam{.Result = EResult::Failed, .FailTable = std::string(table), .FailKey = std::string(key)});
    }
}

void UIKxGetPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_failText = GetUIRef<platform::ui::Text>("FailText");
    m_commonTips = GetUIRef<platform::ui::Text>("CommonTips");
    m_giftsRoot = GetUIRef<platform::GameObject>("GiftsRoot");
    m_giftsRootCenter = GetUIRef<platform::GameObject>("GiftsRootCenter");
    m_successText = GetUIRef<platform::GameObject>("SuccessText");
    m_giftsParent = GetUIRef<platform::GameObject>("GiftsParent");
    m_giftsParentCenter = GetUIRef<platform::GameObject>("GiftsParentCenter");
    m_propItem = GetUIRef<ui::UIPropWidet>("PropItem");
    // The buttons post their own sounds.
    m_CloseSound.clear();
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("Surebutton", [this] { OnSurebuttonClick(); });
}

void UIKxGetPanel::OnOpen() {
    UIBase::OnOpen();
    // The pointer form of any_cast gives null instead of throwing when the panel is opened without
    // an OpenParam; the defaults then mean Success with item 0 and count 0. The copy matters
    // because ShowGifts changes it.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_param = param != nullptr ? *param : OpenParam{};
    m_Result = m_param.Result;
    closeCallBack = m_param.closeCallBack;
    platform::GameObject* header = GetUIRef<platform::GameObject>("titleGameObject");
    platform::GameObject* titleObject = header != nullptr ? header->FindChild("title") : nullptr;
    if (auto* title = titleObject != nullptr ? titleObject->GetComponent<platform::ui::Text>() : nullptr) {
        title->SetLocalizedString(
            platform::l10n::LocalizedString("Match3", m_param.TitleKey.empty() ? std::string(kShopTitle) : m_param.TitleKey));
    }
    platform::ObjectRef<platform::GameObject> self(GetGameObject());
    switch (m_Result) {
    case EResult::Success:
        ShowGifts();
        SetActive(m_failText, false);
        SetActive(m_successText, false);
        SetActive(m_commonTips, false);
        shell::SoundSystem::Post("SE_UI_Buy_Diamond", self);
        break;
    case EResult::SuccessWithoutItem:
        SetActive(m_successText, true);
        SetActive(m_propItem, false);
        SetActive(m_failText, false);
        SetActive(m_commonTips, false);
        SetActive(m_giftsRoot, false);
        SetActive(m_giftsRootCenter, false);
        shell::SoundSystem::Post("SE_UI_Panel_Open", self);
        break;
    case EResult::CommonTips:
        SetActive(m_commonTips, true);
        ui::SetText(m_commonTips, m_param.commonTips);
        SetActive(m_successText, false);
        SetActive(m_failText, false);
        SetActive(m_propItem, false);
        SetActive(m_giftsRoot, false);
        SetActive(m_giftsRootCenter, false);
        break;
    case EResult::Failed:
        SetActive(m_failText, true);
        SetActive(m_propItem, false);
        SetActive(m_giftsRoot, false);
        SetActive(m_giftsRootCenter, false);
        SetActive(m_successText, false);
        SetActive(m_commonTips, false);
        if (platform::ui::Text* text = m_failText.Get()) {
            // An empty key blanks the text, so no message from an earlier failure shows.
            if (m_param.FailKey.empty()) {
                text->SetText("");
            } else {
                text->SetLocalizedString(platform::l10n::LocalizedString(m_param.FailTable, m_param.FailKey));
            }
        }
        shell::SoundSystem::Post("SE_UI_Buy_Fail", self);
        break;
    }
}

void UIKxGetPanel::ShowGifts() {
    std::optional<std::vector<RecordCurrentPacks>>& packs = m_param.Packs;
    // A list of one is folded into Id and Count and the list dropped, so the code below sees a
    // single item: {11, 120} becomes Id 11, Count 120.
    if (packs && packs->size() == 1) {
        m_param.Id = packs->front().Id;
        m_param.Count = packs->front().Num;
        packs.reset();
    }
    SetActive(m_propItem, !packs);
    // The size is taken before entries with a count of 0 or less are skipped: four entries with
    // one of them 0 still use the grid, with three cells filled.
    SetActive(m_giftsRoot, packs && packs->size() > kCentredMax);
    SetActive(m_giftsRootCenter, packs && packs->size() <= kCentredMax);
    ui::UIPropWidet* templ = m_propItem.Get();
    if (!packs) {
        if (templ != nullptr) {
            templ->RefreshUI(m_param.Id, std::to_string(m_param.Count), {});
        }
        return;
    }
    platform::GameObject* parent = packs->size() <= kCentredMax ? m_giftsParentCenter.Get() : m_giftsParent.Get();
    if (parent == nullptr || templ == nullptr) {
        return;
    }
    for (const RecordCurrentPacks& pack : *packs) {
        if (pack.Num <= 0) {
            continue;
        }
        platform::GameObject* cell = nullptr;
        for (size_t i = 0; i < parent->GetChildCount() && cell == nullptr; ++i) {
            platform::GameObject* child = parent->GetChild(i);
            // Hidden cells are reused before a new one is made. One just filled is active, so the
            // next entry cannot take it again.
            if (!child->IsActiveSelf() && child->GetComponent<ui::UIPropWidet>() != nullptr) {
                cell = child;
            }
        }
        if (cell == nullptr) {
            cell = platform::ui::Instantiate(*templ->GetGameObject(), parent);
        }
        if (cell == nullptr) {
            continue;
        }
        cell->SetActive(true);
        // A reused cell may sit anywhere among the children; moving each filled cell to the end
        // keeps them in list order.
        cell->SetAsLastSibling();
        // The component is there in both cases: a reused child was checked for it, and a new one
        // is a copy of the template that carries it.
        cell->GetComponent<ui::UIPropWidet>()->RefreshUI(pack.Id, std::to_string(pack.Num), {});
    }
}

std::vector<ui::UIPropWidet*> UIKxGetPanel::Cells() const {
    std::vector<ui::UIPropWidet*> cells;
    for (platform::GameObject* parent : {m_giftsParentCenter.Get(), m_giftsParent.Get()}) {
        for (size_t i = 0; parent != nullptr && i < parent->GetChildCount(); ++i) {
            platform::GameObject* child = parent->GetChild(i);
            if (auto* cell = child->GetComponent<ui::UIPropWidet>(); cell != nullptr && child->IsActiveSelf()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

void UIKxGetPanel::OnCloseButtonClick() {
    shell::SoundSystem::Post("SE_UI_Panel_Close");
    Close();
}

void UIKxGetPanel::OnSurebuttonClick() {
    // Only a failure gets the plain button sound; the other three results share the success sound.
    shell::SoundSystem::Post(m_Result == EResult::Failed ? "SE_UI_Button" : "SE_UI_Buy_Success");
    Close();
}

void UIKxGetPanel::OnClose() {
    if (closeCallBack) {
        // Its own copy: the callback may open this panel again.
        const std::function<void()> callback = std::move(closeCallBack);
        // A moved-from std::function has an unspecified value, so it is cleared by hand. This must
        // come before the call, since a callback that reopens the panel may set closeCallBack anew
        // in OnOpen, and clearing it later would lose that one.
        closeCallBack = nullptr;
        callback();
    }
    UIBase::OnClose();
}

void UIKxGetPanel::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    // Asked only after the base step has finished; kUIName tells the level screen which panel was
    // closed.
    ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen();
    if (level.IsLoaded()) {
        level.ExecuteSuccessQuitCommand(kUIName);
    }
}

} // namespace orvel::shop::packs
