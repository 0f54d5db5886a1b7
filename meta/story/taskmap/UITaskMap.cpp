/*
 * Runs the story map panel, which shows either a task page, with a chapter's groups as icons along
 * a path and as scrolling cards, or a season page. The static entries start a group, update the
 * open panel or push a new one. Opening the panel and returning to the task page both go through
 * Build, which recreates icons and cards from m_chapter and m_review, so these two must be set
 * before it runs. After that Update lets the cards' scroll position set the icon sizes, and an
 * icon press moves the scroll.
 */
#include "meta/story/taskmap/UITaskMap.h"

#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/play/AnyClickDestroy.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/taskmap/UIKxChapter.h"
#include "meta/story/taskmap/UIReviewBuildResults.h"
#include "meta/story/taskmap/UITaskMapCard.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "schema/player/LocalDataRecord.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::story::taskmap {

namespace log = platform::log;
namespace sc = schema::config;

namespace {

// The effect bit that marks a chapter's cartoon as due on this panel; InitCartoonIfNeed looks for
// it and clears it.
constexpr int32_t kTaskMapBit = schema::player::kUnlockEffectTaskMap;

// Status sprites of a map icon's background and bar.
std::string_view IconBg(TaskGroupStatus status) {
    switch (status) {
    case TaskGroupStatus::Done:
        return "TaskMap/IconBgDone";
    case TaskGroupStatus::Running:
        return "TaskMap/IconBgRunning";
    // Leaves the switch for the shared return, so a value outside the enum gets the locked
    // background too.
    case TaskGroupStatus::Lock:
        break;
    }
    return "TaskMap/IconBgLock";
}

} // namespace

void UITaskMap::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITaskMap>("UITaskMap", "UIBase")
        .Field("CardSpacing", &UITaskMap::CardSpacing);
}

// OnOpen calls this on each opening, so the flag keeps the buttons from being bound twice.
void UITaskMap::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_TaskPage = view::RefObject(*this, "TaskPage");
    m_SeasonPage = GetUIRef<UIKxChapter>("SeasonPage");
    m_MapRoot = view::RefObject(*this, "MapRoot");
    m_CartoonRoot = view::RefObject(*this, "CartoonRoot");
    m_IconRoot = view::RefObject(*this, "Icons");
    m_IconPrefab = GetUIRef<UITaskMapIcon>("IconPrefab");
    m_CardPrefab = GetUIRef<UITaskMapCard>("CardPrefab");
    m_CardScroll = GetUIRef<platform::ui::ScrollRect>("CardScroll");
    m_EpisodeNum = GetUIRef<platform::ui::Text>("EpisodeNum");
    m_BackButton = view::RefObject(*this, "BackButton");
    m_SeasonButton = view::RefObject(*this, "SeasonButton");
    BindButton("CloseButton", [this] { Close(); });
    BindButton("SeasonButton", [this] { OnSeasonButtonClick(); });
    BindButton("BackButton", [this] { OnBackClick(); });
}

// ===== entering =====

UITaskMap* UITaskMap::Instance() {
    ui::UIManager* panels = TaskMapServices::Current().panels;
    // On null the callers differ: Enter goes on to push a new panel, while ShowTaskPage does
    // nothing.
    return panels != nullptr ? panels->Get<UITaskMap>(kPanelName) : nullptr;
}

// Looks for the first open task of the group's chain just to see whether it is a make-up task,
// which is executed directly. Every other case goes to RunTaskGroup, including a group whose chain
// is not found or has no open task left.
void UITaskMap::StartGroup(const cfg::PBKxTaskGroup& group) {
    tasks::TaskManager* tasks = TaskMapServices::Current().tasks;
    if (tasks == nullptr) {
        log::Info("[UI] task map: no task manager, group {} does not run", group.group_id());
        return;
    }
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    const cfg::PBKxTasksChain* chain = chapters != nullptr ? chapters->GetTaskChain(group.chain_id()) : nullptr;
    const cfg::PBKxTask* first = nullptr;
    if (chain != nullptr) {
        bool running = false;
        for (const int32_t id : chain->taskid()) {
            // A task ends the search if it is not complete or if it is reported as running. In a
            // chain {11100, 11101, 11102} with 11100 complete and not running, the search stops at
            // 11101.
            if (!tasks->IsTaskComplete(id, running) || running) {
                first = tasks->GetTaskData(id);
                break;
            }
        }
    }
    if (first != nullptr && first->tasktype() == static_cast<int32_t>(TaskType::MakeUp)) {
        // The make-up panel plays the rest of the chain itself.
        tasks->ExecuteTask(first->id());
        return;
    }
    // The false asks for a normal run; ReviewTaskGroup passes true to replay the group.
    tasks->RunTaskGroup(group.group_id(), false);
}

