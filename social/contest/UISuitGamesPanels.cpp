/*
 * Runs the contest's home screen and the small panels around it: each opening reads the controller
 * and the saved flags afresh and writes them into widgets found by name. Buttons that need the
 * server first pass OfflineStops; the vote buttons then go through LookUpPartners, whose reply
 * becomes the open argument of a vote panel. The saved flags decide which one-time notices still
 * show, and code that changes one saves right after. A guild-mate vote pressed without a guild can
 * span two openings: a file-level flag remembers it, and OnOpen must turn it into autoOpenClub
 * before StartThemeTips reads that.
 */
#include "social/contest/UISuitGamesPanels.h"

#include "liveops/activity/ActivitySeams.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/player/SaveTime.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/SuitGamesRankData.h"
#include "social/guild/GuildControler.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::social::contest {

namespace {

using ui::SetActive;
namespace log = platform::log;

// Whether the guild-mate vote was pressed without a guild: joining one meanwhile reopens it.
bool s_waitingForGuild = false;

// Null without a player, without a save, or when the save holds no contest data yet. The has_ test
// comes first because mutable_suitgamesdata() would create the missing message just by being
// called. The pointer leads into the live save, so a change made through it still needs a save
// call.
cfg::PBKxPlayer_SuitGamesData* SavedFlags() {
    player::PlayerData* player = ui::UIServices::Player();
    cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    return save != nullptr && save->has_suitgamesdata() ? save->mutable_suitgamesdata() : nullptr;
}

// The last step after a flag changes on the main panel; without a player it does nothing. The
// opening panel calls SaveAndUpload instead.
void SaveLocally() {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->Save(false);
    }
}

} // namespace

// Handlers and reply callbacks call this each time instead of keeping the pointer, and test it for
// null, since the player state may be gone by the time a reply arrives.
SuitGamesCtrl* ContestController() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? SuitGamesCtrl::Of(*player) : nullptr;
}

// `onPartners` runs only for an accepted reply. A missing server, a request error or a refusal
// ends without calling it, so a caller must not rely on it to undo a waiting state.
void LookUpPartners(int32_t praiseType, std::function<void(const pb::GetMatchContestPartnerReply&)> onPartners) {
    SuitGamesCtrl* contest = ContestController();
    ISuitGamesServer* server = contest != nullptr ? contest->Server() : nullptr;
    if (server == nullptr) {
        return;
    }
    server->Lookup(
        praiseType, [](const std::string& error) { log::Warning("GetMatchContestPartnerRequest  error :{}", error); },
        [onPartners = std::move(onPartners)](const pb::GetMatchContestPartnerReply& reply) {
            // Looked up again rather than captured from the request, as the reply may come much
            // later.
            SuitGamesCtrl* ctrl = ContestController();
            if (!schema::protocol::ReplySucceeded(reply)) {
                if (ctrl != nullptr && ctrl->Services().showErrCode) {
                    // A reply that carries no code at all is shown as -1.
                    ctrl->Services().showErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                }
                return;
            }
            // The record is refreshed before the callback, so a panel opened by the callback
            // already finds the new values in the controller.
            if (ctrl != nullptr && reply.has_matchcontest()) {
                ctrl->UpdateMatchContestData(&reply.matchcontest());
            }
            // Calling an empty std::function would throw, so a caller may pass none.
            if (onPartners) {
                onPartners(reply);
            }
        });
}

std::string ContestThemeName(int32_t seasonId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* seasons = configs != nullptr ? configs->Get<cfg::MakeupContestConfig>() : nullptr;
    const cfg::MakeupContestConfigItem* row =
        seasons != nullptr ? schema::config::FindContestSeason(*seasons, seasonId) : nullptr;
    // The row's theme is a text key, not the text itself. No configs, no season table, no matching
    // row and an empty key all end here with an empty string.
    if (row == nullptr || row->theme().empty()) {
        return {};
    }
    return ui::Match3Text(row->theme());
}

// ===== the main panel =====

void UISuitGamesMainPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesMainPanel>(std::string(kClassName), "UIBase");
}

