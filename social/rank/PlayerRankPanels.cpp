/*
 * Turns the ladder's period outcome, division table and streak scores into what its pop-ups and
 * widget show. The result panel writes the save directly: its routine settles the period, stores a
 * changed division, fills the badges, and lets the player close only after a delay. The overview
 * and the entry pop-up read their data again on each opening, and the entry pop-up leads either to
 * the overview or, through the controller's reward request, to the level start panel. The streak
 * widget works apart from the panels: Start picks one of its two forms, and both take the streak
 * from the player state.
 */
#include "social/rank/PlayerRankPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/LeaderboardTables.h"
#include "shell/config/ConfigManager.h"
#include "social/rank/PlayerRankController.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::social::rank {

using ui::SetActive;

namespace {

// Looks the controller up through the live player state on each call instead of keeping a pointer,
// so a panel does not hold one across a change of player. The result is null without a player, and
// the callers here test it before use.
PlayerRankController* Ladder() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PlayerRankController::Of(*player) : nullptr;
}

// An unset loader reference is skipped, so a missing badge slot does not stop the rest of the
// panel from being filled.
void LoadBadge(const platform::ObjectRef<ui::SpriteLoader>& loader, const cfg::PBEVPLaerderboardDivisionItem& row) {
    if (ui::SpriteLoader* target = loader.Get()) {
        target->Load(schema::config::DivisionBadgeSprite(row));
    }
}

// Both ends are inclusive: with [1, 5], places 1 and 5 match and 6 does not. The size test has to
// come first because Get(0) and Get(1) need two entries.
bool InRange(const google::protobuf::RepeatedField<int32_t>& range, int32_t place) {
    return range.size() >= 2 && range.Get(0) <= place && place <= range.Get(1);
}

} // namespace

void RegisterRankPanelTypes() {
    PlayerRankResultPanel::RegisterType();
    PlayerRankDesItem::RegisterType();
    PlayerRankDesPanel::RegisterType();
    PlayerRankEnterPanel::RegisterType();
    UIRankStoreWidget::RegisterType();
}

PeriodResult SettlePeriod(const cfg::PBEVPLaerderboardDivisionItem& from, int32_t divisionCount, int32_t current,
                          int32_t place) {
    // std::clamp needs an upper bound that is not below the lower one, so an empty table counts as
    // one division here.
    const int32_t top = std::max(1, divisionCount);
    if (InRange(from.divsionup(), place)) {
        // With division 3 of 10 and an up range of [1, 5], place 2 gives RankUp and division 4. At
        // division 10 the 11 is held at 10 while the status stays RankUp, so whether the number
        // moved has to be read from the division, not from the status.
        return {RankLvStatus::RankUp, std::clamp(current + 1, 1, top)};
    }
    if (InRange(from.divisiondown(), place)) {
        // With a down range of [41, 50], place 45 takes division 3 to 2. At division 1 the clamp
        // turns 0 back into 1.
        return {RankLvStatus::RankDown, std::clamp(current - 1, 1, top)};
    }
    return {RankLvStatus::RankEqual, current};
}

// ===== the period result =====

void PlayerRankResultPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<PlayerRankResultPanel>(std::string(kClassName), "UIBase");
}

void PlayerRankResultPanel::InitUIRefs() {
    // OnOpen calls this on every opening; the flag keeps the lookups and the button binding to a
    // single run.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rankDownRoot = GetUIRef<platform::GameObject>("rankDownRoot");
    rankEqualRoot = GetUIRef<platform::GameObject>("rankEqualRoot");
    rankUpRoot = GetUIRef<platform::GameObject>("rankUpRoot");
    rankformLvLoader = GetUIRef<ui::SpriteLoader>("rankformLvLoader");
    ranktoLvLoader = GetUIRef<ui::SpriteLoader>("ranktoLvLoader");
    anima = GetUIRef<platform::ui::Animation>("anima");
    BindButton("skipBtn", [this] { OnSkip(); });
}

void PlayerRankResultPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Has to be reset before the routine starts, because a panel that was opened earlier may still
    // hold true from its last showing and the skip button would then close it at once.
    canClose = false;
    StartRoutine(ShowResult());
}

// Presses are ignored until ShowResult has set canClose, so the player cannot leave before the
// result has been on screen for the delay.
void PlayerRankResultPanel::OnSkip() {
    if (canClose) {
        Close();
    }
}

