/*
 * Shows a cloud and a local save side by side, lets the player pick one, and completes an
 * awaitable bool once the confirmation word is typed and confirmed. OnOpen keeps the parameter and
 * starts FetchData without awaiting it; that reads both saves from the installed source and hands
 * them to Show. The pick buttons record a side and switch page, and only OnConfirmButtonClick
 * gives the answer. The source sits in a context slot, not in the panel, so SetSource has to come
 * before an opening that loads real saves.
 */
#include "ui/save_choice/UIDataSelect.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "ui/framework/blur/BlurImage.h"

#include <exception>

namespace orvel::ui::save_choice {

using ::Orvel::Match3::Config::PBKxPlayer;
using platform::ui::Text;

namespace {

// ContextSlot is selected by type, so a struct of its own keeps this pointer apart from other
// slots.
struct DataSelectSeam {
    IDataSelectSource* source = nullptr;
};
// Returns a reference into the slot, so that SetSource can assign through it and FetchData can
// read it.
IDataSelectSource*& Source() {
    return platform::ContextSlot<DataSelectSeam>().source;
}

PBKxPlayer SamplePlayer(int32_t level, int32_t diamond, int32_t star, const char* name) {
    PBKxPlayer player;
    player.set_level(level);
    player.set_diamond(diamond);
    player.set_star(star);
    player.set_user_name(name);
    return player;
}

void SetNumber(const platform::ObjectRef<Text>& text, int64_t value) {
    if (Text* target = text.Get()) {
        target->SetText(platform::l10n::Format("{0}", value));
    }
}

void SetColor(const platform::ObjectRef<Text>& text, platform::ui::Color color) {
    if (Text* target = text.Get()) {
        target->SetColor(color);
    }
}

} // namespace

void UIDataSelect::RegisterType() {
    // The field strings are the names under which the prefab's values reach these members, so they
    // have to match the prefab data.
    platform::ui::ComponentRegistry::Register<UIDataSelect>("UIDataSelect", "UIBase")
        .Field("normalColor", &UIDataSelect::normalColor)
        .Field("diffColor", &UIDataSelect::diffColor)
        .Field("activeSprite", &UIDataSelect::activeSprite)
        .Field("inactiveSprite", &UIDataSelect::inactiveSprite);
}

void UIDataSelect::SetSource(IDataSelectSource* source) {
    Source() = source;
}

// Folds only ASCII a to z, so 'k' (107) becomes 107 - 97 + 65 = 75, 'K'. The length must match
// exactly: "ok" and "Ok" pass, "OK" followed by a space does not.
bool UIDataSelect::IsConfirmWord(std::string_view content) {
    if (content.size() != kConfirmWord.size()) {
        return false;
    }
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i] >= 'a' && content[i] <= 'z' ? static_cast<char>(content[i] - 'a' + 'A') : content[i];
        if (c != kConfirmWord[i]) {
            return false;
        }
    }
    return true;
}

// OnOpen puts a new completion source in place, so a task belongs to the opening in which it was
// taken. Take it after the open has finished, as SaveChoicePanel does.
platform::Task<bool> UIDataSelect::UseClientTask() {
    if (!m_UseClientSource) {
        m_UseClientSource.emplace();
    }
    return m_UseClientSource->GetTask();
}

void UIDataSelect::InitUIRefs() {
    // Keeps a second call from repeating the lookups and the button bindings.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // A page may be listed in the prefab as an object or as one of its components, so both are
    // tried. A miss is logged and gives an empty reference, which the users of the pages check
    // for.
    const auto object = [this](std::string_view name) {
        platform::GameObject* found = GetUIRef<platform::GameObject>(name);
        if (found == nullptr) {
            if (platform::Component* component = GetUIRef<platform::Component>(name)) {
                found = component->GetGameObject();
            }
        }
        if (found == nullptr) {
            platform::log::Error("[UIDataSelect] the prefab lists no \"{}\"", name);
        }
        return platform::ObjectRef<platform::GameObject>(found);
    };
    SelectPanel = object("SelectPanel");
    ConfirmPanel = object("ConfirmPanel");
    CloudDataName = GetUIRef<Text>("CloudDataName");
    LocalDataName = GetUIRef<Text>("LocalDataName");
    CloudSelect = GetUIRef<platform::ui::Button>("CloudSelect");
    LocalSelect = GetUIRef<platform::ui::Button>("LocalSelect");
    Input = GetUIRef<platform::ui::InputField>("Input");
    CancelButton = GetUIRef<platform::ui::Button>("CancelButton");
    ConfirmButton = GetUIRef<platform::ui::Button>("ConfirmButton");
    cloudLevel = GetUIRef<Text>("cloudLevel");
    cloudDiamond = GetUIRef<Text>("cloudDiamond");
    cloudMoney = GetUIRef<Text>("cloudMoney");
    localLevel = GetUIRef<Text>("localLevel");
    localDiamond = GetUIRef<Text>("localDiamond");
    localMoney = GetUIRef<Text>("localMoney");
    BindButton("CloudSelect", [this] { OnCloudSelectClick(); });
    BindButton("LocalSelect", [this] { OnLocalSelectClick(); });
    BindButton("CancelButton", [this] { OnCancelButtonClick(); });
    BindButton("ConfirmButton", [this] { OnConfirmButtonClick(); });
}