std::string UISuitGamesMainPanel::RankText(int32_t rank) {
    return rank < 1 ? std::string("--") : ui::Match3TextOf("UI_MakeupCompetition_Rank", rank);
}

// With 12 likes and 9 seen the gain is 3; with 5 likes and 9 seen it is 0, so the "+{0}" label
// cannot show a minus sign.
int32_t UISuitGamesMainPanel::LikesGain(int32_t likes, int32_t seen) {
    return std::max(0, likes - seen);
}

// Both bounds are strict. After an entry at 1000, the times 1001 to 1599 are refused, while 1000
// itself and 1600 onwards pass. A saved time that lies ahead of the clock therefore never locks
// the player out.
bool UISuitGamesMainPanel::EditCoolingDown(int64_t lastEntryUnix, int64_t nowUnix) {
    return nowUnix > lastEntryUnix && nowUnix < lastEntryUnix + kEditCooldownSeconds;
}

// OnOpen calls this at every opening; the flag keeps the binding to one run per panel object.
void UISuitGamesMainPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("shopBtn", [this] { OnShopBtn(); });
    BindButton("rankBtn", [this] { OnRankBtn(); });
    BindButton("editBtn", [this] { OnEditBtn(); });
    BindButton("infoBtn", [this] { OnInfoBtn(); });
    BindButton("voteClubmates", [this] { OnVoteClubmates(); });
    BindButton("voteBtn", [this] { OnVoteBtn(); });
    BindButton("themeTipsPanel", [this] { OnThemeTipsPanel(); });
    // The notice is hidden in any case, but the flag is written only while it is set, so a tap
    // without a pending notice causes no save.
    BindButton("makeupTipsSureBtn", [this] {
        SetActive(ui::RefObject(*this, "makeupTipsPanel"), false);
        // The notice of a cleared entry is seen once per season change.
        if (cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags(); flags != nullptr && flags->cantipsmakeupclear()) {
            flags->set_cantipsmakeupclear(false);
            SaveLocally();
        }
    });
}

void UISuitGamesMainPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The flag is set only by a guild-mate vote pressed without a guild. Finding a guild id now
    // means the player joined in between, so the vote is handed on to StartThemeTips below.
    // Without a guild it stays set for a later opening.
    if (s_waitingForGuild && social::guild::GuildControler::Instance().guildID() != 0) {
        s_waitingForGuild = false;
        autoOpenClub = true;
    }
    m_reported = false;
    ApplyLook();
    StartThemeTips();
    RefreshTexts();
    SuitGamesCtrl* contest = ContestController();
    // The contest's screen is up, so its registration for the activity-open view is withdrawn.
    if (liveops::activity::IActivityScreens* screens = contest != nullptr ? contest->Screens() : nullptr) {
        screens->UnregisterFromView(ui::ViewSourceType::MakeUpContest, ui::ViewType::ActivityOpen);
    }
}

// The figure is borrowed from a pool and goes back before the base class closes the panel. The
// reference is cleared even if the pool is gone, so the next ApplyLook asks for a new one.
void UISuitGamesMainPanel::OnClose() {
    if (platform::GameObject* tool = m_tool.Get()) {
        const auto& pool = meta::rooms::glam::GlamRoomServices::Current().toolPool;
        if (meta::makeup::looks::MakeUpToolManager* tools = pool ? pool() : nullptr) {
            tools->ReturnObjectToPool(tool);
        }
        m_tool = nullptr;
    }
    UIBase::OnClose();
}

