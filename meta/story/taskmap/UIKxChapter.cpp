/*
 * Drives the season page from a stored unlock or a tab press to the cards on screen. Init picks
 * the first season and consumes the waiting unlock; a tab press slides the selector, and the end
 * of that slide starts OnSelectSeason. That routine asks SelectSeason what to show, fills the
 * texts and the carousel, and then either jumps to the focused card or runs one of the two unlock
 * flows. ExtraFlows carries the pending flow between these routines, and CurrSeasonIndex records
 * the season last selected.
 */
#include "meta/story/taskmap/UIKxChapter.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/taskmap/UIKxChapterCard.h"
#include "meta/story/tasks/ChapterManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "schema/player/LocalDataRecord.h"

#include <algorithm>
#include <string>

namespace orvel::meta::story::taskmap {

namespace {

constexpr int32_t kChapterScreenBit = schema::player::kUnlockEffectChapterScreen;

bool ChapterExists(int32_t chapterId) {
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    return chapters != nullptr && chapters->GetChapter(chapterId) != nullptr;
}

// With no chapter manager every chapter reads as locked.
ChapterStatus StatusOf(int32_t chapterId) {
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    return chapters != nullptr ? chapters->GetChapterStatus(chapterId) : ChapterStatus::Lock;
}

} // namespace

void UIKxChapter::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxChapter>("UIKxChapter", "UIWidget")
        .Field("seasonSpace", &UIKxChapter::seasonSpace)
        .Field("seasonOffset", &UIKxChapter::seasonOffset)
        .Field("WaitUnlockAnimation", &UIKxChapter::WaitUnlockAnimation)
        .Field("seasonSelectColor", &UIKxChapter::seasonSelectColor)
        .Field("seasonNormalColor", &UIKxChapter::seasonNormalColor);
}

void UIKxChapter::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_SeasonDesc = GetUIRef<platform::ui::Text>("seasonDesc");
    m_Title = GetUIRef<platform::ui::Text>("title");
    m_BottomPlace = GetUIRef<platform::ui::Text>("BottomPlace");
    m_SeasonSelect = view::RefObject(*this, "seasonSelect");
    m_BgLoader = GetUIRef<platform::ui::Image>("bgLoader");
    m_CardsScrollView = GetUIRef<ChapterScrollView>("CardsScrollView");
    // Asset names count from 1 and the arrays from 0: tab 3 binds "SeasonBtn3" and
    // "SeasonBtn3Label" into slot 2. The handler captures tab by value, so each button keeps its
    // own number.
    for (int tab = 1; tab <= kSeasonTabs; ++tab) {
        const std::string name = "SeasonBtn" + std::to_string(tab);
        m_SeasonBtns[tab - 1] = view::RefObject(*this, name);
        m_SeasonLabels[tab - 1] = GetUIRef<platform::ui::Text>(name + "Label");
        BindButton(name, [this, tab] { OnSeasonTab(tab); });
    }
}

void UIKxChapter::OnOpen() {
    // Shown first: the page's flows run as its routines, which an inactive object cannot start.
    GetGameObject()->SetActive(true);
    if (!_inited) {
        _inited = true;
        InitUIRefs();
        Init(true);
    }
}

void UIKxChapter::OpenSelectEpisode(int32_t episodeId) {
    // Stored before any selection starts, because OnSelectSeason passes it to SelectSeason as the
    // chapter to focus.
    _customEpisodeId = episodeId;
    GetGameObject()->SetActive(true);
    if (!_inited) {
        _inited = true;
        InitUIRefs();
        // Init(false) selects no season, so CurrSeasonIndex is still -1 and a first open for a
        // chapter of season 2 (index 1) goes through the slide below.
        Init(false);
    }
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    const cfg::ChapterInfo* chapter = chapters != nullptr ? chapters->GetChapter(episodeId) : nullptr;
    if (chapter == nullptr) {
        return;
    }
    const int season = chapter->season_id() - 1;
    if (season == CurrSeasonIndex) {
        // Already on that season: only the focus moves to the chapter.
        StartRoutine(OnSelectSeason(season, false, 1));
    } else {
        OnSeasonClick(season);
    }
}