// From the main screen, a current group that has already been begun resumes at once and the map is
// skipped; one at 0 percent opens the map instead. From elsewhere, a map that already exists is
// refreshed in place, so that no second one is pushed.
void UITaskMap::Enter(bool fromMain) {
    const TaskMapServices& services = TaskMapServices::Current();
    if (services.panels == nullptr) {
        log::Info("[UI] task map: no panel manager, the map stays closed");
        return;
    }
    if (fromMain && services.chapters != nullptr) {
        const cfg::PBKxTaskGroup* group = services.chapters->FirstUnfinishedGroup(services.chapters->CurrentChapter());
        if (group != nullptr && services.chapters->GetCompletePercent(*group) > 0.0) {
            StartGroup(*group);
            return;
        }
    }
    if (!fromMain) {
        if (UITaskMap* map = Instance()) {
            map->Refresh();
            return;
        }
    }
    services.panels->Push(kPanelName, OpenParam{});
}

void UITaskMap::ShowTaskPage(int32_t chapterId, bool review) {
    if (UITaskMap* map = Instance()) {
        map->ShowTask(chapterId, review);
    }
}

// The type of the chain's first task decides how the whole group is reviewed: a build group opens
// the room panel, a story group runs again in review mode, and a make-up group opens its result
// panel. Other types do nothing.
void UITaskMap::ReviewTaskGroup(int32_t groupId) {
    const TaskMapServices& services = TaskMapServices::Current();
    if (services.chapters == nullptr || services.tasks == nullptr) {
        return;
    }
    const cfg::PBKxTaskGroup* group = services.chapters->GetTaskGroup(groupId);
    const cfg::PBKxTasksChain* chain = group != nullptr ? services.chapters->GetTaskChain(group->chain_id()) : nullptr;
    const cfg::PBKxTask* first =
        chain != nullptr && !chain->taskid().empty() ? services.tasks->GetTaskData(chain->taskid(0)) : nullptr;
    if (first == nullptr) {
        log::Info("[UI] task map: group {} has no task to review", groupId);
        return;
    }
    switch (static_cast<TaskType>(first->tasktype())) {
    case TaskType::Build:
        if (services.panels != nullptr) {
            services.panels->Open(UIReviewBuildResults::kPanelName,
                                  UIReviewBuildResults::OpenParam{.firstTask = first->id()});
        }
        break;
    case TaskType::Story:
        services.tasks->RunTaskGroup(groupId, true);
        break;
    case TaskType::MakeUp: {
        // A chain can name its own panel; an empty name falls back to the common make-up panel.
        const std::string panel = chain->panelname().empty() ? std::string(sc::kStoryMakeUpPanel) : chain->panelname();
        log::Info("[UI] task map: the make-up result of group {} shows in {}", groupId, panel);
        // The catalog is asked first, so a panel name with no asset behind it is logged but not
        // opened.
        if (services.panels != nullptr && services.panels->Catalog() != nullptr &&
            services.panels->Catalog()->Find(std::string(ui::UIManager::kAssetFolder) + panel) != nullptr) {
            services.panels->Open(panel, *chain);
        }
        break;
    }
    }
}

// ===== pages =====

void UITaskMap::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Opened with its parameter, or with the page alone.
    OpenParam open;
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        open = *param;
    } else if (const auto* page = std::any_cast<TaskMapPage>(&Param())) {
        open.openUI = *page;
    }
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    m_chapter = chapters != nullptr ? chapters->CurrentChapter() : 0;
    m_review = false;
    // Until this is set, OnEnable builds nothing, because the chapter and page have not been
    // chosen yet.
    m_opened = true;
    // Update counts this down: the first call makes it 1, the second makes it 0 and writes the
    // report.
    m_framesToReport = 2;
    Build();
    if (open.openUI == TaskMapPage::Season) {
        GoToEpisode(open.episodeId);
    } else {
        ShowPage(TaskMapPage::Task);
    }
}

// Progress may have moved on while the panel was inactive, so the task page is rebuilt for the
// chapter that is now current. A review keeps the chapter it was showing. With the season page up
// nothing is rebuilt, since OnBackClick does that on the way back.
void UITaskMap::OnEnable() {
    UIBase::OnEnable();
    if (m_opened && !IsSeasonPageShown()) {
        const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
        if (!m_review && chapters != nullptr) {
            m_chapter = chapters->CurrentChapter();
        }
        Build();
    }
}