// Works in two steps: borrow a figure if none is held, then dress it. Without a pool or the
// "makeupRoot" object there is no figure, and the avatar is simply left out.
void UISuitGamesMainPanel::ApplyLook() {
    SuitGamesCtrl* contest = ContestController();
    if (contest == nullptr) {
        return;
    }
    // A figure still held from an earlier call is reused; taking a second one would leave the
    // first without a way back to the pool.
    if (m_tool.Get() == nullptr) {
        const auto& pool = meta::rooms::glam::GlamRoomServices::Current().toolPool;
        meta::makeup::looks::MakeUpToolManager* tools = pool ? pool() : nullptr;
        platform::GameObject* root = ui::RefObject(*this, "makeupRoot");
        if (tools != nullptr && root != nullptr) {
            m_tool = tools->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(root), kUIName);
            if (platform::GameObject* tool = m_tool.Get()) {
                tool->SetName("maketool");
            }
        }
    }
    platform::GameObject* tool = m_tool.Get();
    auto* figure = tool != nullptr ? tool->GetComponent<meta::makeup::looks::MakeUpTool>() : nullptr;
    if (figure == nullptr) {
        return;
    }
    // A pooled figure may still wear what its last user put on, so it is stripped before the
    // player's look is applied.
    figure->ClearAll();
    const std::vector<int32_t> look = contest->GetSelfMakupDatas();
    figure->SetAvatar(look); // items without an item row or event are skipped
}

// Writes the controller's current values into the widgets. The likes gain is worked out against
// the saved count before that count is moved up, so the same likes are celebrated once.
void UISuitGamesMainPanel::RefreshTexts() {
    SuitGamesCtrl* contest = ContestController();
    if (contest == nullptr) {
        return;
    }
    cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags();
    // Shown while the saved data exists and its remakeup flag is not set; without saved data both
    // notices stay hidden.
    SetActive(ui::RefObject(*this, "editTipsFX"), flags != nullptr && !flags->remakeup());
    // A season change cleared the previous entry: say so until the player confirms.
    SetActive(ui::RefObject(*this, "makeupTipsPanel"), flags != nullptr && flags->cantipsmakeupclear());
    const std::string theme = contest->makeupContestConfig != nullptr && !contest->makeupContestConfig->theme().empty()
                                  ? ui::Match3Text(contest->makeupContestConfig->theme())
                                  : std::string();
    if (auto* text = GetUIRef<platform::ui::Text>("themeName")) {
        text->SetText(theme);
    }
    if (auto* text = GetUIRef<platform::ui::Text>("tipsTheme")) {
        text->SetText(theme);
    }
    if (auto* text = GetUIRef<platform::ui::Text>("selfRank")) {
        text->SetText(RankText(contest->playerRank));
    }
    if (auto* text = GetUIRef<platform::ui::Text>("likesCount")) {
        text->SetText(platform::l10n::Format("{0}", contest->playerLikes));
    }
    // Without saved data the seen count is 0, so 40 likes show as "+40", and nothing can be stored
    // to stop it showing again.
    const int32_t gain = LikesGain(contest->playerLikes, flags != nullptr ? flags->selflikes() : 0);
    if (auto* text = GetUIRef<platform::ui::Text>("likesNum")) {
        text->SetText(platform::l10n::Format("+{0}", gain));
    }
    SetActive(ui::RefObject(*this, "selfAddPraiseAnima"), gain > 0);
    if (gain > 0) {
        if (auto* anima = GetUIRef<platform::ui::Animation>("selfAddPraiseAnima")) {
            anima->Play();
        }
        // The saved count moves only on a gain. With 9 seen, 12 likes show "+3" and store 12; the
        // next opening with 12 shows nothing.
        if (flags != nullptr) {
            flags->set_selflikes(contest->playerLikes);
            SaveLocally();
        }
    }
    SetActive(ui::RefObject(*this, "voteTipsFx"), contest->showRed());
}

// Picks what follows the opening. A pending theme notice goes first and leaves autoOpenClub set
// for Update to pick up; otherwise a pending guild-mate vote starts at once.
void UISuitGamesMainPanel::StartThemeTips() {
    cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags();
    // Drops a countdown left over from an earlier opening.
    m_themeTipsIn = -1.0f;
    if (flags != nullptr && flags->cantipsnewtheme() && ui::RefObject(*this, "themeTipsPanel") != nullptr) {
        m_themeTipsIn = kThemeTipsDelay;
    } else if (autoOpenClub) {
        // Cleared before the vote starts: the flag is static, so if left set it would start the
        // vote again at the next opening.
        autoOpenClub = false;
        OnVoteClubmates();
    }
}