void UIDataSelect::OnOpen() {
    UIBase::OnOpen();
    // Lets LateUpdate log the positions again for this opening.
    m_reportedPage = 0;
    if (platform::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetSortingLayerName("UI");
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(200);
    }
    // The pointer form of any_cast gives null instead of throwing, so an empty parameter and one
    // of another type both lead to the sample pair.
    const auto* param = std::any_cast<OpenParam>(&Param());
    _param = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    if (_param) {
        // The load can outlast this call and even the panel, so it gets an object reference and
        // its own copy of the parameter.
        FetchData(platform::ObjectRef<UIDataSelect>(this), *_param);
    } else {
        // The development entry (`--open UI_DataSelect`): a sample pair, nobody asked.
        Show(SamplePlayer(58, 1200, 35, "Mira"), SamplePlayer(41, 1200, 12, "Mira"));
    }
    if (platform::ui::InputField* input = Input.Get()) {
        // Drops the subscription of an earlier opening, so that one edit does not run OnInput
        // twice.
        m_inputSubscription.Reset();
        m_inputSubscription = input->OnValueChanged().Subscribe([this](const std::string& text) { OnInput(text); });
        // Sets the confirm button from the text already in the field, without waiting for a first
        // edit.
        OnInput(input->GetText());
    }
    // A completed source cannot take a second answer, so each opening starts with a fresh one;
    // otherwise a reopened panel would hand out the previous choice.
    m_UseClientSource.emplace();
}

// Static, with the panel held through a reference that is resolved again after each wait, because
// the panel may be destroyed meanwhile. The source pointer is used across the waits, so the source
// must stay alive until the load ends.
platform::Task<void> UIDataSelect::FetchData(platform::ObjectRef<UIDataSelect> self, OpenParam param) {
    IDataSelectSource* source = Source();
    if (source == nullptr) {
        platform::log::Error("[UIDataSelect] no save source: the saves are not shown");
        co_return;
    }
    try {
        if (param.UserID.empty()) {
            Orvel::PBRRespUserId resp = co_await source->GetUserId(param.Account, param.UserAccount);
            UIDataSelect* panel = self.Get();
            if (panel == nullptr) {
                co_return;
            }
            // The id is copied out before the response is moved into the panel. It also goes into
            // the stored parameter, so param() gives the resolved id.
            param.UserID = resp.user_id();
            panel->_respUserId = std::move(resp);
            if (panel->_param) {
                panel->_param->UserID = param.UserID;
            }
        }
        const PBKxPlayer cloud = co_await source->GetCloudPlayer(param.UserID);
        UIDataSelect* panel = self.Get();
        if (panel == nullptr) {
            co_return;
        }
        const std::optional<PBKxPlayer> local = source->GetLocalPlayer();
        if (!local) {
            // Thrown to reach the catch below, which logs this case together with failed server
            // lookups. Nobody awaits this task, so an error has to be reported here.
            throw std::runtime_error("no save on this device");
        }
        panel->Show(cloud, *local);
    } catch (const std::exception& e) {
        platform::log::Error("[UIDataSelect] cannot show the saves: {}", e.what());
    }
}

