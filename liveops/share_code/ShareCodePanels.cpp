/*
 * Runs the share code screens: an entry panel leads either to the player's own code and stage
 * rewards or to the entry of a friend's code, and a roll panel generates and confirms a code. The
 * panels take the share state from ShareActivityControler and texts and tables from the UI
 * services, and each copes with any of them being absent. Requests answer through callbacks, and a
 * panel that must react to one captures an object reference, so a reply that arrives after it is
 * gone is dropped. After a confirmed code the share panel is closed and pushed again to reread the
 * player data.
 */
#include "liveops/share_code/ShareCodePanels.h"

#include "liveops/share_code/ShareActivityControler.h"
#include "liveops/share_code/ShareCodeState.h"
#include "meta/makeup/looks/CaptureTool.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShareFriendTables.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::share_code {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// How long the entry panel ignores its two entry buttons after a press.
constexpr double kEnterBlockSeconds = 1.5;

ShareCodeState* Share() {
    return ShareActivityControler::Source();
}

// Null when the config manager is absent, so callers test the result before reading the table.
template <class T> const T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

// Works on a fresh copy of the localized entry each time, so the placeholder is there again when
// the value changes.
void SetVariable(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key, std::string_view name,
                 std::string value) {
    // The entries name their variables ("{code}", "{num}"): filled here from the localized entry.
    std::string line = ui::Match3Text(key);
    ORVEL_GCC12_STRING_COPY_BEGIN
    const std::string slot = "{" + std::string(name) + "}";
    ORVEL_WARNINGS_END
    for (size_t at = line.find(slot); at != std::string::npos; at = line.find(slot, at + value.size())) {
        // The search goes on behind the inserted value, so a value that contains the placeholder
        // itself cannot loop forever. With "{num}/{num}" and "3", the first pass gives "3/{num}",
        // the search resumes at 1 and the second gives "3/3".
        line.replace(at, slot.size(), value);
    }
    ui::SetText(text, line);
}

} // namespace

