/*
 * Carries the rank panel from opening to the hand-over to the result panel. Opening binds the
 * widgets, keeps the open parameter and picks a source for the list: the one the controller holds,
 * a state request followed by a rank request, or a local sample group. ShowRunning then looks up
 * the division before it builds the rows, because the rows and the lines between them read the
 * division's data. For a settlement it also starts the routine that ends in the claim pop-up,
 * whose buttons lead through HandleRankResult to Continue. Replies can arrive after the panel is
 * gone, so their callbacks hold an ObjectRef and test it before touching the panel.
 */
#include "social/rank/panel/UIPlayerRankPanel.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/LeaderboardTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/PBUtility.h"
#include "social/rank/PlayerRankPanels.h"
#include "social/rank/panel/PlayerRankItem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/events/LevelEventServices.h"

#include "PBKxPlayer.pb.h"
#include "PBRandomName.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::social::rank {

namespace {

namespace log = platform::log;
using platform::GameObject;
using platform::ui::Vector2;

constexpr std::string_view kRewardTitleKey = "UI_playerRankReward";
constexpr std::string_view kClosedKey = "ERRORCODE_139";

// The names of the sample group: every name table's full names, then their first names.
std::vector<std::string> SampleNames(shell::ConfigManager* configs) {
    std::vector<std::string> names;
    if (configs == nullptr) {
        return names;
    }
    // Holds pointers into the config tables; the names are built as new strings below, so no
    // pointer leaves the function.
    std::vector<const cfg::PBRandomNameItem*> rows;
    // Generic because the three tables are different message types. A null table adds no rows.
    const auto add = [&rows](const auto* table) {
        if (table != nullptr) {
            for (const cfg::PBRandomNameItem& row : table->items()) {
                rows.push_back(&row);
            }
        }
    };
    add(configs->Get<cfg::PBRandomName_0>());
    add(configs->Get<cfg::PBRandomName_1>());
    add(configs->Get<cfg::PBRandomName_2>());
    for (const cfg::PBRandomNameItem* row : rows) {
        // "Ann" with "Lee" gives "Ann Lee"; an empty last name gives plain "Ann", without a
        // trailing space.
        names.push_back(row->lastname().empty() ? row->firstname() : row->firstname() + " " + row->lastname());
    }
    // The second pass repeats the same rows, so 2 rows give 4 names, and a row without a last name
    // yields its first name twice.
    for (const cfg::PBRandomNameItem* row : rows) {
        names.push_back(row->firstname());
    }
    return names;
}

} // namespace

void UIPlayerRankPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerRankPanel>(std::string(kClassName), "UIBase");
}

// Looked up on each call instead of being cached; the result is null without a player, so callers
// test it before use.
PlayerRankController* UIPlayerRankPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PlayerRankController::Of(*player) : nullptr;
}

void UIPlayerRankPanel::SetActive(GameObject* object, bool active) {
    ui::SetActive(object, active);
}

