/*
 * Stands in for the event side of the level panels: a test sets fields, the widgets read them
 * through the engine's interfaces, and the test then compares the recorded actions. The same
 * fields are reached by two routes, directly through the controllers and through small providers
 * registered per event id, which read them anew at each question. The lightning rush's state is
 * kept apart in LiveOps, and a start can change it only once `liveOps` points there. The providers
 * hold a plain pointer to the controllers, so the controllers must outlive them.
 */
#pragma once
// Event controllers and providers for the level panels' event widgets in tests: every answer is a field of
// the controllers, every action is recorded in `calls` in order ("open UIPlayerRankPanel (push)",
// "UpdateLastRank 4", ...). The providers answer from the same fields while they live.
//
//   FakeEventControllers events;
//   FakeEventProviders providers(events);
//   events.playerRankShowInMatch = true;
//   LevelEventServices::SetControllers(&events);

#include "platform/core/Task.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::test {

using ui::level::RankRows;

inline ::pb::PackRankData RankRow(std::string userId, int32_t score) {
    ::pb::PackRankData row;
    row.mutable_base()->set_userid(std::move(userId));
    row.mutable_base()->set_score(score);
    return row;
}

// `count` rows "p1", "p2", ... with falling scores.
inline RankRows RankRowsOf(int count) {
    // RankRowsOf(3) gives p1 with 990, p2 with 980 and p3 with 970, so a row's place is its index
    // plus one. A count of 0 gives an empty list; from row 101 on the scores would be negative.
    RankRows rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(RankRow("p" + std::to_string(i), 1000 - i * 10));
    }
    return rows;
}

class FakeEventControllers final : public ui::level::ILevelEventControllers {
public:
    // The recorded text is compared literally by tests, so a change to its wording or to the "
    // (push)" ending breaks them.
    void OpenPanel(std::string_view className, std::any param, bool push) override {
        calls.push_back("open " + std::string(className) + (push ? " (push)" : ""));
        // Holds the parameter of the latest opening only; each further call replaces it.
        lastParam = std::move(param);
    }

    platform::Task<std::optional<RankRows>> InfiniteLevelGetRankAsync(bool prevRankData) override {
        // Recorded before the outcome is decided, so a request that fails is in the list too.
        calls.push_back(prevRankData ? "GetRankAsync prev" : "GetRankAsync");
        // The failure travels inside the returned task instead of being thrown from the call
        // itself, so the caller meets it where it awaits the rows.
        if (infiniteThrows) {
            return platform::Task<std::optional<RankRows>>::FromException(
                std::make_exception_ptr(std::runtime_error("leaderboard down")));
        }
        // The task is already complete. It may carry nullopt, which stands for no leaderboard, or
        // an empty list, which is a leaderboard without rows.
        return platform::Task<std::optional<RankRows>>::FromResult(infiniteRows);
    }
    int32_t InfiniteLevelGetLastRank() const override { return lastRank; }
    void InfiniteLevelUpdateLastRank(int32_t rank) override {
        // Stored as well as recorded, so the next InfiniteLevelGetLastRank gives the new rank.
        lastRank = rank;
        calls.push_back("UpdateLastRank " + std::to_string(rank));
    }
    platform::Task<void> OpenInfiniteRankChange(const ui::level::InfiniteRankChange& change,
                                                std::function<void()> loaded) override {
        calls.push_back("rank change " + std::to_string(change.CurrentRank) + " from " +
                        std::to_string(change.PrevRank));
        // Reports the panel as loaded at once, before the task is returned. The callback must be
        // set, since calling an empty std::function throws.
        loaded();
        // Each announcement gets its own source, so its task stays pending until the test
        // completes `changeClosed`. Reusing a completed one would make a second announcement look
        // closed as soon as it opened. A test must therefore complete it after the announcement
        // opens, not before.
        changeClosed = platform::TaskCompletionSource<void>();
        return changeClosed.GetTask();
    }