bool UITaskMap::IsSeasonPageShown() const {
    // Reads the page's own active flag, so the answer does not depend on whether its parents are
    // active.
    return m_SeasonPage != nullptr && m_SeasonPage->GetGameObject()->IsActiveSelf();
}

void UITaskMap::ShowPage(TaskMapPage page) {
    const bool season = page == TaskMapPage::Season;
    view::SetActive(m_TaskPage, !season);
    view::SetActive(m_SeasonButton, !season);
    view::SetActive(m_BackButton, season);
    // The season page is only switched off here; to bring it up, GoToEpisode follows with the
    // page's own opening call.
    if (!season) {
        view::SetActive(m_SeasonPage, false);
    }
}

void UITaskMap::GoToEpisode(int32_t episodeId) {
    ShowPage(TaskMapPage::Season);
    if (m_SeasonPage == nullptr) {
        return;
    }
    // Ids start at 1 here: 0, as passed by the season button, opens the page without choosing an
    // episode.
    if (episodeId > 0) {
        m_SeasonPage->OpenSelectEpisode(episodeId);
    } else {
        m_SeasonPage->OnOpen();
    }
}

void UITaskMap::OnSeasonButtonClick() {
    GoToEpisode(0);
    // Restarts the countdown, so the newly shown page is reported as well.
    m_framesToReport = 2;
}

void UITaskMap::OnBackClick() {
    ShowTask(0, false);
    m_framesToReport = 2;
}

void UITaskMap::Refresh() {
    ShowTask(0, false);
}

// The id counts in review mode; otherwise the manager's current chapter replaces it. With chapter
// 5 current, ShowTask(3, true) shows 3 and ShowTask(3, false) shows 5. An id of 0 means the
// current chapter in both modes.
void UITaskMap::ShowTask(int32_t chapterId, bool review) {
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    m_chapter = chapterId > 0 ? chapterId : (chapters != nullptr ? chapters->CurrentChapter() : 0);
    m_review = review;
    if (!review && chapters != nullptr) {
        m_chapter = chapters->CurrentChapter();
    }
    // Built before the page is switched on, so it appears already filled.
    Build();
    ShowPage(TaskMapPage::Task);
}