// The row widget's members are registered as named fields, while the panels look their parts up by
// name in InitUIRefs. Renaming either has to match the prefab.
void RegisterShareCodePanelTypes() {
    platform::ui::ComponentRegistry::Register<UIShareFriendActivityWidget>(
        std::string(UIShareFriendActivityWidget::kClassName))
        .Field("icon", &UIShareFriendActivityWidget::icon)
        .Field("desc", &UIShareFriendActivityWidget::desc)
        .Field("count", &UIShareFriendActivityWidget::count)
        .Field("countRoot", &UIShareFriendActivityWidget::countRoot)
        .Field("alreadyGeted", &UIShareFriendActivityWidget::alreadyGeted)
        .Field("canRecv", &UIShareFriendActivityWidget::canRecv)
        .Field("clickBtn", &UIShareFriendActivityWidget::clickBtn);
    platform::ui::ComponentRegistry::Register<UIShareFriendActivityEnterPanel>(
        std::string(UIShareFriendActivityEnterPanel::kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIShareFriendActivityPanel>(
        std::string(UIShareFriendActivityPanel::kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIShareFriendActivityRollPanel>(
        std::string(UIShareFriendActivityRollPanel::kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIShareFriendActivityInputCodePanel>(
        std::string(UIShareFriendActivityInputCodePanel::kClassName), "UIBase");
}

// ===== a stage row =====

void UIShareFriendActivityWidget::Awake() {
    if (platform::ui::Button* button = clickBtn.Get()) {
        button->OnClick().AddListener([this] {
            // The status is read at the press, not when the listener is added, so one listener
            // serves the row through all its states. Rows that are locked or already claimed
            // ignore the press.
            if (status == ShareFriendRewardStatus::canRecv && ReqRewardCallBack) {
                ReqRewardCallBack(stageConfig.stage_id());
            }
        });
    }
}

void UIShareFriendActivityWidget::SetData(const cfg::PBShareFriendConfigStage& stage, int32_t curNum,
                                          uint32_t rewardStatus, std::function<void(int32_t stageId)> onClaim) {
    // The row keeps its own copy of the stage, because the click listener reads the stage id long
    // after this call.
    stageConfig = stage;
    ReqRewardCallBack = std::move(onClaim);
    const auto* gifts = Table<cfg::PBShareFriendGifts>();
    const auto gift =
        gifts != nullptr ? gifts->giftconfigs().find(stage.gifts()) : decltype(gifts->giftconfigs().end()){};
    // The null test comes first for a reason: without a gift table `gift` is an empty iterator
    // that must not be compared with anything.
    const bool hasGift = gifts != nullptr && gift != gifts->giftconfigs().end();
    // A gift with its own icon stands for the whole bundle and hides the count. Otherwise the
    // first item of the gift supplies both icon and count; any further items are not shown in the
    // row.
    if (hasGift && !gift->second.icon().empty()) {
        ui::SetActive(countRoot, false);
        if (ui::SpriteLoader* loader = icon.Get()) {
            loader->Load("Item/" + gift->second.icon());
        }
    } else if (hasGift && !gift->second.items().empty()) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(gift->second.items(0)) : nullptr;
        if (item != nullptr) {
            if (ui::SpriteLoader* loader = icon.Get()) {
                loader->Load("Item/" + item->icon());
            }
        }
        ui::SetActive(countRoot, true);
        // A gift that lists an item but no numbers shows 0.
        ui::SetText(count, std::to_string(gift->second.nums().empty() ? 0 : gift->second.nums(0)));
    }
    ui::SetText(desc, std::to_string(stage.active_times()));
    // The activation count is tested before the claim bit. For a stage that needs 5, a count of 4
    // is locked whatever the bit says; a count of 5 is claimable with bit 0 and claimed with bit
    // 1.
    status = curNum < stage.active_times() ? ShareFriendRewardStatus::cantRecv
             : rewardStatus != 0           ? ShareFriendRewardStatus::recved
                                           : ShareFriendRewardStatus::canRecv;
    ShowStatus();
}

// Marks the row claimed without reading the player data again. Besides the look, this stops the
// click listener from sending a second claim.
void UIShareFriendActivityWidget::RefreshRecvStatus() {
    status = ShareFriendRewardStatus::recved;
    ShowStatus();
}

// A stage not yet reached shows neither the claimed mark nor the claim marker.
void UIShareFriendActivityWidget::ShowStatus() {
    ui::SetActive(alreadyGeted, status == ShareFriendRewardStatus::recved);
    ui::SetActive(canRecv, status == ShareFriendRewardStatus::canRecv);
}

// ===== the entry panel =====

void UIShareFriendActivityEnterPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_redPoint = GetUIRef<platform::GameObject>("redPoint");
    // Both entry buttons share the `opening` flag, so pressing one also blocks the other for the
    // wait.
    BindButton("shareBtn", [this] {
        if (!opening) {
            StartRoutine(OpenEnterTypePanel(false));
        }
    });
    BindButton("exchangeBtn", [this] {
        if (!opening) {
            StartRoutine(OpenEnterTypePanel(true));
        }
    });
    BindButton("backBtn", [this] { Close(); });
}

void UIShareFriendActivityEnterPanel::OnOpen() {
    UIBase::OnOpen();
    // Subscribed from open to close only. The call below sets the dot at once, since the event
    // reports just the changes that follow.
    m_listener =
        ShareActivityControler::OnUpdateShareFriendActivityAction.Subscribe([this] { OnUpdateShareFriendActivity(); });
    OnUpdateShareFriendActivity();
}

void UIShareFriendActivityEnterPanel::OnClose() {
    m_listener.Reset();
    UIBase::OnClose();
}

void UIShareFriendActivityEnterPanel::OnUpdateShareFriendActivity() {
    player::PlayerData* player = ui::UIServices::Player();
    ui::SetActive(m_redPoint, player != nullptr && player->ShareActShowRed());
}

platform::Routine UIShareFriendActivityEnterPanel::OpenEnterTypePanel(bool exchange) {
    // Set before the first wait, so a second press meanwhile is refused.
    opening = true;
    ui::UIManager* manager = Manager();
    if (exchange) {
        if (manager != nullptr) {
            // Entering a friend's code needs no fresh share data, so this panel opens at once,
            // while the share panel waits for a successful update.
            manager->Push(UIShareFriendActivityInputCodePanel::kUIName);
        }
    } else if (ShareCodeState* share = Share(); share != nullptr && !share->PromptIfOffline()) {
        // The reply may come after this panel went: the share panel still opens.
        share->UpdateActivityData([manager](bool ok) {
            // The callback holds the manager and not the panel. On a failed update nothing opens.
            if (ok && manager != nullptr) {
                manager->Push(UIShareFriendActivityPanel::kUIName);
            }
        });
    }
    // The wait does not depend on the reply: the buttons work again after 1.5 s, whether the
    // request has been answered, has failed or was not sent because the player is offline.
    co_await platform::Seconds{kEnterBlockSeconds};
    opening = false;
}

// ===== the share panel =====

void UIShareFriendActivityPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_item = GetUIRef<UIShareFriendActivityWidget>("item");
    m_current = GetUIRef<platform::ui::Text>("current");
    m_code = GetUIRef<platform::ui::Text>("code");
    m_slider = GetUIRef<platform::ui::Slider>("slider");
    m_shareBtn = GetUIRef<platform::ui::Button>("shareBtn");
    m_generateBtn = GetUIRef<platform::ui::Button>("generateBtn");
    m_tipsRoot = GetUIRef<platform::GameObject>("tipsRoot");
    BindButton("closeBtn", [this] { Close(); });
    // The copy and share handlers read `activityToken` when pressed, so they use the code stored
    // by OnOpen, although they are bound before it is read.
    BindButton("copyBtn", [this] {
        if (ShareCodeState* share = Share()) {
            share->CopyCode(activityToken);
        }
    });
    BindButton("generateBtn", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Push(UIShareFriendActivityRollPanel::kUIName);
        }
    });
    // The task is dropped on purpose: the share reports its own failures and nothing here waits
    // for it.
    BindButton("shareBtn", [this] { (void)SharePicToFacebook(activityToken); });
}

void UIShareFriendActivityPanel::OnOpen() {
    UIBase::OnOpen();
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return;
    }
    curActiveTimes = player->ShareActivityData().activetimes();
    activityToken = player->ShareActivityData().token();
    // The token decides the layout: with a code the tips and the share button show, without one
    // the generate button does.
    const bool hasCode = !activityToken.empty();
    ui::SetActive(m_tipsRoot, hasCode);
    ui::SetActive(m_shareBtn, hasCode);
    ui::SetActive(m_generateBtn, !hasCode);
    if (hasCode) {
        SetVariable(m_code, "MyGenerateCode", "code", activityToken);
    }
    const auto* stages = Table<cfg::PBShareFriendConfigStages>();
    UIShareFriendActivityWidget* templ = m_item.Get();
    if (stages != nullptr && templ != nullptr) {
        // Claim bits follow the order of the table, not the stage ids, and start at bit 1. With
        // rewards data 6 (binary 110) the first two entries are claimed and the third, bit 3, is
        // not.
        int bit = 1;
        for (const auto& entry : stages->stageconfigs()) {
            const uint32_t claimed = (player->RewardsData() >> (bit % 32)) & 1u;
            // Advanced before the row is made, so a row that cannot be created does not shift the
            // bits of those after it.
            ++bit;
            platform::GameObject* copy =
                platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
            auto* row = copy != nullptr ? copy->GetComponent<UIShareFriendActivityWidget>() : nullptr;
            if (row == nullptr) {
                continue;
            }
            copy->SetActive(true);
            copy->SetName("stage_" + std::to_string(entry.key()));
            row->SetData(entry.value(), curActiveTimes, claimed, [this](int32_t stageId) { OnGetRewardReq(stageId); });
            // StageStatus and the claim reply find a row through this map, by stage id.
            activityWidgets[entry.key()] = row;
        }
        // Hidden after the copying; the copies are switched on individually above, so they do not
        // depend on the template's state.
        templ->GetGameObject()->SetActive(false);
        if (platform::ui::Slider* slider = m_slider.Get()) {
            slider->SetValueWithoutNotify(schema::config::ShareFriendProgress(*stages, curActiveTimes));
        }
    }
    SetVariable(m_current, "activity_friendshare_share_activeDescription", "num", std::to_string(curActiveTimes));
}