    RankRows LightningRushGetRankData() const override { return rushRows; }
    platform::Task<bool> LightningRushFireStart() override {
        calls.push_back("FireStart");
        if (rushStartThrows) {
            return platform::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("no race")));
        }
        // The state moves before the result is handed back, so a caller that goes on after the
        // start already reads 2. This is separate from `rushStarts`: a test can report a start as
        // successful while the state stays put. A throwing start returns earlier and moves
        // nothing.
        if (rushStartMoves && liveOps != nullptr) {
            liveOps->rushState = 2;
        }
        return platform::Task<bool>::FromResult(rushStarts);
    }

    bool PlayerRankIsShowActivity() const override { return playerRankShows; }
    bool PlayerRankIsValid() const override { return playerRankValid; }
    int32_t PlayerRankActivityId() const override { return playerRankActivityId; }
    int32_t PlayerRankState() const override { return playerRankState; }
    void PlayerRankRefreshActivityState(int32_t state) override {
        playerRankState = state;
        calls.push_back("RefreshActivityState " + std::to_string(state));
    }
    int32_t PlayerRankCurRankIndex() const override { return curRankIndex; }
    void PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) override {
        // Keeps only the number of rows in the reply; `curRankIndex` does not follow from it and
        // must be set by the test.
        calls.push_back("curRankData " + std::to_string(reply.rankdata_size()));
    }
    void PlayerRankGetNewPlayerReward() override { calls.push_back("NewPlayerReward"); }

    bool TotalPassIsValid() const override { return totalPassValid; }
    int32_t TotalPassLevel() const override { return totalPassLevel; }
    int32_t TotalPassNextRewardLevelNum() const override { return totalPassNext; }
    bool TotalPassAllReached() const override { return totalPassAllReached; }

    int32_t GVGState() const override { return gvgState; }

    int32_t PinataNextCollectNum() const override { return pinataNext; }
    int32_t PinataSavedScore() const override { return pinataScore; }

    // One field answers both questions: a guild id of 0 means the player is in no guild.
    bool IsJoinAnyGuild() const override { return guildId > 0; }
    int32_t GuildId() const override { return guildId; }
    void EnterGuild() override { calls.push_back("EnterGuild"); }

    std::string BattlePassMainPrefab() const override { return "UIBattlePassPanel"; }

    bool BigExchangeHasChosenTarget() const override { return bigExchangeChosen; }
    void BigExchangeOpenInfoPanel() override { calls.push_back("BigExchange info"); }

    // Worded differently from OpenPanel's entries, so a test can tell which of the two routes
    // opened the player rank.
    void OpenPlayerRankPanel() override { calls.push_back("main screen: player rank"); }

    // Answers.
    bool infiniteOpen = false;
    std::optional<RankRows> infiniteRows;
    bool infiniteThrows = false;
    int32_t lastRank = 0;
    // Belongs to the latest rank-change announcement; completing it is how a test closes that
    // panel.
    platform::TaskCompletionSource<void> changeClosed;
    RankRows rushRows;
    bool rushStarts = true;
    bool rushStartMoves = true;
    bool rushStartThrows = false;
    bool playerRankShows = false;
    bool playerRankValid = false;
    // Read by the player-rank provider's open answer, while `playerRankShows` answers
    // PlayerRankIsShowActivity. Setting one does not affect the other.
    bool playerRankShowInMatch = false;
    int32_t playerRankActivityId = 0;
    int32_t playerRankState = ui::level::kActivityOpen;
    int32_t curRankIndex = 0;
    bool totalPassOpen = false;
    bool totalPassValid = false;
    int32_t totalPassLevel = 0;
    int32_t totalPassNext = 0;
    int32_t totalPassRewards = 0;
    bool totalPassAllReached = false;
    bool totalPassEnded = false;
    bool gvgValid = false;
    int32_t gvgState = ui::level::kActivityOpen;
    bool pinataOpen = false;
    bool pinataFinished = false;
    int32_t pinataNext = 0;
    int32_t pinataRewards = 0;
    int32_t pinataScore = 0;
    bool guildCollectOpen = false;
    bool guildCollectFinished = false;
    int32_t guildCollectRewards = 0;
    int32_t guildId = 0;
    bool limitMakeUpValid = false;
    int32_t limitMakeUpRewards = 0;
    bool limitMakeUpUnlocked = false;
    bool flipCardEntry = false;
    int32_t battlePassRewards = 0;
    bool bigExchangeUnlocked = true;
    bool bigExchangeChosen = false;
    bool puzzle = false;
    bool puzzleRunning = false;

    // The lightning rush's state lives in the live-ops seam: a start moves it there.
    struct LiveOps final : ui::level::ILevelLiveOps {
        int32_t LightningRushState() const override { return rushState; }
        int32_t rushState = 0;
    };
    // Not owned. While it is null, a start still returns its result but moves no state.
    LiveOps* liveOps = nullptr;

    std::vector<std::string> calls;
    std::any lastParam;
};