// Recreates the whole task page instead of updating it, so it can be called again after any change
// of chapter, mode or progress. Icons and cards are independent: if the prefab or root of one is
// missing, the other is still made.
void UITaskMap::Build() {
    view::DestroyChildren(m_IconRoot);
    // Cleared along with the objects, so that Update and OnIconClick find no destroyed entries in
    // the lists.
    m_icons.clear();
    if (m_CardScroll != nullptr && m_CardScroll->GetContent() != nullptr) {
        view::DestroyChildren(m_CardScroll->GetContent()->GetGameObject());
    }
    m_cards.clear();
    // Outside the range of real positions, which start at 0, so the next Update sees a change and
    // sizes the new icons.
    m_focus = -1.0f;
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    if (chapters == nullptr) {
        log::Info("[UI] task map: no chapter manager, the map shows no groups");
        return;
    }
    std::vector<const cfg::PBKxTaskGroup*> groups;
    // The order of the config is kept, and a group's place in this filtered list becomes the index
    // given to both its icon and its card.
    for (const cfg::PBKxTaskGroup& group : chapters->TaskGroups().taskgroups()) {
        if (group.chapter() == m_chapter) {
            groups.push_back(&group);
        }
    }
    if (m_EpisodeNum != nullptr) {
        // The entry's "{0}" is the chapter of the page's first group.
        m_EpisodeNum->SetText(ui::Match3TextOf(kEpisodeKey, groups.empty() ? m_chapter : groups.front()->chapter()));
    }
    const int count = static_cast<int>(groups.size());
    for (int i = 0; i < count; ++i) {
        const cfg::PBKxTaskGroup& group = *groups[static_cast<size_t>(i)];
        const TaskGroupStatus status = chapters->GetTaskGroupStatus(group);
        if (m_IconPrefab != nullptr && m_IconRoot != nullptr) {
            platform::GameObject* object = platform::ui::Instantiate(*m_IconPrefab->GetGameObject(), m_IconRoot);
            if (auto* icon = object != nullptr ? object->GetComponent<UITaskMapIcon>() : nullptr) {
                object->SetActive(true);
                icon->m_Index = i;
                // Along the path: spread over the map's width, alternating up and down.
                const float x =
                    count > 1 ? -360.0f + 720.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0;
                // With five groups x runs through -360, -180, 0, 180 and 360 while y alternates 0,
                // 90, 0, 90, 0. A single group sits at x 0, which also avoids a division by zero.
                object->GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition(
                    {x, i % 2 == 0 ? 0.0f : 90.0f});
                view::SetPicture(dynamic_cast<platform::ui::Image*>(icon->Icon.Get()), group.icon());
                view::SetPicture(dynamic_cast<platform::ui::Image*>(icon->Bg.Get()), IconBg(status));
                if (auto* bar = dynamic_cast<platform::ui::Image*>(icon->Bar.Get())) {
                    // The percentage is a fraction here: 0.25 fills a quarter of the bar. The
                    // clamp keeps values outside 0 to 1 away from it.
                    bar->SetFillAmount(static_cast<float>(std::clamp(chapters->GetCompletePercent(group), 0.0, 1.0)));
                }
                icon->OnClick.AddListener([this](int32_t index) { OnIconClick(index); });
                m_icons.push_back(icon);
            }
        }
        if (m_CardPrefab != nullptr && m_CardScroll != nullptr && m_CardScroll->GetContent() != nullptr) {
            platform::GameObject* content = m_CardScroll->GetContent()->GetGameObject();
            platform::GameObject* object = platform::ui::Instantiate(*m_CardPrefab->GetGameObject(), content);
            if (auto* card = object != nullptr ? object->GetComponent<UITaskMapCard>() : nullptr) {
                object->SetActive(true);
                // The added half puts each card in the middle of its slot: with a spacing of 400
                // the cards stand at 200, 600, 1000.
                object->GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition(
                    {CardSpacing * (static_cast<float>(i) + 0.5f), 0.0f});
                card->Init(i, group,
                           {.status = status, .percent = chapters->GetCompletePercent(group), .review = m_review});
                m_cards.push_back(card);
            }
        }
    }
    if (m_CardScroll != nullptr && m_CardScroll->GetContent() != nullptr) {
        platform::ui::RectTransform* content = m_CardScroll->GetContent();
        // One slot of width per group, also when there are none; the height stays as it was.
        content->SetSizeDelta({CardSpacing * static_cast<float>(count), content->GetSizeDelta().y});
        // The card of the group in play first.
        int focus = 0;
        // The loop does not stop at a match, so of several running groups the last one gets the
        // focus. With none running the first card does.
        for (int i = 0; i < count; ++i) {
            if (chapters->GetTaskGroupStatus(*groups[static_cast<size_t>(i)]) == TaskGroupStatus::Running) {
                focus = i;
            }
        }
        const float range =
            std::max(CardSpacing * static_cast<float>(count) -
                         m_CardScroll->GetGameObject()->GetComponent<platform::ui::RectTransform>()->GetRect().width,
                     0.0f);
        // The content moves left, hence the minus, but no further than its far edge. With a
        // spacing of 400, five cards and a view 1000 wide, range is 1000: focus 1 gives -400, and
        // focus 4 gives -1000 instead of -1600. Content narrower than the view has range 0 and
        // stays put.
        content->SetAnchoredPosition(
            {-std::min(CardSpacing * static_cast<float>(focus), range), content->GetAnchoredPosition().y});
    }
    if (const cfg::ChapterInfo* chapter = chapters->GetChapter(m_chapter)) {
        LoadMap(*chapter);
        // A review leaves the cartoon out and so does not use up its pending effect.
        if (!m_review) {
            InitCartoonIfNeed(*chapter);
        }
    }
}

// Build runs often for the same chapter, so the name of the last background is remembered and an
// unchanged one is not loaded again.
void UITaskMap::LoadMap(const cfg::ChapterInfo& chapter) {
    if (chapter.map().empty() || chapter.map() == m_loadedMap || m_MapRoot == nullptr) {
        return; // the map keeps its background
    }
    ui::UIManager* panels = TaskMapServices::Current().panels;
    platform::assets::AssetCatalog* catalog = panels != nullptr ? panels->Catalog() : nullptr;
    const std::string address = "TaskGroupVariant/" + chapter.map();
    // Checked before the old background is destroyed, so an unknown address leaves the present one
    // standing.
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        log::Error("[UI] task map: no map background {}", address);
        return;
    }
    view::DestroyChildren(m_MapRoot);
    // Recorded before the asynchronous load has finished, so a Build in the meantime does not
    // start a second one.
    m_loadedMap = chapter.map();
    catalog->InstantiateAsync(address, m_MapRoot);
}