bool PlayerRankResultPanel::ApplyResult(PlayerRankController& ladder, const cfg::PBEVPLaerderboardDivisionItem& from) {
    player::PlayerData& player = ladder.Player();
    auto* save = player.Data();
    const cfg::PBEVPLaerderboardDivision* table = ladder.Divisions();
    if (save == nullptr || table == nullptr) {
        return false;
    }
    const int32_t before = save->pranklv();
    // Without rank data the place is 0. That lies outside a range that starts at 1 or higher, so
    // with such ranges the division stays as it is.
    const int32_t place = ladder.curRankData ? ladder.curRankData->rank() : 0;
    // The ranges come from the division passed in, while the number that moves up or down comes
    // from the save. The table's row count serves as the highest division number.
    const PeriodResult result = SettlePeriod(from, table->items_size(), before, place);
    rankStatus = result.status;
    // Both badges start from the same row. toDivision is replaced further down only when the
    // division number changes, so an unchanged division shows the same badge twice.
    fromDivision = from;
    toDivision = from;
    if (anima.Get() != nullptr) {
        anima->Play(rankStatus == RankLvStatus::RankUp     ? "UI_PlayerRankResultPanel_open_up"
                    : rankStatus == RankLvStatus::RankDown ? "UI_PlayerRankResultPanel_open_down"
                                                           : "UI_PlayerRankResultPanel_open_Equal");
    }
    // Compares numbers instead of the status, so a move that the clamp held back causes no write
    // and no upload.
    if (result.division != before) {
        save->set_pranklv(result.division);
        player.SaveAndUpload();
        const cfg::PBEVPLaerderboardDivisionItem* to = ladder.DivisionConfig(result.division);
        if (to == nullptr) {
            platform::log::Warning("[Rank] no division {} in the division table", result.division);
            return false;
        }
        toDivision = *to;
    }
    LoadBadge(rankformLvLoader, fromDivision);
    LoadBadge(ranktoLvLoader, toDivision);
    // The three tests compare one status with its three values, so one root is shown and the other
    // two are hidden, whatever the prefab had active before.
    SetActive(rankDownRoot, rankStatus == RankLvStatus::RankDown);
    SetActive(rankEqualRoot, rankStatus == RankLvStatus::RankEqual);
    SetActive(rankUpRoot, rankStatus == RankLvStatus::RankUp);
    const int32_t players = ladder.curRankData ? ladder.curRankData->rankdata_size() : 0;
    // The status travels as its enum value: -1 for down, 0 for equal, 1 for up. The player count
    // is the number of rows in the rank data, or 0 when there is none.
    ladder.SendEvent(EPRankReason::PRankEnd, place, static_cast<int32_t>(rankStatus), players);
    ladder.ClearPRankPostEvent();
    return true;
}

platform::Routine PlayerRankResultPanel::ShowResult() {
    // Without a parameter, the division of the save (the one the rank panel passes; the first one before the
    // player met the ladder).
    const auto* param = std::any_cast<OpenParam>(&Param());
    PlayerRankController* ladder = Ladder();
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, which leads to the fallback. The row is only borrowed; ApplyResult copies it
    // into fromDivision, and nothing uses the pointer after the wait below.
    const cfg::PBEVPLaerderboardDivisionItem* from =
        param != nullptr ? &param->divisionConfig
        : ladder != nullptr ? ladder->DivisionConfig(std::max(1, ladder->RankLv()))
                            : nullptr;
    if (from == nullptr || ladder == nullptr || !ApplyResult(*ladder, *from)) {
        platform::log::Warning("[Rank] the period result cannot be shown ({}); the panel closes",
                               ladder == nullptr ? "no ladder" : "no division row");
        canClose = true;
        Close();
        co_return;
    }
    // The result is already applied and visible at this point. Only the permission to close waits,
    // for 1.5 seconds.
    co_await platform::Seconds{kCloseDelaySeconds};
    canClose = true;
}

// ===== the division overview =====

void PlayerRankDesItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PlayerRankDesItem>("PlayerRankDesItem", "UIWidget");
}

void PlayerRankDesItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    itemName = GetUIRef<platform::ui::Text>("itemName");
    sp = GetUIRef<ui::SpriteLoader>("sp");
    arrowObj = GetUIRef<platform::GameObject>("arrowObj");
}