void UIShareFriendActivityPanel::OnClose() {
    // Once the map is empty, a claim reply that arrives after closing finds no row to repaint.
    activityWidgets.clear();
    UIBase::OnClose();
}

// The code is taken by value because the coroutine can outlive the call; a reference to the
// panel's token could dangle. After the wait nothing of the panel is used, and the tip goes
// through the level services.
platform::Task<void> UIShareFriendActivityPanel::SharePicToFacebook(std::string code) {
    if (code.empty()) {
        co_return;
    }
    platform::Task<sdk::ShareResult> share;
    // The first block covers taking the picture and starting the share, the second the wait for
    // its result. An exception in either is logged and ends the share without a tip.
    try {
        std::shared_ptr<platform::render::Texture2D> picture = CaptureTexture(code);
        if (picture == nullptr) {
            platform::log::Error("[ShareFriend] no code picture to share");
            co_return;
        }
        share = sdk::SDK::ShareImageAsync(sdk::ESDKType::Facebook, code, *picture);
    } catch (const std::exception& error) {
        platform::log::Error("[ShareFriend] the share failed: {}", error.what());
        co_return;
    }
    bool failed = false;
    try {
        // A share that finishes with an error text is an ordinary failure, and it alone leads to
        // the tip below.
        failed = !(co_await share).Error.empty();
    } catch (const std::exception& error) {
        platform::log::Error("[ShareFriend] the share failed: {}", error.what());
        co_return; // a share call that broke ends without a message
    }
    if (failed) {
        if (ui::UIManager* panels = ui::level::LevelServices::Panels()) {
            panels->ShowTip(ui::Match3Text("ui_share_Fail_msg"));
        }
    }
}

