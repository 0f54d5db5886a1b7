/*
 * Fills a pop-up from one board row and, when its join button is pressed, takes the player to what
 * the row names. OnOpen copies the row in; player, tables and tip screens come from the services
 * handed to SetServices, and a press copes with any of them being unset. OnjoinBtnClick works in a
 * fixed order: check the row, close the board, run the entry action or push the panel, then start
 * the delayed close. A refused check returns early and leaves the pop-up open.
 */
#include "liveops/activity/board/UIActivityEntryDescribe.h"

#include "liveops/activity/ActivitySeams.h"
#include "liveops/activity/board/UIActivityEntryEnter.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::liveops::activity {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// ContextSlot finds its value by type, so this wrapper gives the pop-up's services a slot of their
// own.
struct UIActivityEntryDescribeInstalledServicesSeam {
    UIActivityEntryDescribe::Services value;
};
UIActivityEntryDescribe::Services& InstalledServices() {
    return platform::ContextSlot<UIActivityEntryDescribeInstalledServicesSeam>().value;
}

// Decides whether a name from the table may go to Push: the exact name must be among the panel
// table's entries, and an empty table matches nothing.
bool IsRegisteredPanel(std::string_view uiName) {
    const auto entries = ui::PanelNameTable::Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [uiName](const ui::PanelNameEntry& entry) { return entry.uiName == uiName; });
}

} // namespace

void UIActivityEntryDescribe::SetServices(Services services) {
    InstalledServices() = std::move(services);
}

void UIActivityEntryDescribe::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityEntryDescribe>(std::string(kClassName), "UIBase");
}

void UIActivityEntryDescribe::InitUIRefs() {
    // Runs once per instance although OnOpen calls it at each opening; a second pass would bind
    // both buttons again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    joinBtn = GetUIRef<platform::ui::Button>("joinBtn");
    poster = GetUIRef<ui::SpriteLoader>("poster");
    title = GetUIRef<platform::ui::Text>("title");
    describe = GetUIRef<platform::ui::Text>("describe");
    time = GetUIRef<platform::ui::Text>("time");
    BindButton("joinBtn", [this] { OnjoinBtnClick(); });
    BindButton("close", [this] { OncloseClick(); });
}

void UIActivityEntryDescribe::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null instead of throwing when the parameter is missing or
    // of another type; the row of the previous opening, or a default one, then stays in place.
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        _openParam = *param;
    }
    const cfg::ActivityBoardConfig& row = _openParam.boardConfig;
    if (platform::ui::Text* label = title.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", row.name()));
    }
    if (platform::ui::Text* label = describe.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", row.description()));
    }
    if (ui::SpriteLoader* picture = poster.Get()) {
        // An empty key means no poster name or a refused one; Load is not called then.
        if (const std::string key = PosterKey(row.poster()); !key.empty()) {
            picture->Load(key);
        }
    }
    if (platform::ui::Text* label = time.Get()) {
        label->GetGameObject()->SetActive(!row.time().empty());
        label->SetText(row.time());
    }
    if (platform::ui::Button* join = joinBtn.Get()) {
        join->GetGameObject()->SetActive(row.click_type() != 2 && !row.function().empty());
    }
    m_Reported = false;
}

void UIActivityEntryDescribe::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    platform::log::Info("[UI] activity description shown: {}, join {}", _openParam.boardConfig.function(),
                        JoinShown() ? RefPosition("joinBtn") : std::string("hidden"));
}

bool UIActivityEntryDescribe::JoinShown() const {
    const platform::ui::Button* join = joinBtn.Get();
    return join != nullptr && join->GetGameObject()->IsActiveSelf();
}

void UIActivityEntryDescribe::OnjoinBtnClick() {
    const Services& services = InstalledServices();
    player::PlayerData* player = services.player ? services.player() : nullptr;
    const cfg::ActivityBoardConfig& entry = _openParam.boardConfig;
    const std::string& function = entry.function();
    static IActivityScreens noScreens;
    IActivityScreens& screens = services.screens != nullptr ? *services.screens : noScreens;
    static const cfg::PBActivityBaseConfig noActivities;
    const cfg::PBActivityBaseConfig* table =
        services.configs != nullptr ? services.configs->Get<cfg::PBActivityBaseConfig>() : nullptr;
    const schema::config::ActivityRowIndex rows(table != nullptr ? *table : noActivities);
    if (const cfg::ActivityBaseConfig* activity = rows.Find(function); activity != nullptr && player != nullptr) {
        platform::log::Debug("[Activity] join {}: level {} of {}", activity->ui_prefab(), player->Level(),
                             activity->level());
    }
    // Level and last task count as 0 without a player or save, so the check below still runs.
    const int32_t level = player != nullptr ? player->Level() : 0;
    const int32_t lastTask = player != nullptr && player->Data() != nullptr ? player->Data()->last_task_id() : 0;
    // Calling an empty std::function throws, so an unset service answers false for every task
    // instead.
    const auto taskExists = [&services](int32_t taskId) { return services.taskExists && services.taskExists(taskId); };
    // Every result but Open returns from the switch, so for a refused row no board is closed,
    // nothing opens and the closing routine does not start.
    const schema::config::BoardJoinCheck check = schema::config::CheckBoardJoin(entry, rows, level, lastTask, taskExists);
    switch (check.result) {
    case schema::config::BoardJoin::NotAllowed:
        return; // the check logged the refused name
    case schema::config::BoardJoin::LevelLimit:
        screens.ShowTip("ui_activityBroad_levelLimit", {std::to_string(check.level)});
        return;
    case schema::config::BoardJoin::TaskLimitTip:
        screens.ShowTip("ui_activityBroad_taskLimit");
        return;
    case schema::config::BoardJoin::TaskLimitSilent:
        return;
    case schema::config::BoardJoin::Open:
        break;
    }
    // The board goes first: a feature that opens a scene (the event room) would come up under it.
    if (Manager() != nullptr && Manager()->IsLoaded(UIActivityEntryEnter::kUIName)) {
        Manager()->Close(UIActivityEntryEnter::kUIName);
    }
    // The entry action wins over a panel of the same name: the panel lookup is reached only when
    // this call returns false.
    if (player != nullptr && player->RunActEnterCallBack(function)) {
        // the player state's entry action ran
    } else if (IsRegisteredPanel(function) && Manager() != nullptr) {
        Manager()->Push(function);
    } else {
        platform::log::Warning("[Activity] the board names \"{}\": neither an entry action nor a panel", function);
    }
    // A feature that opens once its server answers: closing the board and this page is no return to the main
    // screen, and the pop-up queue waits for the player's next one.
    const ui::UIManager* panels = Manager();
    // Has to follow the branch above, whose action or push can change what is loading or open.
    // With nothing loading and this page last in the open order, the hold is set; with another
    // panel last, or one still loading, it is not.
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current();
        views != nullptr && panels != nullptr && !panels->IsAnyLoading() &&
        (panels->OpenOrders().empty() || panels->OpenOrders().back() == UIName())) {
        views->HoldNextMainPop();
    }
    StartRoutine(DelayCloseSelf());
}

// Suspends without blocking the frame, so the page stays up during the wait and Close runs when it
// ends.
platform::Routine UIActivityEntryDescribe::DelayCloseSelf() {
    co_await platform::Seconds{kCloseDelaySeconds};
    Close();
}

} // namespace orvel::liveops::activity