void PlayerRankDesItem::SetData(const cfg::PBEVPLaerderboardDivisionItem& config, bool end) {
    // A row that was just instantiated may not have its references yet, so they are fetched here
    // before the first use; the flag makes later calls cheap.
    InitUIRefs();
    if (platform::ui::Text* name = itemName.Get()) {
        // An empty name clears the text, which also removes whatever the template showed, instead
        // of looking up an empty key.
        if (config.divisionname().empty()) {
            name->SetText("");
        } else {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", config.divisionname()));
        }
    }
    SetActive(arrowObj, !end);
    LoadBadge(sp, config);
}

void PlayerRankDesPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<PlayerRankDesPanel>(std::string(kClassName), "UIBase");
}

void PlayerRankDesPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    lvItem = GetUIRef<PlayerRankDesItem>("lvItem");
    itemRoot = GetUIRef<platform::GameObject>("itemRoot");
    BindButton("skipBtn", [this] { Close(); });
}

void PlayerRankDesPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Rows from an earlier opening are destroyed first, or a second opening would list the
    // divisions twice. A reference whose object is already gone gives null and is skipped.
    for (const auto& item : items) {
        if (PlayerRankDesItem* row = item.Get()) {
            platform::Destroy(row->GetGameObject());
        }
    }
    items.clear();
    // lvItem serves only as the template for the copies, so it stays hidden itself.
    SetActive(lvItem, false);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBEVPLaerderboardDivision>() : nullptr;
    PlayerRankDesItem* templ = lvItem.Get();
    platform::GameObject* root = itemRoot.Get();
    if (table == nullptr || templ == nullptr || root == nullptr) {
        return;
    }
    for (int i = 0; i < table->items_size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        // The copy is made from the hidden template, so it has to be switched on explicitly.
        copy->SetActive(true);
        if (auto* row = copy->GetComponent<PlayerRankDesItem>()) {
            // The last argument marks the final row, which gets no arrow: in a table of 10 that is
            // i = 9.
            row->SetData(table->items(i).value(), i + 1 == table->items_size());
            items.emplace_back(row);
        }
    }
}

// ===== the entry pop-up =====

void PlayerRankEnterPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<PlayerRankEnterPanel>(std::string(kClassName), "UIBase");
}

void PlayerRankEnterPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    lvRankLoader = GetUIRef<ui::SpriteLoader>("lvRankLoader");
    BindButton("closeBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Push(PlayerRankDesPanel::kUIName);
        }
    });
    BindButton("playBtn", [this] { OnplayBtnClick(); });
}

void PlayerRankEnterPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    PlayerRankController* ladder = Ladder();
    // A rank level of 0 is raised to 1, so a save without a division yet shows the first badge.
    // Without a ladder or a matching row the loader is left untouched.
    const cfg::PBEVPLaerderboardDivisionItem* division =
        ladder != nullptr ? ladder->DivisionConfig(std::max(1, ladder->RankLv())) : nullptr;
    if (division != nullptr) {
        LoadBadge(lvRankLoader, *division);
    }
}

// Static, and given the manager as an argument, because it runs as the reward callback, when the
// entry panel may already be closed.
void PlayerRankEnterPanel::OnPopPanel(ui::UIManager* manager) {
    if (manager == nullptr || manager->GetPanel(kLevelScreen) != nullptr) {
        return;
    }
    manager->Push(kLevelStartPanel);
}

void PlayerRankEnterPanel::OnplayBtnClick() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(false);
    }
    // Fetched before Close() and captured by value, so the callback does not depend on this panel.
    // The reward task is not awaited; Close() follows without waiting for it to finish. Without a
    // ladder there is no callback, and the button just closes the panel.
    ui::UIManager* manager = Manager();
    if (PlayerRankController* ladder = Ladder()) {
        (void)ladder->GetNewPlayerReward([manager] { OnPopPanel(manager); });
    }
    Close();
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableSceneBlur(true);
    }
}

// ===== the streak score widget =====

void UIRankStoreWidget::RegisterType() {
    // The names given here are the keys under which the fields are registered, so renaming one
    // means changing the data that refers to it as well.
    platform::ui::ComponentRegistry::Register<UIRankStoreWidget>("UIRankStoreWidget", "UIWidget")
        .Field<int32_t>("ActivityID", &UIRankStoreWidget::ActivityID)
        .Field<bool>("IsThumbnail", &UIRankStoreWidget::IsThumbnail)
        .ObjectRefs("normalNumbers", &UIRankStoreWidget::normalNumbers)
        .ObjectRefs("activeNumbers", &UIRankStoreWidget::activeNumbers);
}

const cfg::LevelStreakScoreList* UIRankStoreWidget::Table() const {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::LevelStreakScoreList>() : nullptr;
}