// Plays a chapter's cartoon when the pending effect names exactly this chapter. An effect for
// another chapter stays pending, as does one whose chapter has no cartoon set.
void UITaskMap::InitCartoonIfNeed(const cfg::ChapterInfo& chapter) {
    const std::optional<int32_t> armed = TaskMapServices::FindUnlockEffect(kTaskMapBit);
    if (!armed || *armed != chapter.id() || chapter.start_effect().empty()) {
        return;
    }
    // Cleared before the load starts, so a rebuild does not add the cartoon a second time. A
    // cartoon that turns out to be missing uses up the effect as well.
    TaskMapServices::ClearUnlockEffect(chapter.id(), kTaskMapBit);
    ui::UIManager* panels = TaskMapServices::Current().panels;
    platform::assets::AssetCatalog* catalog = panels != nullptr ? panels->Catalog() : nullptr;
    const std::string address = "ChapterCartoon/" + chapter.start_effect();
    if (catalog == nullptr || m_CartoonRoot == nullptr || catalog->Find(address) == nullptr) {
        log::Error("[UI] task map: no chapter cartoon {}", address);
        return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, m_CartoonRoot);
    // The cartoon goes at the player's first tap.
    handle.OnCompleted([handle] {
        if (platform::GameObject* cartoon = handle.Result().Get()) {
            cartoon->AddComponent<AnyClickDestroy>();
        }
    });
}

// The scroll takes a position from 0 to 1, so the index is divided by the last index: icon 2 of
// five cards goes to 0.5. Fewer than two cards leave nothing to scroll and would make the divisor
// 0.
void UITaskMap::OnIconClick(int32_t index) {
    if (m_CardScroll == nullptr || m_CardScroll->GetContent() == nullptr || m_cards.size() < 2) {
        return;
    }
    // Ends any glide still under way, which could otherwise carry the cards away from the position
    // set next.
    m_CardScroll->StopMovement();
    m_CardScroll->SetHorizontalNormalizedPosition(static_cast<float>(index) / static_cast<float>(m_cards.size() - 1));
}

// Logs which page is up. The button positions are added when the main screen supplies a
// windowPosition function and both buttons exist; the second button is the one ShowPage displays
// on that page.
void UITaskMap::ReportShown() {
    const auto& position = MainScreenServices::Current().windowPosition;
    const char* page = IsSeasonPageShown() ? "season page" : "task page";
    platform::GameObject* close = view::RefObject(*this, "CloseButton");
    platform::GameObject* toggle = IsSeasonPageShown() ? m_BackButton : m_SeasonButton;
    if (!position || close == nullptr || toggle == nullptr) {
        log::Info("[UI] task map shown: {} of chapter {}, {} groups", page, m_chapter, m_cards.size());
        return;
    }
    log::Info("[UI] task map shown: {} of chapter {}, {} groups, close {}, {} {}", page, m_chapter, m_cards.size(),
              position(*close), IsSeasonPageShown() ? "tasks" : "seasons", position(*toggle));
}

void UITaskMap::Update() {
    // Once a frame has drawn it.
    if (m_framesToReport > 0 && --m_framesToReport == 0) {
        ReportShown();
    }
    if (m_CardScroll == nullptr || m_icons.empty()) {
        return;
    }
    // Turns the scroll position into a place along the icons: with five icons, 0.5 becomes 2.0 and
    // 0.3 becomes 1.2. The clamp covers a scroll pulled past its ends, and a single icon is always
    // at 0.
    const float position = m_icons.size() < 2
                               ? 0.0f
                               : std::clamp(m_CardScroll->GetHorizontalNormalizedPosition(), 0.0f, 1.0f) *
                                     static_cast<float>(m_icons.size() - 1);
    // Differences up to a thousandth of a step are ignored, so the icons are not resized each
    // frame while the scroll rests.
    if (std::fabs(position - m_focus) > 1e-3f) {
        FocusIcons(position);
    }
}

// Size falls off with distance from the position: at 1.2, icon 1 gets 0.8 and icon 2 gets 0.2.
// Icons more than one step away get a negative value, such as -0.8 for icon 3.
void UITaskMap::FocusIcons(float position) {
    m_focus = position;
    for (size_t i = 0; i < m_icons.size(); ++i) {
        m_icons[i]->SetBigSize(1.0f - std::fabs(static_cast<float>(i) - position));
    }
}

} // namespace orvel::meta::story::taskmap
