#pragma once
// "UI_TaskMap": the story's task map. Its task page shows the groups of the current chapter (or of a
// finished chapter under review), one icon on the map and one card per group; its season page is the
// chapter screen (UIKxChapter). The main screen's task button enters it.
//
//   UITaskMap::Enter(true);            // resumes a partly done group, else pushes the map on its task page
//   panels.Push("UI_TaskMap", UITaskMap::OpenParam{.openUI = TaskMapPage::Season, .episodeId = 2});
//   UITaskMap::ShowTaskPage(1, true);  // a chapter card's review: that chapter's groups again
//
// The task page follows the managers installed in TaskMapServices; without them it is empty. A chapter
// just opened shows its cartoon once ("ChapterCartoon/" + start_effect). Main thread only.

#include "meta/story/tasks/StoryTypes.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class ScrollRect;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::story {
class UITaskMapIcon;
}

namespace orvel::meta::story::taskmap {

class UIKxChapter;
class UITaskMapCard;

namespace cfg = ::Orvel::Match3::Config;
using tasks::TaskGroupStatus;
using tasks::TaskMapPage;
using tasks::TaskType;

class UITaskMap : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UITaskMap";
    static constexpr std::string_view kPanelName = "UI_TaskMap";
    static constexpr std::string_view kEpisodeKey = "UI_episodenum";

    struct OpenParam {
        TaskMapPage openUI = TaskMapPage::Task;
        int32_t episodeId = 0; // the season page's chapter
    };

    // --- set in the asset ---
    float CardSpacing = 880.0f; // distance between two card centres

    // The main screen (true): a partly done first unfinished group of the current chapter plays on, else the
    // map opens. Otherwise the open map shows the current chapter again, or the map opens.
    static void Enter(bool fromMain);
    // The open map, or null.
    static UITaskMap* Instance();
    // The task page of a chapter (review: a finished chapter shown again), on the open map.
    static void ShowTaskPage(int32_t chapterId, bool review);
    // Plays a group: its first open task's road (a make-up task through its panel), or the group's run.
    static void StartGroup(const cfg::PBKxTaskGroup& group);
    // A finished group shown again: the make-up panel's result, the room as built, or the story replayed.
    static void ReviewTaskGroup(int32_t groupId);

    void OnOpen() override;
    void GoToEpisode(int32_t episodeId);
    // The task page of the current chapter.
    void Refresh();
    void ShowTask(int32_t chapterId, bool review);
    void OnIconClick(int32_t index);
    void OnSeasonButtonClick();
    void OnBackClick();

    int32_t Chapter() const { return m_chapter; }
    bool IsReview() const { return m_review; }
    bool IsSeasonPageShown() const;
    const std::vector<UITaskMapCard*>& Cards() const { return m_cards; }
    const std::vector<UITaskMapIcon*>& Icons() const { return m_icons; }
    UIKxChapter* SeasonPage() const { return m_SeasonPage; }

    // Registers "UITaskMap" (base "UIBase") with its asset fields.
    static void RegisterType();

protected:
    void InitUIRefs() override;
    // Shown again (after a replay hid it): the task page follows the story.
    void OnEnable() override;
    void Update() override;

private:
    void Build();
    void ShowPage(TaskMapPage page);
    void LoadMap(const cfg::ChapterInfo& chapter);
    void InitCartoonIfNeed(const cfg::ChapterInfo& chapter);
    void FocusIcons(float position);
    // "[UI] task map shown: ..." with where its buttons are, for the scripts that click by the log.
    void ReportShown();

    bool m_IsInit = false;
    platform::GameObject* m_TaskPage = nullptr;
    UIKxChapter* m_SeasonPage = nullptr;
    platform::GameObject* m_MapRoot = nullptr;
    platform::GameObject* m_CartoonRoot = nullptr;
    platform::GameObject* m_IconRoot = nullptr;
    platform::GameObject* m_BackButton = nullptr;
    platform::GameObject* m_SeasonButton = nullptr;
    UITaskMapIcon* m_IconPrefab = nullptr;
    UITaskMapCard* m_CardPrefab = nullptr;
    platform::ui::ScrollRect* m_CardScroll = nullptr;
    platform::ui::Text* m_EpisodeNum = nullptr;
    std::vector<UITaskMapIcon*> m_icons;
    std::vector<UITaskMapCard*> m_cards;
    std::string m_loadedMap;
    int32_t m_chapter = 0;
    bool m_review = false;
    bool m_opened = false;
    int m_framesToReport = -1;
    float m_focus = -1.0f;
};

} // namespace orvel::meta::story::taskmap