// Gives the streak length itself, not a table row; FullFormRow and ThumbnailRow turn it into one.
// Without a player the streak is 0.
int32_t UIRankStoreWidget::GetScoreIndex() const {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return 0;
    }
    switch (ActivityID) {
    case kPlayerRankActivity:
        return player->PlayerRankWinningStreak();
    case kGvgActivity:
        return player->GvgWinningStreak();
    default:
        return player->GetWinningStreakNum();
    }
}

// With 6 rows, streak 2 gives row 2 and streak 9 gives row 5. Zero rows are handled apart because
// the upper bound would be -1, below the lower one.
int32_t UIRankStoreWidget::FullFormRow(int32_t streak, int32_t rows) {
    return rows < 1 ? 0 : std::clamp(streak, 0, rows - 1);
}

// Does not stop at the first match, so the last matching row wins. With streak counts 0, 1, 3 and
// 5, a streak of 4 gives row 2, whereas FullFormRow would give row 3 for the same table.
int32_t UIRankStoreWidget::ThumbnailRow(const cfg::LevelStreakScoreList& table, int32_t streak) {
    int32_t row = 0;
    for (int i = 0; i < table.scores_size(); ++i) {
        if (table.scores(i).streak_count() <= streak) {
            row = i;
        }
    }
    return row;
}

namespace {

// A list entry may be a game object or a component on one, and both lead to the game object. An
// index past the end or an empty reference gives null, since dynamic_cast of null is null; callers
// rely on this instead of checking the list sizes.
platform::GameObject* NumberObject(const platform::ui::ObjectRefList& list, size_t i) {
    if (i >= list.size()) {
        return nullptr;
    }
    platform::Object* object = list[i].Get();
    if (auto* game = dynamic_cast<platform::GameObject*>(object)) {
        return game;
    }
    auto* component = dynamic_cast<platform::Component*>(object);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

void ShowNumber(platform::GameObject* object, int32_t score) {
    if (object == nullptr) {
        return;
    }
    if (auto* text = object->GetComponentInChildren<platform::ui::Text>(true)) {
        text->SetText(fmt::format("{}", score));
    }
}

} // namespace

void UIRankStoreWidget::Start() {
    if (IsThumbnail) {
        UpdateThumbnailView();
    } else {
        UpdateView();
    }
}

// Puts every row that has a score back to its unmarked state first and marks the reached one
// afterwards, so it can be called again after the streak changed without leaving two rows marked.
// Objects beyond the table's rows keep the state they had.
void UIRankStoreWidget::UpdateView() {
    const cfg::LevelStreakScoreList* table = Table();
    if (table == nullptr) {
        return;
    }
    const int32_t rows = table->scores_size();
    for (size_t i = 0; i < normalNumbers.size(); ++i) {
        platform::GameObject* object = NumberObject(normalNumbers, i);
        if (object != nullptr && static_cast<int32_t>(i) < rows) {
            ShowNumber(object, table->scores(static_cast<int>(i)).score());
            object->SetActive(true);
        }
    }
    for (size_t i = 0; i < activeNumbers.size(); ++i) {
        platform::GameObject* object = NumberObject(activeNumbers, i);
        if (object != nullptr && static_cast<int32_t>(i) < rows) {
            ShowNumber(object, table->scores(static_cast<int>(i)).score());
            object->SetActive(false);
        }
    }
    // FullFormRow gives 0 for an empty table, so without this return the first pair would be
    // swapped although no score was written to it.
    if (rows < 1) {
        return;
    }
    const size_t k = static_cast<size_t>(FullFormRow(GetScoreIndex(), rows));
    if (platform::GameObject* normal = NumberObject(normalNumbers, k)) {
        normal->SetActive(false);
    }
    if (platform::GameObject* active = NumberObject(activeNumbers, k)) {
        active->SetActive(true);
    }
}

// The small form shows a single score: each entry of activeNumbers gets the same text, and their
// visibility is not touched. The size test is needed because ThumbnailRow gives 0 even for an
// empty table, where row 0 does not exist.
void UIRankStoreWidget::UpdateThumbnailView() {
    const cfg::LevelStreakScoreList* table = Table();
    if (table == nullptr || table->scores_size() < 1) {
        return;
    }
    const int32_t score = table->scores(ThumbnailRow(*table, GetScoreIndex())).score();
    for (size_t i = 0; i < activeNumbers.size(); ++i) {
        ShowNumber(NumberObject(activeNumbers, i), score);
    }
}

} // namespace orvel::social::rank