void UIKxChapter::OnSeasonTab(int tab) {
    const int index = tab - 1;
    // CurrSeasonIndex changes only when OnSelectSeason runs after the slide, so a second press of
    // the same tab during the slide starts the slide again.
    if (CurrSeasonIndex == index || Seasons == nullptr || index >= Seasons->seasons_size()) {
        return;
    }
    OnSeasonClick(index);
}

void UIKxChapter::ShowSeasonTexts(const cfg::ChapterSeasonInfo& season) {
    view::SetKey(m_SeasonDesc, season.summary());
    view::SetKey(m_Title, season.title());
    view::SetKey(m_BottomPlace, season.place());
    // A season without a picture keeps the background already showing.
    if (!season.res().empty()) {
        view::SetPicture(m_BgLoader, "Item/" + season.res());
    }
}

void UIKxChapter::PlaceSelector(int seasonIndex) {
    if (m_SeasonSelect == nullptr) {
        return;
    }
    platform::ui::Transform* selector = platform::ui::Transform::Of(m_SeasonSelect);
    // A slide still running would go on moving the selector and then select its own season, so it
    // is stopped before the position is set. With the default spacing, index 2 lands at 410 * 2 -
    // 1093 = -273.
    platform::ui::Tweens::Kill(selector);
    selector->SetLocalPosition({SelectorX(seasonIndex), 0.0f, 0.0f});
}

void UIKxChapter::Init(bool autoPlay) {
    const TaskMapServices& services = TaskMapServices::Current();
    // Static because Seasons keeps pointing at it after Init returns; with it, Seasons is never
    // null once Init has run.
    static const cfg::PBKxChapterSeason kNoSeasons;
    Seasons = services.seasons != nullptr ? services.seasons : &kNoSeasons;
    const bool anyComplete = services.chapters != nullptr && services.chapters->ExistCompleteChapter();
    const int season =
        InitialSeasonIndex(*Seasons, anyComplete, [](int32_t id) { return StatusOf(id) == ChapterStatus::Lock; });
    const std::optional<int32_t> unlockId = TaskMapServices::FindUnlockEffect(kChapterScreenBit);
    if (season < Seasons->seasons_size()) {
        const cfg::ChapterSeasonInfo& info = Seasons->seasons(season);
        // Place is not set here; ShowSeasonTexts fills it when the season is selected.
        view::SetKey(m_SeasonDesc, info.summary());
        view::SetKey(m_Title, info.title());
        if (!info.res().empty()) {
            view::SetPicture(m_BgLoader, "Item/" + info.res());
        }
    }
    PlaceSelector(season);
    if (autoPlay) {
        StartRoutine(OnSelectSeason(season, unlockId.has_value(), unlockId.value_or(0)));
    }
    // Shown once; a page opened for a given chapter drops it unseen.
    if (unlockId) {
        TaskMapServices::ClearUnlockEffect(*unlockId, kChapterScreenBit);
    }
    // Tabs beyond the table are hidden: with three seasons, tabs 4 and 5 go.
    for (int tab = 0; tab < kSeasonTabs; ++tab) {
        const bool configured = tab < Seasons->seasons_size();
        view::SetActive(m_SeasonBtns[tab], configured);
        if (configured) {
            view::SetKey(m_SeasonLabels[tab], Seasons->seasons(tab).name());
        }
    }
}

void UIKxChapter::OnSeasonClick(int idx) {
    // With no selector to slide, the season is selected at once.
    if (m_SeasonSelect == nullptr) {
        StartRoutine(OnSelectSeason(idx, false, 1));
        return;
    }
    platform::ui::Transform* selector = platform::ui::Transform::Of(m_SeasonSelect);
    platform::ui::Tweens::Kill(selector);
    // SetTarget lets Kill(selector) find this slide, both here and in PlaceSelector. SetLink ties
    // it to the page's object, whose pointer the completion handler uses.
    platform::ui::Tweens::DOLocalMoveX(selector, SelectorX(idx), kSlideSeconds)
        .SetTarget(selector)
        .SetLink(GetGameObject())
        .OnComplete([this, idx] { StartRoutine(OnSelectSeason(idx, false, 1)); });
}