std::shared_ptr<platform::render::Texture2D> UIShareFriendActivityPanel::CaptureTexture(std::string_view code) {
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    platform::ui::UISystem* system = platform::ui::UISystem::Current();
    // Without the capture rig or a UI system there is no picture; SharePicToFacebook logs the null
    // and stops.
    if (rig == nullptr || system == nullptr) {
        return nullptr;
    }
    // The 800 x 800 square at the middle of the screen, with the code as the rig's text.
    const platform::ui::Vector2 screen = system->GetScreenSize();
    // Half the screen less half the square, in whole pixels: a width of 1920 gives 960 - 400 =
    // 560, an odd width of 1081 gives 540 - 400 = 140.
    const float x = static_cast<float>(static_cast<int>(screen.x) / 2 - 400);
    const float y = static_cast<float>(static_cast<int>(screen.y) / 2 - 400);
    return rig->CaptureScreen({x, y, 800.0f, 800.0f}, code);
}

float UIShareFriendActivityPanel::SliderValue() const {
    const platform::ui::Slider* slider = m_slider.Get();
    return slider != nullptr ? slider->GetValue() : 0.0f;
}

ShareFriendRewardStatus UIShareFriendActivityPanel::StageStatus(int32_t stageId) const {
    const auto it = activityWidgets.find(stageId);
    const UIShareFriendActivityWidget* row = it != activityWidgets.end() ? it->second.Get() : nullptr;
    // A stage without a row, or whose row is gone, reads as not claimable.
    return row != nullptr ? row->Status() : ShareFriendRewardStatus::cantRecv;
}