void UISuitGamesMainPanel::Update() {
    if (!m_reported) {
        // For the scripts that tap by the log, once laid out.
        m_reported = true;
        SuitGamesCtrl* contest = ContestController();
        log::Info("[UI] contest main panel shown: rank {}, likes {}, voteBtn {}, voteClubmates {}, editBtn {}, "
                  "rankBtn {}, shopBtn {}, closeBtn {}",
                  contest != nullptr ? contest->playerRank : 0, contest != nullptr ? contest->playerLikes : 0,
                  RefPosition("voteBtn"), RefPosition("voteClubmates"), RefPosition("editBtn"), RefPosition("rankBtn"),
                  RefPosition("shopBtn"), RefPosition("closeBtn"));
    }
    const auto dt = static_cast<float>(GetTime().DeltaTime());
    // The body runs once, in the frame where the value drops below 0, because later frames fail
    // this test. With a delay of 1.0 and frames of 0.25 s the fourth frame reaches exactly 0 and
    // still waits; the fifth gives -0.25 and shows the notice.
    if (m_themeTipsIn >= 0.0f) {
        m_themeTipsIn -= dt;
        if (m_themeTipsIn < 0.0f) {
            SetActive(ui::RefObject(*this, "themeTipsPanel"), true);
            if (auto* anima = GetUIRef<platform::ui::Animation>("themeTipsPanelAnima")) {
                anima->Play("themeTipsPanel_anima");
            }
            // The notice counts as seen once it shows, not once it is closed, so leaving the panel
            // early does not bring it back.
            if (cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags()) {
                flags->set_cantipsnewtheme(false);
                SaveLocally();
            }
            // The vote that StartThemeTips held back for the notice starts now.
            if (autoOpenClub) {
                autoOpenClub = false;
                OnVoteClubmates();
            }
        }
    }
    if (m_themeTipsCloseIn >= 0.0f) {
        m_themeTipsCloseIn -= dt;
        // The notice stays active while its closing animation plays and is switched off only
        // afterwards; then the next notice may be closed again.
        if (m_themeTipsCloseIn < 0.0f) {
            SetActive(ui::RefObject(*this, "themeTipsPanel"), false);
            canCloseThemeTips = true;
        }
    }
}

// Starts the closing animation and its countdown. The guard ignores further taps until Update ends
// the close, as each would restart both.
void UISuitGamesMainPanel::OnThemeTipsPanel() {
    if (!canCloseThemeTips) {
        return;
    }
    canCloseThemeTips = false;
    if (auto* anima = GetUIRef<platform::ui::Animation>("themeTipsPanelAnima")) {
        anima->Play("themeTipsPanel_anima_close");
    }
    m_themeTipsCloseIn = kThemeTipsCloseSeconds;
}

// True tells the caller to stop. A missing controller or server counts as offline, and the prompt
// is requested here, so callers add no message of their own.
bool UISuitGamesMainPanel::OfflineStops() {
    SuitGamesCtrl* contest = ContestController();
    ISuitGamesServer* server = contest != nullptr ? contest->Server() : nullptr;
    if (server != nullptr && !server->IsOffline()) {
        return false;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->PromptOffline(true, false);
    }
    return true;
}

void UISuitGamesMainPanel::OnShopBtn() {
    if (OfflineStops()) {
        return;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kShopPanel);
    }
}

void UISuitGamesMainPanel::OnRankBtn() {
    if (OfflineStops()) {
        return;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kRankPanel, SuitGamesRankOpenParam{});
    }
}

void UISuitGamesMainPanel::OnEditBtn() {
    if (OfflineStops()) {
        return;
    }
    player::PlayerData* player = ui::UIServices::Player();
    ui::UIManager* manager = Manager();
    if (player == nullptr || manager == nullptr) {
        return;
    }
    // Converted to Unix seconds in UTC, the unit in which the saved entry time is compared.
    const int64_t now = schema::player::ToUnixSeconds(player->LocalTimeNow().UtcDateTimeNow());
    cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags();
    // A player without saved data or without an earlier entry time is not held back.
    if (flags != nullptr && flags->has_remakeuptime() && EditCoolingDown(flags->remakeuptime().seconds(), now)) {
        manager->ShowTip(ui::Match3Text(schema::protocol::kContestSignUpCooldownTip));
        return;
    }
    manager->Push(
        meta::rooms::glam::UIGlamRoom::kPanelName,
        meta::rooms::glam::UIGlamRoom::OpenParam{.SourceType = meta::rooms::glam::UIGlamRoom::SourceType::SuitGame});
}