void UIPlayerRankPanel::InitUIRefs() {
    // Runs once per instance, so opening the panel again does not bind the buttons a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rankLv = GetUIRef<ui::SpriteLoader>("rankLv");
    championName = GetUIRef<platform::ui::Text>("championName");
    Ranking = GetUIRef<platform::ui::Text>("Ranking");
    // Pairs each ref name with the member that receives it. The first entry spells out std::pair
    // because the list's element type is deduced from it; the braced entries convert to that type.
    for (auto [name, ref] : {std::pair{"curUp", &curUp},
                             {"curDown", &curDown},
                             {"curTips", &curTips},
                             {"rankRoot", &rankRoot},
                             {"timerRoot", &timerRoot},
                             {"finishRoot", &finishRoot},
                             {"championRoot", &championRoot},
                             {"TrophyRoot", &TrophyRoot},
                             {"InfoPanel", &InfoPanel},
                             {"CompletePopup", &CompletePopup},
                             {"claimButton", &claimButton},
                             {"continueButton", &continueButton},
                             {"NetworkLoading", &NetworkLoading},
                             {"closeBtn", &closeBtn},
                             {"infoBtn", &infoBtn},
                             {"continueBtn", &continueBtn},
                             {"rankScoreWidget", &rankScoreWidget}}) {
        *ref = ui::RefObject(*this, name);
    }
    rankItem = GetUIRef<PlayerRankItem>("rankItem");
    avatarRoot = GetUIRef<platform::ui::CanvasGroup>("avatarRoot");
    scrollView = GetUIRef<platform::ui::RectTransform>("scrollView");

    BindButton("closeBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        SetActive(InfoPanel.Get(), true);
        log::Info("[PlayerRank] rules shown, tutorialBtn {}", RefPosition("tutorialBtn"));
    });
    // Hides the InfoPanel that infoBtn shows, which is why infoBtn logs this button's position.
    BindButton("tutorialBtn", [this] {
        SetActive(InfoPanel.Get(), false);
        log::Info("[PlayerRank] rules closed");
    });
    BindButton("levelBtn", [this] { OpenOver(PlayerRankController::kDesPanel, {}); });
    // continueBtn and continueButton are different widgets: this one leaves for the result panel
    // at once, while continueButton goes through HandleRankResult like claimButton.
    BindButton("continueBtn", [this] { Continue(); });
    BindButton("claimButton", [this] { OnClickClaim(); });
    BindButton("continueButton", [this] { OnClickContinue(); });
}

void UIPlayerRankPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Start mark for the elapsed time that ShowRunning logs.
    m_openTime = GetTime().RealtimeSinceStartup();
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, so such an open leaves m_openParam empty and shows the running view.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_openParam = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    ReqPlayerRankData();
}

void UIPlayerRankPanel::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    // The handle is valid only once SetAvatar has started to make the champion's figure. Resetting
    // it afterwards keeps a second close from releasing it again.
    if (m_makeUpHandle.IsValid()) {
        if (platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog()) {
            catalog->Release(m_makeUpHandle);
        }
        m_makeUpHandle = {};
    }
}

// ===== loading =====

void UIPlayerRankPanel::ShowLoading(bool show) {
    SetActive(NetworkLoading.Get(), show);
    // The first child is switched along with its parent, since its own active flag may be off;
    // other children keep their state.
    if (GameObject* loading = NetworkLoading.Get(); loading != nullptr && loading->GetChildCount() > 0) {
        loading->GetChild(0)->SetActive(show);
    }
}

void UIPlayerRankPanel::ReqPlayerRankData() {
    // A settlement works on the list already held and sends no request from here, so no reply of
    // this panel replaces the list while the animation runs.
    if (m_openParam && m_openParam->handleResult) {
        ShowLoading(false);
        ShowRunning();
        return;
    }
    PlayerRankController* ladder = Controller();
    IPlayerRankServer* server = ladder != nullptr ? ladder->Server() : nullptr;
    // A null ladder also gives a null server, so the test stops before it reads actData through
    // the ladder.
    if (server == nullptr || server->IsOffline() || !ladder->actData) {
        ShowLoading(false);
        // A missing actData is named before the connection: with no ladder running and no network
        // the log says "no ladder running".
        ShowSampleIfNoList(ladder == nullptr ? "no ladder" : (!ladder->actData ? "no ladder running" : "offline"));
        ShowRunning();
        return;
    }
    ShowLoading(true);
    const platform::ObjectRef<UIPlayerRankPanel> self(this);
    server->GetActivityState(
        ladder->GetActID(),
        [self](const std::string& error) {
            log::Info("GetActivityStateRequest PlayerRank error :{}", error);
            if (UIPlayerRankPanel* panel = self.Get()) {
                panel->ShowLoading(false);
                // Adds the sample only when the controller holds no list; otherwise the held list
                // is shown despite the failed request.
                panel->ShowSampleIfNoList("the state request failed");
                panel->ShowRunning();
            }
        },
        [self](const ::pb::GetActivityStateReply& reply) {
            if (UIPlayerRankPanel* panel = self.Get()) {
                panel->FinishCallBack(reply);
            }
        });
}