void UIShareFriendActivityPanel::OnGetRewardReq(int32_t stageId) {
    ShareCodeState* share = Share();
    if (share == nullptr) {
        return;
    }
    // The reply may come after the panel is gone, so the callback holds an object reference and
    // tests it instead of capturing `this`.
    platform::ObjectRef<UIShareFriendActivityPanel> self = this;
    share->TakeStageReward(stageId, [self, stageId](bool ok) {
        UIShareFriendActivityPanel* panel = self.Get();
        if (!ok || panel == nullptr) {
            return;
        }
        // The row is looked up again when the reply comes, as the panel may have closed and
        // cleared its map meanwhile. A refused claim leaves the row claimable.
        const auto it = panel->activityWidgets.find(stageId);
        if (it != panel->activityWidgets.end() && it->second.Get() != nullptr) {
            it->second.Get()->RefreshRecvStatus();
        }
    });
}

// ===== the code roll =====

void UIShareFriendActivityRollPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_codeContent = GetUIRef<platform::ui::Text>("codeContent");
    m_sureBtn = GetUIRef<platform::ui::Button>("sureBtn");
    m_tipsRoot = GetUIRef<platform::GameObject>("tipsRoot");
    BindButton("closeBtn", [this] { Close(); });
    BindButton("again", [this] { OnagainClick(); });
    BindButton("sureBtn", [this] { OnsureBtnClick(); });
    BindButton("copyBtn", [this] {
        if (ShareCodeState* share = Share()) {
            share->CopyCode(resultCode);
        }
    });
}

void UIShareFriendActivityRollPanel::OnOpen() {
    UIBase::OnOpen();
    rolling = false;
    // The confirm button stays hidden until a roll has ended, so a newly opened panel offers
    // nothing to confirm.
    ui::SetActive(m_sureBtn, false);
    ui::SetActive(m_tipsRoot, false);
}

void UIShareFriendActivityRollPanel::OnagainClick() {
    // A press during the roll gives a tip and sends no request, so the code being revealed is not
    // replaced halfway.
    if (rolling) {
        if (ui::UIManager* manager = Manager()) {
            manager->ShowTip(ui::Match3Text("Rolling"));
        }
        return;
    }
    ShareCodeState* share = Share();
    if (share == nullptr) {
        return;
    }
    platform::ObjectRef<UIShareFriendActivityRollPanel> self = this;
    share->GenerateCode([self](std::string words) {
        if (UIShareFriendActivityRollPanel* panel = self.Get()) {
            panel->hasResult = true;
            panel->OnCodeGenerate(std::move(words));
        }
    });
}

void UIShareFriendActivityRollPanel::OnCodeGenerate(std::string words) {
    // Stored before `words` is moved into the routine; in the other order the copy and confirm
    // buttons would get a moved-from string.
    resultCode = words;
    StartRoutine(OnRollRandomCode(std::move(words)));
}

// Reveals the code in timed steps: the text changes after 1.5 + 1.0 = 2.5 s, and the tips and the
// confirm button follow 0.1 s later. The routine holds its own copy of the text across the waits.
platform::Routine UIShareFriendActivityRollPanel::OnRollRandomCode(std::string words) {
    rolling = true;
    // Hides what an earlier roll left visible, so the old code cannot be confirmed while the new
    // one is pending.
    ui::SetActive(m_sureBtn, false);
    ui::SetActive(m_tipsRoot, false);
    co_await platform::Seconds{1.5};
    co_await platform::Seconds{1.0};
    SetVariable(m_codeContent, "GenerateCode", "code", words);
    co_await platform::Seconds{0.1};
    ui::SetActive(m_tipsRoot, true);
    ui::SetActive(m_sureBtn, true);
    // Cleared last: until then both the next roll and the confirmation are refused.
    rolling = false;
}