void UIDataSelect::Show(const PBKxPlayer& cloud, const PBKxPlayer& local) {
    SetNumber(cloudLevel, cloud.level());
    SetNumber(cloudDiamond, cloud.diamond());
    // The money texts show the star count.
    SetNumber(cloudMoney, cloud.star());
    SetNumber(localLevel, local.level());
    SetNumber(localDiamond, local.diamond());
    SetNumber(localMoney, local.star());
    // Pairs the two texts of each value with whether the values match. In the sample pair, levels
    // 58 and 41 and stars 35 and 12 differ, while the 1200 diamonds and the name are equal.
    const struct {
        const platform::ObjectRef<Text>& cloud;
        const platform::ObjectRef<Text>& local;
        bool same;
    } pairs[] = {
        {cloudLevel, localLevel, cloud.level() == local.level()},
        {cloudDiamond, localDiamond, cloud.diamond() == local.diamond()},
        {cloudMoney, localMoney, cloud.star() == local.star()},
        {CloudDataName, LocalDataName, cloud.user_name() == local.user_name()},
    };
    // The cloud copy's name comes from the server.
    platform::ui::SetPlainName(LocalDataName, local.user_name());
    platform::ui::SetPlainName(CloudDataName, cloud.user_name());
    // Both sides of a pair get the same colour, so neither save is marked as the better one. Equal
    // pairs are coloured too, which clears a difference shown earlier.
    for (const auto& pair : pairs) {
        SetColor(pair.cloud, pair.same ? normalColor : diffColor);
        SetColor(pair.local, pair.same ? normalColor : diffColor);
    }
}

void UIDataSelect::ActiveBlurBg(bool active) {
    if (auto* blur = GetGameObject()->GetComponentInChildren<orvel::ui::BlurImage>(true)) {
        blur->SetEnabled(active);
    }
}

void UIDataSelect::OnInput(const std::string& content) {
    const bool confirmed = IsConfirmWord(content);
    if (platform::ui::Button* button = ConfirmButton.Get()) {
        button->SetInteractable(confirmed);
        // The sprite changes only when the button's target graphic is an Image; for another kind
        // only the interactable state changes.
        if (auto* image = dynamic_cast<platform::ui::Image*>(button->GetTargetGraphic())) {
            image->SetSprite(confirmed ? activeSprite : inactiveSprite);
        }
    }
}

void UIDataSelect::LateUpdate() {
    UIBase::LateUpdate();
    if (GetUIState() != EUIState::Opened) {
        return;
    }
    // Generic because the references differ in type. A missing or hidden control is logged as "off
    // screen".
    const auto at = [](const auto& ref) {
        const auto* found = ref.Get();
        return found != nullptr && found->GetGameObject()->IsActiveInHierarchy()
                   ? platform::ui::WindowPosition(*found->GetGameObject())
                   : std::string("off screen");
    };
    const platform::GameObject* select = SelectPanel.Get();
    const platform::GameObject* confirm = ConfirmPanel.Get();
    // Remembers the last page logged, so a page is reported once per switch and not every frame:
    // pick, confirm and back gives 1, 2, 1 and three log lines.
    if (select != nullptr && select->IsActiveInHierarchy() && m_reportedPage != 1) {
        m_reportedPage = 1;
        platform::log::Info("[UI] save choice shown, cloud {}, local {}", at(CloudSelect), at(LocalSelect));
    } else if (confirm != nullptr && confirm->IsActiveInHierarchy() && m_reportedPage != 2) {
        m_reportedPage = 2;
        platform::log::Info("[UI] save choice confirm page, input {}, confirm {}", at(Input), at(ConfirmButton));
    }
}

// Switches both pages together so that one shows at a time: true for the pick, false for the
// confirmation.
void UIDataSelect::ShowPage(bool select) {
    if (platform::GameObject* page = SelectPanel.Get()) {
        page->SetActive(select);
    }
    if (platform::GameObject* page = ConfirmPanel.Get()) {
        page->SetActive(!select);
    }
}

void UIDataSelect::OnCloudSelectClick() {
    // Only remembers the side; no answer is given until the word is confirmed, and a later pick
    // overwrites it.
    _dataSource = DataSource::Cloud;
    ShowPage(false);
}

void UIDataSelect::OnLocalSelectClick() {
    _dataSource = DataSource::Local;
    ShowPage(false);
}

void UIDataSelect::OnCancelButtonClick() {
    // The typed word stays in the field, so after another pick the confirm button is still enabled
    // if it was before.
    ShowPage(true);
}

void UIDataSelect::OnConfirmButtonClick() {
    const platform::ui::InputField* input = Input.Get();
    // The word is checked again here, so a call that does not come through the enabled button
    // cannot give an answer.
    if (input == nullptr || !IsConfirmWord(input->GetText())) {
        return;
    }
    if (m_UseClientSource) {
        // Picking Local gives true, Cloud false. The answer is set before Close, so it does not
        // depend on what closing does to the panel.
        m_UseClientSource->TrySetResult(_dataSource == DataSource::Local);
    }
    Close();
}

} // namespace orvel::ui::save_choice
