#pragma once
// The task map's season page: up to five season tabs, the selected season's title, summary, place and
// background, and the carousel of its chapter cards. A chapter unlock waiting in the records plays once:
// the finished chapter's card plays its completion, then the carousel moves to the new chapter, or the page
// slides to the next season first when the new chapter opens it.
//
//   page->OnOpen();                     // first time: Init(true), the season of the story's progress
//   page->OpenSelectEpisode(2);         // the season of chapter 2, focused on its card
//
// The page is set up once per instance; later opens show it again as it was. Its flows run as routines on
// the page, so hiding it ends them. Main thread only.

#include "meta/story/taskmap/ChapterScrollView.h"
#include "meta/story/taskmap/SeasonFocus.h"
#include "platform/core/Routine.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/UIWidget.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::story::taskmap {

class UIKxChapter : public ui::UIWidget {
public:
    static constexpr int kSeasonTabs = 5;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kNewSeasonPauseSeconds = 0.6f;

    // --- set in the asset ---
    float seasonSpace = 410.0f;       // distance between two season tabs
    float seasonOffset = -1093.0f;    // the selector's x at the first tab
    float WaitUnlockAnimation = 0.6f; // seconds a card's completion plays before the carousel moves
    platform::ui::Color seasonSelectColor{1, 1, 1, 1};
    platform::ui::Color seasonNormalColor{1, 1, 1, 1};

    // --- state ---
    int CurrSeasonIndex = -1;
    std::vector<ExtraFlowAfterOpen> ExtraFlows;
    const cfg::PBKxChapterSeason* Seasons = nullptr;

    void OnOpen();
    void OpenSelectEpisode(int32_t episodeId);
    void Init(bool autoPlay);
    // A tab press: the selector slides to the season, whose cards then show.
    void OnSeasonClick(int idx);
    platform::Routine OnSelectSeason(int seasonIndex, bool unlock, int32_t unlockId);
    platform::Routine RunningNewChapterExtraFlow();
    platform::Routine RunningNewSeasonExtraFlow();
    void OnSeasonTab(int tab); // tab 1..5

    ChapterScrollView* Carousel() const { return m_CardsScrollView; }
    const std::vector<ItemData>& Items() const { return _items; }
    float SelectorX(int seasonIndex) const { return seasonSpace * static_cast<float>(seasonIndex) + seasonOffset; }

    // Registers "UIKxChapter" (base "UIWidget") with its asset fields.
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void ShowSeasonTexts(const cfg::ChapterSeasonInfo& season);
    void PlaceSelector(int seasonIndex);

    bool m_IsInit = false;
    bool _inited = false;
    int32_t _customEpisodeId = -1;
    std::vector<ItemData> _items;
    platform::ui::Text* m_SeasonDesc = nullptr;
    platform::ui::Text* m_Title = nullptr;
    platform::ui::Text* m_BottomPlace = nullptr;
    platform::GameObject* m_SeasonSelect = nullptr;
    platform::ui::Image* m_BgLoader = nullptr;
    std::array<platform::GameObject*, kSeasonTabs> m_SeasonBtns{};
    std::array<platform::ui::Text*, kSeasonTabs> m_SeasonLabels{};
    ChapterScrollView* m_CardsScrollView = nullptr;
};

} // namespace orvel::meta::story::taskmap