void UIShareFriendActivityRollPanel::OnsureBtnClick() {
    ShareCodeState* share = Share();
    // Confirming needs a finished roll with a non-empty code; the test repeats here what the
    // hidden button already suggests.
    if (!hasResult || rolling || resultCode.empty() || share == nullptr) {
        return;
    }
    platform::ObjectRef<UIShareFriendActivityRollPanel> self = this;
    share->ConfirmCode(resultCode, [self](bool ok) {
        UIShareFriendActivityRollPanel* panel = self.Get();
        if (!ok || panel == nullptr) {
            return;
        }
        // The manager is fetched before Close, so nothing is asked of the panel once it is closed.
        ui::UIManager* manager = panel->Manager();
        panel->Close();
        if (manager != nullptr) {
            // The share panel below shows the confirmed code.
            if (ui::UIBase* share = manager->GetPanel(UIShareFriendActivityPanel::kUIName)) {
                // An open share panel read the token in OnOpen and does not follow later changes,
                // so it is closed and a new opening reads the confirmed code.
                share->Close();
            }
            manager->Push(UIShareFriendActivityPanel::kUIName);
        }
    });
}

// ===== the friend's code entry =====

void UIShareFriendActivityInputCodePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_times = GetUIRef<platform::ui::Text>("times");
    m_inputContent = GetUIRef<platform::ui::InputField>("inputContent");
    m_infoRoot = GetUIRef<platform::GameObject>("infoRoot");
    BindButton("closeBtn", [this] { Close(); });
    BindButton("confirmBtn", [this] { OnconfirmBtnClick(); });
}

void UIShareFriendActivityInputCodePanel::OnOpen() {
    UIBase::OnOpen();
    const auto* settings = Table<cfg::PBShareFriendConfigs>();
    player::PlayerData* player = ui::UIServices::Player();
    // The uses so far are the number of activated ids in the player data; without a player that is
    // 0.
    const int32_t used = player != nullptr ? static_cast<int32_t>(player->ShareActivityActiveIds().size()) : 0;
    // Without the settings table a default panel state decides whether the info block shows.
    const auto state =
        settings != nullptr ? schema::config::ShareInputPanel(*settings, used) : schema::config::ShareInputPanelState{};
    ui::SetActive(m_infoRoot, state.showInfo);
    ShowTimes();
}

void UIShareFriendActivityInputCodePanel::ShowTimes() {
    const auto* settings = Table<cfg::PBShareFriendConfigs>();
    player::PlayerData* player = ui::UIServices::Player();
    const int32_t used = player != nullptr ? static_cast<int32_t>(player->ShareActivityActiveIds().size()) : 0;
    // A missing table or a missing setting gives a limit of 0, so the line still has a number to
    // show.
    const int32_t limit =
        settings != nullptr ? schema::config::ShareFriendSetting(*settings, "active_times").value_or(0) : 0;
    std::string line = ui::Match3Text("activity_friendshare_active_activeTimes");
    for (const auto& [slot, value] : {std::pair{std::string("{cur}"), used}, std::pair{std::string("{all}"), limit}}) {
        if (const size_t at = line.find(slot); at != std::string::npos) {
            // Each placeholder is filled once, at its first occurrence, and an entry that lacks
            // one is left alone. With 1 use of 3, "{cur}/{all}" becomes "1/3".
            line.replace(at, slot.size(), std::to_string(value));
        }
    }
    ui::SetText(m_times, line);
}

void UIShareFriendActivityInputCodePanel::OnconfirmBtnClick() {
    ShareCodeState* share = Share();
    platform::ui::InputField* field = m_inputContent.Get();
    if (share == nullptr || field == nullptr) {
        return;
    }
    platform::ObjectRef<UIShareFriendActivityInputCodePanel> self = this;
    // The field's text is passed on as typed; there is no check for an empty code at this point.
    share->ActivateFriendCode(field->GetText(), [self](bool ok) {
        UIShareFriendActivityInputCodePanel* panel = self.Get();
        // On a failure the typed text stays in the field, so it can be corrected and sent again.
        if (!ok || panel == nullptr) {
            return;
        }
        if (platform::ui::InputField* input = panel->m_inputContent.Get()) {
            input->SetText("");
        }
        // Counts the activated ids afresh, so the line follows whatever the player data holds when
        // the reply is handled.
        panel->ShowTimes();
    });
}

} // namespace orvel::liveops::share_code