void UIPlayerRankPanel::FinishCallBack(const ::pb::GetActivityStateReply& reply) {
    PlayerRankController* ladder = Controller();
    // An error code is shown and the view is left as it was: no rows are built. A missing ladder
    // with code 0 only ends the loading display.
    if (reply.commonreply().code() != 0 || ladder == nullptr) {
        ShowLoading(false);
        if (reply.commonreply().code() != 0) {
            if (ui::UIManager* manager = Manager()) {
                manager->ShowErrCode(reply.commonreply().code());
            } else if (ladder != nullptr && ladder->Services().showErrCode) {
                ladder->Services().showErrCode(reply.commonreply().code());
            }
        }
        return;
    }
    const int32_t state = static_cast<int32_t>(reply.state());
    const int32_t activityId = ladder->GetActID();
    // The state goes to the controller before the enter pop-up is tried and before ShowRunning
    // reads ladder->state() to choose between timerRoot and finishRoot.
    ladder->RefreshActivityState(activityId, state);
    ui::level::LevelEventServices::Controllers().TryPopPlayerRankEnter();
    // The record is adopted before `settling` is worked out below, which reads rankData. Empty
    // data is skipped without a warning.
    if (!reply.activitydata().empty()) {
        std::string error;
        if (auto record = shell::PBUtility::DeserializeJson<::pb::PersonRank>(reply.activitydata(), &error)) {
            ladder->AdoptRankRecord(*record);
        } else {
            log::Warning("[PlayerRank] the state's record does not read ({}); the held one stays", error);
        }
    }
    // A closed activity asks for no list; after the tip the panel shows whatever list it already
    // has.
    if (state == PlayerRankController::kActivityClose) {
        ShowLoading(false);
        if (ui::UIManager* manager = Manager()) {
            manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(kClosedKey)));
        } else if (ladder->Services().showTip) {
            ladder->Services().showTip(kClosedKey);
        }
        ShowRunning();
        return;
    }
    IPlayerRankServer* server = ladder->Server();
    if (server == nullptr) {
        ShowLoading(false);
        ShowRunning();
        return;
    }
    // True only in the reward state while the reward is not yet marked as settled: no record, or
    // hascaculate() of 0. With hascaculate() of 1 the reply is treated as a plain list. The value
    // is fixed at request time and captured by both callbacks.
    const bool settling =
        state == PlayerRankController::kActivityRwd && (!ladder->rankData || ladder->rankData->hascaculate() == 0);
    const platform::ObjectRef<UIPlayerRankPanel> self(this);
    server->GetRank(
        static_cast<uint32_t>(activityId), 0, 0,
        [self, activityId, settling](const std::string& error) {
            if (settling) {
                log::Info("rank {} get all rank info error :{}", activityId, error);
            } else {
                log::Info("activity {} get all rank info error :{}", activityId, error);
            }
            if (UIPlayerRankPanel* panel = self.Get()) {
                panel->ShowLoading(false);
                panel->ShowRunning();
            }
        },
        [self, settling](const ::pb::GetUserRankDataReply& rows) {
            // The controller is looked up again instead of being captured, as the player may have
            // changed while the request was out. Its list is updated even when the panel is
            // already gone.
            PlayerRankController* current = Controller();
            // A failed or empty reply leaves the held list in place, and the panel is still
            // redrawn below.
            if (current != nullptr && rows.commonreply().code() == 0 && rows.rankdata_size() > 0) {
                if (settling) {
                    current->OnPlayRankResult(rows, 0, false);
                } else {
                    current->curRankData = rows;
                }
            }
            // Comes after the update above because ShowRunning draws through ShownList, which
            // prefers the controller's list.
            if (UIPlayerRankPanel* panel = self.Get()) {
                panel->ShowLoading(false);
                panel->ShowRunning();
            }
        });
}

void UIPlayerRankPanel::ShowSampleIfNoList(std::string_view why) {
    const PlayerRankController* ladder = Controller();
    // A list held by the controller wins over the sample, so none is built beside it.
    if (ladder != nullptr && ladder->curRankData) {
        return;
    }
    player::PlayerData* player = ui::UIServices::Player();
    const auto* save = player != nullptr ? player->Data() : nullptr;
    const std::string name = player != nullptr ? player->UserName() : std::string();
    // Each field falls back on its own: without a player the texts are empty, and without a save
    // the score is 0.
    const SampleSelf self{.userId = player != nullptr ? std::string_view(player->UserId()) : std::string_view(),
                          .name = name,
                          .look = player != nullptr ? std::string_view(player->UserDB().base().avatar())
                                                    : std::string_view(),
                          .score = save != nullptr ? save->prankpoint() : 0};
    m_sample = SampleGroup(SampleNames(ui::UIServices::Configs()), self, kSampleSize);
    log::Info("[PlayerRank] {}: the rank panel shows a sample group", why);
}

