#pragma once
// The season page's choices, apart from its widgets: which season it opens on, which season and cards a
// season press shows, the card it focuses and the unlock flow it plays when a chapter has just opened.
//
//   const int season = InitialSeasonIndex(seasons, chapters.ExistCompleteChapter(), isLock);
//   const SeasonView view = SelectSeason(seasons, season, {.unlock = true, .unlockId = 4}, chapterOf);
//   carousel.UpdateData(view.cards);        // then JumpTo(max(view.focus, 0)) or the unlock flow

#include "meta/story/tasks/StoryTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel::meta::story::taskmap {

namespace cfg = ::Orvel::Match3::Config;
using tasks::ChapterStatus;

// A step the page plays after it opened: the new chapter's position in its season, and the season.
struct ExtraFlowAfterOpen {
    int ChapterIndex = 0;
    int SeasonIndex = 0;
    friend bool operator==(const ExtraFlowAfterOpen&, const ExtraFlowAfterOpen&) = default;
};

// What a season press asks for beyond the season.
struct SeasonRequest {
    bool unlock = false;          // a chapter unlock waits to be shown
    int32_t unlockId = 0;         // that chapter
    int32_t customEpisodeId = -1; // the chapter to focus; below 1 the one after the last finished
};

struct SeasonView {
    int shown = 0; // the season whose cards show (the one before the pressed one ahead of a new-season flow)
    std::vector<ExtraFlowAfterOpen> extraFlows;
    bool newSeason = false;     // the pressed season starts with the unlocked chapter
    std::vector<int32_t> cards; // chapter ids of the shown season that have a row, in order
    int focus = -1;             // position in the shown season's content; may lie past the last card
};

// The season the page opens on: the first, or once a chapter is finished the last season holding a
// chapter that is not locked.
int InitialSeasonIndex(const cfg::PBKxChapterSeason& seasons, bool anyChapterComplete,
                       const std::function<bool(int32_t chapterId)>& isLock);

// A season press. `statusOf` gives a chapter's status; `exists` whether it has a row.
SeasonView SelectSeason(const cfg::PBKxChapterSeason& seasons, int seasonIndex, const SeasonRequest& request,
                        const std::function<bool(int32_t chapterId)>& exists,
                        const std::function<ChapterStatus(int32_t chapterId)>& statusOf);

} // namespace orvel::meta::story::taskmap
