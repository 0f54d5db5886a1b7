// The manager's notices: toasts, server errors, the offline notice and resumed purchases.

#include "ui/framework/UIManager.h"

#include "PBKxPay.pb.h"
#include "common_error_code.pb.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/RichText.h"
#include "schema/config/ServerErrorTable.h"
#include "schema/config/ShopTables.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/prompts/UIOfflinePanel.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// The string table that Localize and the toasts in this file look their keys up in.
constexpr std::string_view kStringTable = "Match3";

} // namespace

// Replaces the whole set of hooks at once. A hook may be left empty: the code below tests each one
// before calling it and has a fallback, or skips the step.
void UIManager::Init(UINoticeServices services) {
    m_Notices = std::move(services);
}

// Tries three sources in turn: the injected hook, the current UI system's string table, then the
// key itself. FindEntry is asked before GetString so that a missing entry ends in the key as
// visible text; the same happens when there is no UI system or no localization yet.
std::string UIManager::Localize(std::string_view key) const {
    if (m_Notices.localize) {
        return m_Notices.localize(key);
    }
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry(kStringTable, key) != nullptr) {
        return localization->GetString(kStringTable, key);
    }
    return std::string(key);
}

// --- toasts ---

void UIManager::ShowTip(const platform::l10n::LocalizedString& stringReference) {
    ShowTipParam(stringReference);
}

// The any holds a std::string here but a LocalizedString from the other overload, so whatever
// reads the toast's parameter has to handle both types.
void UIManager::ShowTip(std::string text) {
    ShowTipParam(std::move(text));
}

// Reuses a toast from m_ShowTipUIs when one is still alive and otherwise loads a new instance
// asynchronously. Both paths end in the same steps: activate, put on top, StartPanel with the
// parameter.
void UIManager::ShowTipParam(std::any param) {
    const std::string name(kShowTipName);
    while (!m_ShowTipUIs.empty()) {
        // The entry leaves the list before it is tested, so dead references are dropped and the
        // loop is sure to end. The parameter is moved from only on the pass that returns, so it is
        // still intact for the load below when every entry was dead.
        UIBase* toast = m_ShowTipUIs.back().Get();
        m_ShowTipUIs.pop_back();
        if (toast == nullptr) {
            continue; // destroyed with its scene
        }
        toast->GetGameObject()->SetActive(true);
        PutToastOnTop(*toast->GetGameObject());
        StartPanel(*toast->GetGameObject(), toast, name, toast->Handle(), {std::move(param), {}});
        return;
    }
    if (!IsPanelAsset(kShowTipName, "show")) {
        return;
    }
    Handle handle = m_Services.catalog->InstantiateAsync(std::string(kAssetFolder) + name, GetUIRoot(kShowTipName));
    // The load may finish after the manager is gone, so the callback captures the shared m_Alive
    // cell and not `this`, and gives up when the cell holds null. The lambda is not mutable, which
    // is why its parameter is copied, not moved, into StartPanel.
    handle.OnCompleted([alive = m_Alive, name, handle, param = std::move(param)] {
        UIManager* self = *alive;
        if (self == nullptr) {
            return;
        }
        // Null covers two cases: the load failed, or it succeeded but the instance no longer
        // exists. Either way the handle is released here, because no panel is started to take it
        // over.
        platform::GameObject* instance =
            handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
        if (instance == nullptr) {
            platform::log::Error("[UIManager] cannot show a toast: {}", handle.Error());
            self->ReleaseInstance(handle);
            return;
        }
        instance->SetActive(true);
        PutToastOnTop(*instance);
        self->StartPanel(*instance, instance->GetComponent<UIBase>(), name, handle, {param, {}});
    });
}

void UIManager::ShowErrCode(int errcode) {
    // Without a provider the lookup gets a null table. A code for which ErrorToastKey gives no key
    // shows nothing.
    const cfg::ServerError* table = m_Notices.serverErrors ? m_Notices.serverErrors() : nullptr;
    if (std::optional<std::string> key = schema::config::ErrorToastKey(table, errcode)) {
        ShowTip(platform::l10n::LocalizedString(std::string(kStringTable), *key));
    }
}

// --- server errors ---

void UIManager::OnGameResponseError(int code, const std::string& msg) {
    // One error prompt at a time; one still loading counts, so errors of one frame push only one.
    if (Get<CommonPromptPanel>() != nullptr || IsLoading<CommonPromptPanel>()) {
        return;
    }
    const cfg::ServerError* table = m_Notices.serverErrors ? m_Notices.serverErrors() : nullptr;
    // The server's text is shown as it came: the prompt's label reads rich text, so its tags are escaped.
    const schema::config::ServerErrorResponse response =
        schema::config::ServerErrorResponseFor(table, code, platform::ui::EscapeRichText(msg));
    using Kind = schema::config::ServerErrorResponse::Kind;
    using Button = schema::config::ServerErrorResponse::Button;
    // Nothing and Toast are finished inside the switch; only Prompt goes on to build a button
    // callback below.
    switch (response.kind) {
    case Kind::Nothing:
        return;
    case Kind::Toast:
        ShowTip(platform::l10n::LocalizedString(std::string(kStringTable), response.textKey));
        return;
    case Kind::Prompt:
        break;
    }
    std::function<void()> callback;
    if (response.button == Button::RestartGame) {
        // The hook is copied into the callback, so the button does not need the manager to exist.
        // The service is fetched when the button is pressed, not when the prompt is built.
        callback = [restart = m_Notices.restartGame] {
            if (restart) {
                restart();
            } else {
                UIServices::GameRestart().RestartGame();
            }
        };
    } else if (response.button == Button::CloseAllPanels) {
        // The prompt's callback can run after the manager has been destroyed, so it goes through
        // m_Alive as the toast load does.
        callback = [alive = m_Alive] {
            if (UIManager* self = *alive) {
                self->CloseAll();
            }
        };
    }
    // A text key wins over the response's own content, which is passed on without a lookup. Any
    // button other than the two above leaves the callback empty.
    PushPrompt(Localize(response.titleKey), response.textKey.empty() ? response.content : Localize(response.textKey),
               std::move(callback));
}