// The pointer leads into the controller's or the panel's own optional, so a new list or a reset
// ends its use. Fetch it again after a wait, as PlaySettlementAnimation does.
const ::pb::GetUserRankDataReply* UIPlayerRankPanel::ShownList() const {
    const PlayerRankController* ladder = Controller();
    if (ladder != nullptr && ladder->curRankData) {
        return &*ladder->curRankData;
    }
    return m_sample ? &*m_sample : nullptr;
}

::pb::GetUserRankDataReply* UIPlayerRankPanel::ShownList() {
    // Writable twin for GetPlayerRank, which stores the rank it finds. It must choose in the same
    // order as the const overload, or the rank would land in a list that is not shown.
    PlayerRankController* ladder = Controller();
    if (ladder != nullptr && ladder->curRankData) {
        return &*ladder->curRankData;
    }
    return m_sample ? &*m_sample : nullptr;
}

// ===== the running view =====

void UIPlayerRankPanel::ShowRunning() {
    // This can run several times for one panel, as replies arrive, so it sets the widgets afresh
    // instead of relying on their last state.
    SetActive(CompletePopup.Get(), false);
    const PlayerRankController* ladder = Controller();
    const player::PlayerData* player = ui::UIServices::Player();
    // The controller's division comes first, then the save's, then 0, which LookUpDivision turns
    // into the first row of the table.
    const int32_t division = ladder != nullptr                                ? ladder->RankLv()
                             : player != nullptr && player->Data() != nullptr ? player->Data()->pranklv()
                                                                              : 0;
    // Must precede CreateRankList, which takes the line positions from divisionConfig and hands
    // rewardList to each row.
    LookUpDivision(division);
    CreateRankList();
    if (ui::SpriteLoader* badge = rankLv.Get(); badge != nullptr && divisionConfig != nullptr) {
        badge->Load(std::string(kBadgeFolder) + divisionConfig->ui_prefab());
    }
    // Just one of timerRoot and finishRoot is on; without a ladder or a running activity it is
    // finishRoot.
    const bool open = ladder != nullptr && ladder->actData && ladder->state() == PlayerRankController::kActivityOpen;
    SetActive(timerRoot.Get(), open);
    SetActive(finishRoot.Get(), !open);
    // Also stores a rank found by row in the list, where the settlement later reads it through
    // list->rank().
    const int32_t rank = GetPlayerRank();
    ui::SetText(Ranking, rank != 0 ? ui::Match3TextOf("UI_Leaderboard_Rank", rank) : std::string("--"));
    if (m_openParam && m_openParam->handleResult) {
        // Runs after the timer and finish roots were set above, since the settlement hides both
        // whatever the state is.
        for (GameObject* hidden :
             {championRoot.Get(), closeBtn.Get(), infoBtn.Get(), timerRoot.Get(), finishRoot.Get()}) {
            SetActive(hidden, false);
        }
        SetActive(TrophyRoot.Get(), true);
        // Clearing the flag below leaves `type` in m_openParam, and HandleRankResult still needs
        // it to tell which period is claimed.
        StartRoutine(PlaySettlementAnimation());
        // A reopen by the panel stack shows the running view.
        m_openParam->handleResult = false;
        SetUiParam(std::any(*m_openParam), State());
    } else {
        SetActive(championRoot.Get(), true);
        // LogShown takes an active TrophyRoot as the sign of a settlement, so it has to be off in
        // the running view.
        SetActive(TrophyRoot.Get(), false);
        if (ladder != nullptr) {
            // Reports the division before any fallback: a ladder player in division 0 is sent as 0
            // even though the first division is on screen. A settlement sends no such event from
            // here.
            ladder->SendEvent(EPRankReason::PRankView, division, rank, 0);
        }
    }
    log::Info("[打开页面]： {}", GetTime().RealtimeSinceStartup() - m_openTime);
    LogShown();
}