platform::Routine UIKxChapter::OnSelectSeason(int seasonIndex, bool unlock, int32_t unlockId) {
    if (Seasons == nullptr || seasonIndex < 0 || seasonIndex >= Seasons->seasons_size()) {
        co_return;
    }
    // Holds the pressed season even when the cards shown are still those of the season before it,
    // ahead of a new-season flow.
    CurrSeasonIndex = seasonIndex;
    const SeasonView selection = SelectSeason(
        *Seasons, seasonIndex, {.unlock = unlock, .unlockId = unlockId, .customEpisodeId = _customEpisodeId},
        ChapterExists, StatusOf);
    ExtraFlows = selection.extraFlows;
    for (int tab = 0; tab < kSeasonTabs; ++tab) {
        if (m_SeasonLabels[tab] != nullptr) {
            m_SeasonLabels[tab]->SetColor(tab == selection.shown ? seasonSelectColor : seasonNormalColor);
        }
    }
    PlaceSelector(selection.shown);
    ShowSeasonTexts(Seasons->seasons(selection.shown));
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    _items.clear();
    for (const int32_t chapterId : selection.cards) {
        // The manager is not null here: without one, ChapterExists rejects every id and the card
        // list is empty.
        _items.push_back({.chapter = chapters->GetChapter(chapterId)});
    }
    if (m_CardsScrollView == nullptr) {
        co_return;
    }
    m_CardsScrollView->UpdateData(_items);
    m_CardsScrollView->JumpTo(0);
    if (ExtraFlows.empty()) {
        // A focus of -1 becomes the first card.
        m_CardsScrollView->JumpTo(std::max(selection.focus, 0));
    } else if (selection.newSeason) {
        co_await RunningNewSeasonExtraFlow();
    } else {
        co_await RunningNewChapterExtraFlow();
    }
}

platform::Routine UIKxChapter::RunningNewChapterExtraFlow() {
    // For a new chapter at position 3, the carousel jumps to card 2, plays its completion, waits
    // and moves on to card 3. Position 0 has no card before it, so the flow is only cleared.
    const int n = ExtraFlows.empty() ? 0 : ExtraFlows.front().ChapterIndex;
    if (n - 1 >= 0 && m_CardsScrollView != nullptr) {
        m_CardsScrollView->JumpTo(n - 1);
        m_CardsScrollView->PlayCompleteAni();
        co_await platform::Seconds{WaitUnlockAnimation};
        m_CardsScrollView->SelectCell(n);
    }
    ExtraFlows.clear();
}

platform::Routine UIKxChapter::RunningNewSeasonExtraFlow() {
    // Read before ExtraFlows is cleared below. Season index 0 has no earlier season whose last
    // card could play its completion, so the flow stops there.
    const int s = ExtraFlows.empty() ? 0 : ExtraFlows.front().SeasonIndex;
    if (s - 1 < 0 || Seasons == nullptr || m_CardsScrollView == nullptr) {
        co_return;
    }
    ExtraFlows.clear();
    m_CardsScrollView->JumpTo(Seasons->seasons(s - 1).content_size() - 1);
    m_CardsScrollView->PlayCompleteAni();
    co_await platform::Seconds{WaitUnlockAnimation};
    // The slide takes 0.5 seconds and only its end loads the new season's cards. The 0.6-second
    // pause after it must stay longer than the slide, or SelectCell(0) would act on the old
    // season's cards.
    OnSeasonClick(s);
    co_await platform::Seconds{kNewSeasonPauseSeconds};
    m_CardsScrollView->SelectCell(0);
}

} // namespace orvel::meta::story::taskmap