// The events' providers over the fields of `events`, registered while this lives.
class FakeEventProviders {
public:
    explicit FakeEventProviders(FakeEventControllers& events) {
        namespace ids = ui::level::level_events;
        // The lambdas copy this pointer and not the answers, so a field changed after construction
        // counts from the next question on.
        FakeEventControllers* e = &events;
        // An answer left out here stays an empty function, which Provider turns into false or 0.
        Add(ids::kInfiniteLevel, {.open = [e] { return e->infiniteOpen; }});
        Add(ids::kPlayerRank, {.open = [e] { return e->playerRankShowInMatch; }});
        Add(ids::kTotalPass, {.open = [e] { return e->totalPassOpen; },
                              .finished = [e] { return e->totalPassEnded; },
                              .rewards = [e] { return e->totalPassRewards; }});
        Add(ids::kGVG, {.open = [e] { return e->gvgValid; }});
        Add(ids::kPinata, {.open = [e] { return e->pinataOpen; },
                           .finished = [e] { return e->pinataFinished; },
                           .rewards = [e] { return e->pinataRewards; }});
        Add(ids::kGuildCollect, {.open = [e] { return e->guildCollectOpen; },
                                 .finished = [e] { return e->guildCollectFinished; },
                                 .rewards = [e] { return e->guildCollectRewards; }});
        Add(ids::kLimitMakeUp, {.open = [e] { return e->limitMakeUpValid; },
                                .unlocked = [e] { return e->limitMakeUpUnlocked; },
                                .rewards = [e] { return e->limitMakeUpRewards; },
                                .icon = "UI/UI_Welldone_LimitMakeUpCard",
                                .onOpen = [e] { e->calls.push_back("LimitMakeUp OpenActivity"); }});
        Add(ids::kFlipCard,
            {.open = [e] { return e->flipCardEntry; }, .onOpen = [e] { e->calls.push_back("FlipCard OpenActivity"); }});
        // No open answer is given, so IsOpenInMatch is false for this event whatever the fields
        // say; only the reward count and the icon come from here.
        Add(ids::kBattlePass,
            {.rewards = [e] { return e->battlePassRewards; }, .icon = "UI/UI_Welldone_BattlePassCard"});
        Add(ids::kBigExchange, {.unlocked = [e] { return e->bigExchangeUnlocked; },
                                .icon = "UI/UI_Welldone_BigExchangeCard",
                                .onOpen = [e] { e->calls.push_back("BigExchange main"); }});
        // Being open takes both flags, but opening checks `puzzle` alone. With `puzzle` true and
        // `puzzleRunning` false the event is not open in the match, yet Open still records
        // "OpenPuzzle".
        Add(ids::kPuzzle, {.open = [e] { return e->puzzle && e->puzzleRunning; },
                           .onOpen =
                               [e] {
                                   if (e->puzzle) {
                                       e->calls.push_back("OpenPuzzle");
                                   }
                               }});
    }

private:
    struct Answers {
        // The default initialisers let each Add name just the answers its event needs; designated
        // initialisers must keep the order of these fields.
        std::function<bool()> open = {};
        std::function<bool()> finished = {};
        std::function<bool()> unlocked = {};
        std::function<int32_t()> rewards = {};
        std::string icon = {};
        std::function<void()> onOpen = {};
    };
    class Provider final : public ui::level::ILevelEventProvider {
    public:
        Answers answers;
        // The first half asks whether an answer was given and the second calls it. Without the
        // first, an event with no such answer would throw std::bad_function_call.
        bool IsOpenInMatch() const override { return answers.open && answers.open(); }
        bool IsFinished() const override { return answers.finished && answers.finished(); }
        bool IsUnlocked() const override { return answers.unlocked && answers.unlocked(); }
        int32_t RewardCount() const override { return answers.rewards ? answers.rewards() : 0; }
        std::string WelldoneIcon() const override { return answers.icon; }
        void Open() override {
            if (answers.onOpen) {
                answers.onOpen();
            }
        }
    };
    void Add(std::string_view id, Answers answers) {
        Provider& provider = m_providers[m_count];
        // The answers are in place before the provider is registered, so it can be asked from that
        // moment on.
        provider.answers = std::move(answers);
        // The count goes up here and not earlier, so a provider and its registration share the
        // same index.
        m_registrations[m_count++] = ui::level::LevelEventProviders::Register(id, provider);
    }

    // Must be at least the number of Add calls in the constructor, now 11: indexing a std::array
    // is not bounds-checked, so a twelfth event needs a larger value.
    static constexpr size_t kEvents = 11;
    // A fixed array keeps each provider at one address, which matters because Register is given
    // the provider itself; a growing vector would move them.
    std::array<Provider, kEvents> m_providers;
    // Declared after the providers and so destroyed before them: each registration goes while its
    // provider still exists.
    std::array<ui::level::LevelEventProviders::Registration, kEvents> m_registrations;
    size_t m_count = 0;
};

// The network state: online or offline as set.
class FakeLevelNetwork final : public ui::level::ILevelNetwork {
public:
    bool IsOffline() const override { return offline; }
    bool offline = false;
};

} // namespace orvel::test