void UIPlayerRankPanel::LookUpDivision(int32_t division) {
    const PlayerRankController* ladder = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // A present ladder decides alone: if its table is null, the config manager is not asked
    // instead.
    const auto* divisions = ladder != nullptr    ? ladder->Divisions()
                            : configs != nullptr ? configs->Get<cfg::PBEVPLaerderboardDivision>()
                                                 : nullptr;
    divisionConfig = divisions != nullptr ? schema::config::FindDivision(*divisions, division) : nullptr;
    // A player who never met the ladder (division 0) sees the first division.
    if (divisionConfig == nullptr && divisions != nullptr && divisions->items_size() > 0) {
        divisionConfig = &divisions->items(0).value();
    }
    // The brackets must match the division on screen. If 0 was asked for and the table's first row
    // has division 1, the brackets of 1 are looked up.
    const int32_t shown = divisionConfig != nullptr ? divisionConfig->division() : division;
    if (ladder != nullptr) {
        // Borrowed from the controller; the panel neither copies nor frees it.
        rewardList = ladder->RewardList(shown);
        return;
    }
    // Without the ladder (the sample) the brackets come from the table itself, in its order.
    m_ownRewardList.clear();
    const auto* rewards = configs != nullptr ? configs->Get<cfg::PBEVPLaerderboardReward>() : nullptr;
    for (int i = 0; rewards != nullptr && i < rewards->items_size(); ++i) {
        if (rewards->items(i).division() == shown) {
            m_ownRewardList.push_back(&rewards->items(i));
        }
    }
    // Null stands for "no brackets". Otherwise this points at the panel's own vector, whose
    // entries point into the config table, so the table must outlive them.
    rewardList = m_ownRewardList.empty() ? nullptr : &m_ownRewardList;
}

void UIPlayerRankPanel::ClearRows() {
    for (PlayerRankItem* row : m_rows) {
        if (row != nullptr) {
            platform::Destroy(row->GetGameObject());
        }
    }
    // What was derived from the rows goes with them: a kept m_selfItem or m_selfIndex would
    // describe a row of the old list, and a kept championData would show its champion when the new
    // list is empty.
    m_rows.clear();
    m_selfItem = nullptr;
    m_selfIndex = 0;
    championData.reset();
}

