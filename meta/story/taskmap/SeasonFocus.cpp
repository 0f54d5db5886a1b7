/*
 * Two functions without state of their own work out what the season page shows: one picks the
 * season to begin with, the other turns a pressed season into the season shown, its cards, the
 * focus and the extra flows. Lock, existence and status come from the callbacks passed in.
 */
#include "meta/story/taskmap/SeasonFocus.h"

namespace orvel::meta::story::taskmap {

int InitialSeasonIndex(const cfg::PBKxChapterSeason& seasons, bool anyChapterComplete,
                       const std::function<bool(int32_t chapterId)>& isLock) {
    int season = 0;
    if (!anyChapterComplete) {
        return season;
    }
    for (int i = 0; i < seasons.seasons_size(); ++i) {
        for (const int32_t chapterId : seasons.seasons(i).content()) {
            if (!isLock(chapterId)) {
                season = i;
                // Leaves only the inner loop, so the last season with an unlocked chapter wins:
                // with seasons 0 and 1 open and 2 locked the result is 1.
                break;
            }
        }
    }
    return season;
}

SeasonView SelectSeason(const cfg::PBKxChapterSeason& seasons, int seasonIndex, const SeasonRequest& request,
                        const std::function<bool(int32_t chapterId)>& exists,
                        const std::function<ChapterStatus(int32_t chapterId)>& statusOf) {
    SeasonView view;
    if (seasonIndex < 0 || seasonIndex >= seasons.seasons_size()) {
        return view;
    }
    const cfg::ChapterSeasonInfo& pressed = seasons.seasons(seasonIndex);
    if (request.unlock) {
        for (int i = 0; i < pressed.content_size(); ++i) {
            if (pressed.content(i) == request.unlockId && exists(pressed.content(i))) {
                view.extraFlows.push_back({.ChapterIndex = i, .SeasonIndex = seasonIndex});
            }
        }
    }
    view.newSeason = !pressed.content().empty() && pressed.content(0) == request.unlockId;
    view.shown = seasonIndex;
    // A new season is reached from the last card of the season before it.
    if (request.unlock && view.newSeason && seasonIndex > 0) {
        view.shown = seasonIndex - 1;
    }
    // Focus and cards come from the shown season, while the flows above keep the pressed one. If
    // season 2 has just been opened by its first chapter, shown is 1 and the flow says season 2,
    // chapter 0.
    const cfg::ChapterSeasonInfo& shown = seasons.seasons(view.shown);
    int lastDone = -1;
    for (int i = 0; i < shown.content_size(); ++i) {
        if (statusOf(shown.content(i)) == ChapterStatus::Done) {
            lastDone = i;
        }
    }
    if (request.customEpisodeId < 1) {
        // With chapters 0 and 1 done the focus is 2, with none done it is 0. When the last chapter
        // is done it equals the chapter count, one past the end.
        view.focus = lastDone + 1;
    } else {
        // Stays -1 when the requested chapter is not in the shown season.
        view.focus = -1;
        for (int i = 0; i < shown.content_size(); ++i) {
            if (shown.content(i) == request.customEpisodeId) {
                view.focus = i;
                break;
            }
        }
    }
    for (const int32_t chapterId : shown.content()) {
        if (exists(chapterId)) {
            view.cards.push_back(chapterId);
        }
    }
    return view;
}

} // namespace orvel::meta::story::taskmap