// The callback may be empty, as for the login message in PromptOffline.
void UIManager::PushPrompt(std::string title, std::string content, std::function<void()> callback) {
    Push<CommonPromptPanel>(CommonPromptPanel::OpenParam{
        .Title = std::move(title), .Content = std::move(content), .callback = std::move(callback)});
}

// --- offline ---

void UIManager::PromptOffline(bool showNetwork, bool push) {
    // Being online ends the call: a missing token gives the login message, a present one gives
    // nothing. Both arguments matter only when the network is unreachable.
    if (Requests().IsReachable()) {
        if (!Requests().HasUserToken()) {
            PushPrompt(Localize("UI_Login_failed"), Localize("Error_Loginfailed"), {});
        }
        return;
    }
    // Keeps a second offline panel off the stack when several requests fail in a row, whichever
    // way this one would be shown.
    if (UIStackContains<UIOfflinePanel>()) {
        return;
    }
    UIOfflinePanel::OpenParam param{.showNetWork = showNetwork};
    if (push) {
        Push<UIOfflinePanel>(param);
    } else {
        Open<UIOfflinePanel>(param);
    }
}

// Unlike PromptOffline, this does not ask whether the network is reachable; the caller has already
// decided that.
void UIManager::OpenOffline(bool showNetwork) {
    if (!UIStackContains<UIOfflinePanel>()) {
        Open<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = showNetwork});
    }
}

// --- resumed purchases ---

std::vector<std::pair<int32_t, int32_t>> UIManager::ResumedOrderRewards(const std::vector<cfg::PBKxPay>& pays) {
    std::vector<std::pair<int32_t, int32_t>> rewards;
    // Merges by item id and keeps the order of first appearance: adding (7, 2), (9, 1), (7, 3)
    // gives (7, 5), (9, 1). The linear search suits the short lists expected from nine slots a
    // purchase.
    const auto add = [&](int32_t id, int32_t count) {
        auto it = std::find_if(rewards.begin(), rewards.end(), [&](const auto& r) { return r.first == id; });
        if (it == rewards.end()) {
            rewards.emplace_back(id, count);
        } else {
            it->second += count;
        }
    };
    for (const cfg::PBKxPay& pay : pays) {
        // Diamonds have their own field but are listed under kDiamondItemId, so a slot with that
        // same id adds to them: 100 diamonds plus a slot of 20 show as 120.
        if (pay.diamond() > 0) {
            add(kDiamondItemId, pay.diamond());
        }
        // Every slot the purchase granted, the ninth included; empty slots show nothing.
        for (int slot = 1; slot <= 9; ++slot) {
            const schema::config::ItemCount item = schema::config::PaySlot(pay, slot);
            if (item.itemId != 0) {
                add(item.itemId, item.count);
            }
        }
    }
    return rewards;
}

void UIManager::OnResumeOrder(const std::vector<cfg::PBKxPay>& pays) {
    // The slot machine purchase is skipped only when it is the sole order; together with others it
    // is listed like them. Testing the size first also keeps front() off an empty list.
    if (pays.size() == 1 && pays.front().id() == schema::config::pay_ids::kSlotMachine) {
        return;
    }
    if (m_Notices.setRewardAutoSync) {
        m_Notices.setRewardAutoSync(false);
    }
    std::vector<std::pair<int32_t, int32_t>> rewards = ResumedOrderRewards(pays);
    // Only one branch of the conditional runs, so the list is moved once. Without the hook the
    // pop-up receives the plain vector of id and count pairs.
    std::any param =
        m_Notices.makeRewardParam ? m_Notices.makeRewardParam(std::move(rewards)) : std::any(std::move(rewards));
    const PanelNames* names = PanelNameTable::Find(kRewardPopClass);
    if (names == nullptr || names->Name.empty()) {
        platform::log::Error("[UIManager] no reward pop-up to show the resumed purchases");
        return;
    }
    Push(names->Name, std::move(param));
}

void UIManager::PanelManagerPort::PushMall(int32_t paymentSource) {
    // The panel is found by class name in the table and pushed by its registered name, so this
    // code needs no mall header. Without makeMallParam the parameter is the bare int32_t.
    const PanelNames* names = PanelNameTable::Find("UIKxMall");
    if (names == nullptr || names->Name.empty()) {
        platform::log::Error("[UIManager] no mall panel to push");
        return;
    }
    const UINoticeServices& notices = m_manager.m_Notices;
    m_manager.Push(names->Name, notices.makeMallParam ? notices.makeMallParam(paymentSource) : std::any(paymentSource));
}

} // namespace orvel::ui