void UIPlayerRankPanel::CreateRankList() {
    // A list shown again (the state answered after the held list was shown) starts over.
    ClearRows();
    const ::pb::GetUserRankDataReply* list = ShownList();
    const int32_t rowCount = list != nullptr ? list->rankdata_size() : 0;
    if (divisionConfig != nullptr) {
        // A line's position is taken over only when the division row gives that range at least two
        // entries.
        const RankLines lines = LinesOf(divisionConfig, rowCount);
        if (divisionConfig->divsionup_size() >= 2) {
            m_upIndex = lines.upIndex;
        }
        if (divisionConfig->divisiondown_size() >= 2) {
            m_downIndex = lines.downIndex;
        }
    }
    PlayerRankItem* templ = rankItem.Get();
    GameObject* root = rankRoot.Get();
    if (templ != nullptr) {
        // Hidden first and shown again only when the player's own entry turns up in the loop.
        SetActive(templ->GetGameObject(), false);
    }
    const player::PlayerData* player = ui::UIServices::Player();
    // A missing list, template or root simply gives no rows.
    for (int32_t i = 0; list != nullptr && templ != nullptr && root != nullptr && i < rowCount; ++i) {
        const ::pb::PackRankData& row = list->rankdata(i);
        GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        auto* item = copy != nullptr ? copy->GetComponent<PlayerRankItem>() : nullptr;
        // A copy without the component is skipped, but places come from `i`, not from the number
        // of rows made: if the third copy fails, the next row is still place 4.
        if (item == nullptr) {
            continue;
        }
        copy->SetName(fmt::format("rankItem_{}", i + 1));
        copy->SetActive(true);
        if (auto* rect = platform::ui::RectTransform::Of(copy)) {
            rect->SetLocalScale({1.0f, 1.0f, 1.0f});
            rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        item->SetData(row, rewardList, i + 1, this);
        item->FadeIn();
        m_rows.push_back(item);
        if (i == 0) {
            // A copy, because SetAvatar waits for a load and the list may be replaced meanwhile.
            championData = row;
            StartRoutine(SetAvatar());
        }
        // The empty-id test keeps entries without an id from matching a player whose id is also
        // empty. The index kept is 1-based: i = 4 gives place 5.
        if (player != nullptr && !row.base().userid().empty() && row.base().userid() == player->UserId()) {
            m_selfItem = item;
            m_selfIndex = i + 1;
            // The template itself, filled with the same entry, is the own row pinned under the list.
            SetActive(templ->GetGameObject(), true);
            templ->SetData(row, rewardList, i + 1, this);
            templ->FadeIn();
        }
    }
    if (m_upIndex > 0 && curUp.Get() != nullptr) {
        SetActive(curUp.Get(), true);
        // Sibling indices count the children as they stand at the call, so the rows are made
        // first. An up index of 10 puts the line at sibling index 11.
        curUp->SetSiblingIndex(static_cast<size_t>(m_upIndex + 1));
    }
    if (m_downIndex > 0 && curDown.Get() != nullptr) {
        // Shown only when the list reaches the line: with a down index of 25, 20 rows hide it and
        // 25 rows show it.
        SetActive(curDown.Get(), rowCount >= m_downIndex);
        curDown->SetSiblingIndex(static_cast<size_t>(m_downIndex));
    }
}

int32_t UIPlayerRankPanel::GetPlayerRank() {
    ::pb::GetUserRankDataReply* list = ShownList();
    if (list == nullptr) {
        return 0;
    }
    if (list->rank() != 0) {
        return list->rank();
    }
    const player::PlayerData* player = ui::UIServices::Player();
    // Without an id there is nothing to match, and an empty one would match the first entry that
    // lacks an id.
    if (player == nullptr || player->UserId().empty()) {
        return 0;
    }
    for (int32_t i = 0; i < list->rankdata_size(); ++i) {
        if (list->rankdata(i).base().userid() == player->UserId()) {
            // Stored so that later calls return at once and the settlement's bracket lookup, which
            // reads list->rank() directly, finds it: a match at i = 6 stores 7.
            list->set_rank(i + 1);
            return i + 1;
        }
    }
    return 0;
}

platform::Routine UIPlayerRankPanel::SetAvatar() {
    if (!championData) {
        co_return;
    }
    // Set before the figure loads, so the name appears even when the figure cannot be made.
    platform::ui::SetPlainName(championName, championData->base().name());
    // Only one load runs at a time. A second run during the wait goes straight to
    // InitChampionMakeUp, which updates the name and stops for lack of a tool; the first run then
    // dresses the figure from the newest championData.
    if (m_makeUpTool.Get() == nullptr && !m_makeUpLoading) {
        platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
        platform::ui::CanvasGroup* group = avatarRoot.Get();
        if (catalog == nullptr || group == nullptr ||
            catalog->Find(meta::makeup::looks::MakeUpTool::kTemplateAddress) == nullptr) {
            co_return;
        }
        m_makeUpLoading = true;
        m_makeUpHandle =
            catalog->InstantiateAsync(meta::makeup::looks::MakeUpTool::kTemplateAddress, group->GetGameObject());
        co_await m_makeUpHandle;
        m_makeUpLoading = false;
        GameObject* made = m_makeUpHandle.Result().Get();
        auto* tool = made != nullptr ? made->GetComponent<meta::makeup::looks::MakeUpTool>() : nullptr;
        if (tool == nullptr) {
            log::Warning("[PlayerRank] the champion's figure could not be made");
            // An object without the tool component is of no use here and is destroyed, so it does
            // not stay under avatarRoot.
            if (made != nullptr) {
                platform::Destroy(made);
            }
            co_return;
        }
        if (auto* rect = platform::ui::RectTransform::Of(made)) {
            rect->SetLocalScale({kChampionScale, kChampionScale, 1.0f});
        }
        m_makeUpTool = tool;
        // Alpha starts at 0 so the figure fades in over 0.4 seconds. Later champions reuse the
        // tool and skip this block, so the fade plays once.
        group->SetAlpha(0.0f);
        platform::ui::Tweens::DOFade(group, 1.0f, kChampionFadeSeconds);
    }
    InitChampionMakeUp();
}

void UIPlayerRankPanel::InitChampionMakeUp() {
    // Tested again because the list may have been rebuilt, and championData reset, while SetAvatar
    // waited.
    if (!championData) {
        return;
    }
    platform::ui::SetPlainName(championName, championData->base().name());
    meta::makeup::looks::MakeUpTool* tool = m_makeUpTool.Get();
    if (tool == nullptr || championData->otherdata().empty()) {
        return;
    }
    // The tool is reused between champions, so the old look is cleared before the new one is set.
    tool->ClearAll();
    const std::vector<int32_t> look = meta::makeup::looks::MakeUpTool::ParseAvatar(championData->otherdata());
    tool->SetAvatarAsync(look);
}

// ===== the settlement =====

platform::Routine UIPlayerRankPanel::PlaySettlementAnimation() {
    // With the second wait below, the pop-up appears about 1.5 seconds after the routine starts.
    co_await platform::Seconds{kSettlementStartSeconds};
    // Works from the player's place and both lines. An offset of 0 or less leaves the list and
    // m_selfIndex untouched; otherwise the place is replaced too, and selfIndex() and LogShown
    // report the new value.
    const SettlementScroll scroll = SettlementScrollOf(m_selfIndex, m_upIndex, m_downIndex);
    if (scroll.offset > 0.0f) {
        m_selfIndex = scroll.selfIndex;
        if (platform::ui::RectTransform* content = scrollView.Get()) {
            content->SetOffsetMax(content->GetOffsetMax() + Vector2{0.0f, scroll.offset});
        }
        m_settlementOffset = scroll.offset;
    }
    // The row may have been destroyed by a rebuild during the wait, so it is reached through the
    // ObjectRef.
    if (PlayerRankItem* self = m_selfItem.Get()) {
        self->PlayFX();
    }
    co_await platform::Seconds{kSettlementPopupSeconds};
    const ::pb::GetUserRankDataReply* list = ShownList();
    const cfg::PBEVPLaerderboardRewardItem* config =
        PlayerRankController::GetPlayerRankRewardConfig(rewardList, list != nullptr ? list->rank() : 0);
    SetActive(CompletePopup.Get(), true);
    // One button or the other is shown: claim when the rank falls in a reward bracket, continue
    // when it does not. Both call HandleRankResult.
    SetActive(claimButton.Get(), config != nullptr);
    SetActive(continueButton.Get(), config == nullptr);
    LogShown();
}

void UIPlayerRankPanel::HandleRankResult() {
    PlayerRankController* ladder = Controller();
    const ::pb::GetUserRankDataReply* list = ShownList();
    const cfg::PBEVPLaerderboardRewardItem* config =
        PlayerRankController::GetPlayerRankRewardConfig(rewardList, list != nullptr ? list->rank() : 0);
    const int32_t type = m_openParam ? m_openParam->type : 0;
    if (m_claiming) {
        return; // one claim at a time: the answer of the first decides
    }
    // Type 0 reads hascaculate, any other type lasthascaculate; no record counts as not taken. A
    // null ladder counts as taken, so the code below never follows a null pointer.
    const bool taken =
        m_claimed || ladder == nullptr ||
        (ladder->rankData && (type == 0 ? ladder->rankData->hascaculate() : ladder->rankData->lasthascaculate()) != 0);
    if (taken || ladder->Server() == nullptr) {
        SetActive(continueBtn.Get(), true);
        LogShown();
        return;
    }
    // The controller journals, takes and grants; the panel shows what was granted (the reply may come
    // before the call returns).
    m_claiming = true;
    const platform::ObjectRef<UIPlayerRankPanel> self(this);
    // The in-flight flag is raised before this call because the reply may come inside it; raised
    // afterwards, it would stay set once an early reply had cleared it.
    const bool sent =
        ladder->TakeRankReward(type, config, [self](int32_t code, std::vector<std::pair<int32_t, int32_t>> granted) {
            UIPlayerRankPanel* panel = self.Get();
            if (panel == nullptr) {
                // OnRewardTaken cannot run without the panel, so automatic syncing is switched on
                // here.
                ui::AnimateRewardProcess::SetAutoSync(true);
                return;
            }
            // m_claimed stays false, so another press can send the claim again. closeBtn, hidden
            // for the settlement, comes back as a way out.
            if (code != 0) {
                panel->m_claiming = false;
                panel->SetActive(panel->closeBtn.Get(), true);
                return;
            }
            panel->OnRewardTaken(std::move(granted));
        });
    if (!sent) {
        // Nothing went out, so the flag is dropped and continueBtn offers the way on.
        m_claiming = false;
        SetActive(continueBtn.Get(), true);
        LogShown();
    }
}

void UIPlayerRankPanel::OnRewardTaken(std::vector<std::pair<int32_t, int32_t>> granted) {
    m_claiming = false;
    // Stays set for the panel's life, so a later press on either button takes the "taken" branch
    // instead of claiming again.
    m_claimed = true;
    SetActive(claimButton.Get(), false);
    SetActive(continueButton.Get(), true);
    ui::UIManager* manager = Manager();
    // With nothing to show, or nobody to show it, the panel moves on at once. Otherwise Continue
    // waits for the reward pop-up's close callback.
    if (granted.empty() || manager == nullptr) {
        ui::AnimateRewardProcess::SetAutoSync(true);
        SetActive(continueBtn.Get(), true);
        Continue();
        return;
    }
    const platform::ObjectRef<UIPlayerRankPanel> self(this);
    // Holds an ObjectRef because the pop-up may close after this panel is gone; then nothing
    // happens.
    std::function<void()> onClose = [self] {
        if (UIPlayerRankPanel* panel = self.Get()) {
            panel->Continue();
        }
    };
    manager->Open(ui::CommonRewardPopPanel::kUIName,
                  ui::CommonRewardPopPanel::OpenParam{.Rewards = {granted.begin(), granted.end()},
                                                      .TitleKey = std::string(kRewardTitleKey),
                                                      .CloseCallBack = std::move(onClose),
                                                      .IgnoreFlyAnim = false});
}

void UIPlayerRankPanel::Continue() {
    ShowRankResult();
    Close();
}

void UIPlayerRankPanel::ShowRankResult() {
    PlayerResultOpen();
}

void UIPlayerRankPanel::PlayerResultOpen() {
    // Without the division the result panel settles the save's own.
    std::any param;
    if (divisionConfig != nullptr) {
        param = PlayerRankResultPanel::OpenParam{.divisionConfig = *divisionConfig};
    }
    OpenOver(PlayerRankResultPanel::kUIName, std::move(param));
}

void UIPlayerRankPanel::OpenOver(std::string_view uiName, std::any param) {
    // `param` is moved in one branch only, so whichever opener is used receives it whole.
    if (const PlayerRankController* ladder = Controller(); ladder != nullptr && ladder->Services().open) {
        ladder->Services().open(uiName, std::move(param));
    } else if (ui::UIManager* manager = Manager()) {
        manager->Open(uiName, std::move(param));
    }
}

void UIPlayerRankPanel::LogShown() {
    const auto at = [this](std::string_view name) { return RefPosition(name); };
    // The settlement is recognised by TrophyRoot, not by handleResult, which ShowRunning has
    // already cleared by the time this is logged.
    if (m_openParam && TrophyRoot.Get() != nullptr && TrophyRoot->IsActiveSelf()) {
        log::Info("[PlayerRank] settlement shown: place {}, claim {}, continue {}, continueBtn {}", m_selfIndex,
                  at("claimButton"), at("continueButton"), at("continueBtn"));
        return;
    }
    log::Info("[PlayerRank] rank panel shown: {} rows, place {}, close {}, info {}, divisions {}", m_rows.size(),
              m_selfIndex, at("closeBtn"), at("infoBtn"), at("levelBtn"));
}

} // namespace orvel::social::rank
