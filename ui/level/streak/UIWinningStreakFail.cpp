/*
 * Asks the player whether to keep a winning streak, after a failed level or when quitting one.
 * OnOpen copies the parameter and picks the buttons by where the panel was opened from. The three
 * answers are play on for diamonds, continue, and give up; they share m_Done, so only the first
 * one takes effect per opening. The first two clear the level screen's pending fail-quit command
 * and resume the level, while giving up executes that command.
 */
#include "ui/level/streak/UIWinningStreakFail.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/WinningStreakTables.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/streak/UIStreakRewards.h"
#include "ui/level/streak/WinningStreakServices.h"
#include "ui/level/streak/WinningStreakTalkCtrl.h"

#include <fmt/format.h>

namespace orvel::ui::level {

void UIWinningStreakFail::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWinningStreakFail>("UIWinningStreakFail", "UIBase");
}

void UIWinningStreakFail::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_LiveCount = GetUIRef<platform::ui::Text>("LiveCount");
    m_PieceText = GetUIRef<platform::ui::Text>("PieceText");
    m_HideAddStep = GetUIRef<platform::GameObject>("HideAddStep");
    m_HideTryagain = GetUIRef<platform::GameObject>("HideTryagain");
    m_HideContinue = GetUIRef<platform::GameObject>("HideContinue");
    // The button's game object is kept, because OnOpen shows or hides the whole object.
    if (auto* button = GetUIRef<platform::ui::Button>("PlayOnButton")) {
        m_PlayOnButton = button->GetGameObject();
    }
    if (auto* button = GetUIRef<platform::ui::Button>("ContinueButton")) {
        m_ContinueButton = button->GetGameObject();
    }
    m_TalkCtrl = GetUIRef<WinningStreakTalkCtrl>("TalkCtrl");
    m_Rewards = GetUIRef<UIStreakRewards>("Rewards");
    BindButton("PlayOnButton", [this] { OnPlayOn(); });
    BindButton("ContinueButton", [this] { OnContinue(); });
    BindButton("GiveupButton", [this] { OnGiveup(); });
}

void UIWinningStreakFail::Awake() {
    UIBase::Awake();
    const platform::ObjectRef<UIWinningStreakFail> self(this);
    m_OnClose = WinningStreakServices::Reward().SubscribeClose([self] {
        if (UIWinningStreakFail* panel = self.Get()) {
            platform::log::Info("[UIWinningStreakFail] the streak activity stopped: giving up");
            // The end of the activity counts as giving up and passes the same m_Done check, so it
            // changes nothing once the player has answered.
            panel->OnGiveup();
        }
    });
}

void UIWinningStreakFail::OnDestroy() {
    m_OnClose.Reset();
    UIBase::OnDestroy();
}

void UIWinningStreakFail::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Each opening accepts one answer again, even if the same panel object is reused.
    m_Done = false;
    // The pointer form of any_cast gives null for a missing or differently typed parameter instead
    // of throwing; the panel then works with a default OpenParam.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_Param = param != nullptr ? *param : OpenParam{};
    SetText(m_PieceText, fmt::format("<sprite name=diamond> {} PLAY ON", m_Param.piece));
    // From the fail panel the player can pay to play on; from any other origin the level can
    // simply go on, so Continue takes the place of PlayOn.
    const bool fail = m_Param.from == QuitFrom::FailPanel;
    SetActive(m_HideAddStep, fail);
    SetActive(m_PlayOnButton, fail);
    SetActive(m_HideTryagain, fail);
    SetActive(m_HideContinue, !fail);
    SetActive(m_ContinueButton, !fail);
    const std::optional<WinningStreakStage> current = WinningStreakServices::Reward().GetCurrStreak();
    // Without a stage there is no viewer range and no chat: the count stays as authored, the chat stays empty.
    if (current && current->config != nullptr) {
        SetText(m_LiveCount, fmt::format("{} viewer", schema::config::DrawViewerCount(
                                                          *current->config, WinningStreakServices::Random())));
    }
    if (UIStreakRewards* rewards = m_Rewards.Get()) {
        // The streak row depends on the win count alone and is therefore filled even without a
        // current stage.
        rewards->Show(WinningStreakServices::StreakCount());
    }
    if (WinningStreakTalkCtrl* talk = m_TalkCtrl.Get(); talk != nullptr && current && current->config != nullptr) {
        talk->OnOpen(*current->config);
    }
    platform::log::Info("[UIWinningStreakFail] open from the {} panel: {} diamonds to play on", fail ? "fail" : "quit",
                        m_Param.piece);
    WinningStreakServices::PostSound("VO_UI_Winning_streak_OpenD", GetGameObject());
}

void UIWinningStreakFail::OnClose() {
    WinningStreakServices::PostSound("VO_UI_Winning_streak_Close", GetGameObject());
    UIBase::OnClose();
}

void UIWinningStreakFail::OnPlayOn() {
    player::PlayerData* player = UIServices::Player();
    if (m_Done || player == nullptr) {
        return;
    }
    // With 80 diamonds and a price of 100 the mall is opened and nothing is charged; exactly 100
    // is enough. m_Done stays false on this path, so the player can come back from the mall and
    // press the button again.
    if (player->Diamond() < m_Param.piece) {
        if (const PanelNames* mall = PanelNameTable::Find("UIKxMall"); mall != nullptr && Manager() != nullptr) {
            Manager()->Push(mall->Name, std::any(kMallExtraStep));
        }
        return;
    }
    // Set before anything else happens, so that a second tap, or the activity ending during the
    // close, can neither charge again nor give up the level.
    m_Done = true;
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // Dropped before closing, since the level goes on and the quit action stored for a failure
    // must not run later.
    screen.ClearFailQuitCommand();
    Close();
    screen.Resume();
    // The packs from the open parameter are plain numbers; AddStep takes them as booster ids
    // together with the extra steps.
    std::vector<match3::EPropId> props;
    for (const int32_t pack : m_Param.packs) {
        props.push_back(static_cast<match3::EPropId>(pack));
    }
    screen.AddStep(kAddSteps, props);
    // The price is the one taken from the parameter at opening, the same value that the button
    // shows and the balance was checked against.
    LevelRewards::PayStreakKeep(*player, m_Param.piece);
    WinningStreakServices::PostSound("BGM_Battle_Resume", GetGameObject());
}

void UIWinningStreakFail::OnContinue() {
    if (m_Done) {
        return;
    }
    m_Done = true;
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // Going on costs nothing here: as in OnPlayOn the pending quit is dropped and the level
    // resumed, but without steps, boosters or payment.
    screen.ClearFailQuitCommand();
    Close();
    WinningStreakServices::PostSound("BGM_Battle_Resume", GetGameObject());
    screen.Resume();
}

void UIWinningStreakFail::OnGiveup() {
    if (m_Done) {
        return;
    }
    m_Done = true;
    Close();
    // The one answer that runs the stored fail-quit command rather than clearing it; the level is
    // not resumed.
    LevelPanelServices::LevelScreen().ExecuteFailQuitCommand();
}

} // namespace orvel::ui::level