void UISuitGamesMainPanel::OnInfoBtn() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kInfoPanel);
    }
}

// The reply may arrive after this panel is gone, so the callback holds an ObjectRef instead of
// `this` and pushes nothing if it is empty. The panel name is copied because a string_view does
// not keep its text alive.
void UISuitGamesMainPanel::Lookup(int32_t praiseType, std::string_view panel) {
    platform::ObjectRef<UISuitGamesMainPanel> self = this;
    LookUpPartners(praiseType, [self, name = std::string(panel)](const pb::GetMatchContestPartnerReply& reply) {
        UISuitGamesMainPanel* main = self.Get();
        if (ui::UIManager* manager = main != nullptr ? main->Manager() : nullptr) {
            manager->Push(name, SuitGamesVoteOpenParam{.datas = std::vector<pb::PackRankData>(reply.partners().begin(),
                                                                                              reply.partners().end())});
        }
    });
}

void UISuitGamesMainPanel::OnVoteBtn() {
    if (OfflineStops()) {
        return;
    }
    Lookup(0, kVotePanel);
}

void UISuitGamesMainPanel::OnVoteClubmates() {
    if (OfflineStops()) {
        return;
    }
    social::guild::GuildControler& guilds = social::guild::GuildControler::Instance();
    // Set before the access check, because its callback clears the flag again. If the callback
    // does not run, the flag stays set and a later OnOpen resumes the vote once there is a guild.
    s_waitingForGuild = guilds.guildID() == 0;
    platform::ObjectRef<UISuitGamesMainPanel> self = this;
    guilds.SuitGamesTryCheckGuildAccess([self] {
        s_waitingForGuild = false;
        if (UISuitGamesMainPanel* panel = self.Get()) {
            // The connection is tested again, as it may have dropped while the player was in the
            // guild screens.
            if (!panel->OfflineStops()) {
                panel->Lookup(1, kVoteClubmatesPanel);
            }
        }
    });
}

// ===== the opening panel =====

void UISuitGamesOpeningPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesOpeningPanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesOpeningPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("playBtn", [this] { OnPlayBtn(); });
    BindButton("closeBtn", [this] { Close(); });
}

void UISuitGamesOpeningPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (auto* text = GetUIRef<platform::ui::Text>("themeName")) {
        SuitGamesCtrl* contest = ContestController();
        text->SetText(contest != nullptr ? ContestThemeName(contest->actID()) : std::string());
    }
    // Merely showing the pop-up uses up its flag, whichever button closes it.
    if (cfg::PBKxPlayer_SuitGamesData* flags = SavedFlags()) {
        flags->set_cantipsopening(false);
        if (player::PlayerData* player = ui::UIServices::Player()) {
            player->SaveAndUpload();
        }
    }
}

// Closes first, so that the main panel pushed by the controller does not land on top of this
// pop-up.
void UISuitGamesOpeningPanel::OnPlayBtn() {
    Close();
    if (SuitGamesCtrl* contest = ContestController()) {
        contest->OpenSuitGameActivity();
    }
}

// ===== the rules =====

void UISuitGamesInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesInfoPanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

// The panel only needs its close button wired; its texts are not set from here.
void UISuitGamesInfoPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
}

// ===== the preview =====

void SuitGamesPreviewPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitGamesPreviewPanel>(std::string(kClassName), "UIBase");
}

void SuitGamesPreviewPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The layout's own close button; the panel has no behaviour of its own beyond it.
    BindButton("closeBtn", [this] { Close(); });
}

void SuitGamesPreviewPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
}

} // namespace orvel::social::contest
