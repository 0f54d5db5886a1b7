#pragma once
// The small text that panels and icons put next to a timed feature: how long the feature still runs,
// refreshed once an hour while a day or more is left, once a minute while an hour or more is left, and
// every second below that (real time: the game's time scale does not slow it). At its first frame it lays
// out its parent at once, so that what stands around the text fits it from the first drawn frame.
//
//   // prefab: {"type": "UIActivityCountdown", "activityCountdownType": 33, "Suffix": " left"}
//   UIActivityCountdown::SetSourceResolver([&](CountdownType type) { ... });   // the composition's
//
// The asset chooses the feature (`activityCountdownType`); its source is what the resolver gives for it. A
// type without a source (4, 5, 6) or an undefined one is an asset error: one error line and no text. A
// source not yet created shows nothing until the widget is enabled again. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/TimeSpan.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::platform::l10n {
class Localization;
}

namespace orvel::liveops::activity {

enum class CountdownType : int32_t {
    WinningStreak = 0,
    Battlepass = 1,
    StageGiftPack = 2,
    PveActivity = 3,
    BattlepassDailyTask = 4,
    BattlepassWeeklyTask = 5,
    BattlepassChallengeTask = 6,
    WeekGiftPack = 7,
    PuzzleActivity = 8,
    BirthdayGift = 9,
    LimitedRoom = 10,
    LimitedRoomFreeRefresh = 11,
    TotalPassLevelActivity = 12,
    GiftPack = 13,
    GuildGVG = 14,
    Collect = 15,
    EndlessGift = 16,
    GuildCollect = 17,
    PersonalSkills = 18,
    PlayerRank = 19,
    TriggerGiftPack = 20,
    LimitMakeUp = 21,
    Gacha = 22,
    InfiniteLevel = 23,
    BigExchange = 24,
    Pinata = 25,
    LightningRush = 30,
    LimitedThemePack = 31,
    MakeupContest = 32,
    RankPvp = 33,
    NewLevelGift = 34,
    MakeupReturnGiftPack = 35,
    FlipCard = 36,
    AccumulateCharge = 37,
    NewPvp = 38,
};

// How a remaining time is shown and what follows.
struct CountdownStep {
    enum class Next { HourCheck, MinuteCheck, SecondsCheck, SecondsShow, Finished };
    std::string text; // empty for the two per-second routines (they write their own)
    Next next = Next::Finished;
};

struct CountdownWords {
    std::string day = "days";
    std::string hour = "hours";
    std::string minute = "mins";
    std::string second = "secs";
    std::string suffix;
};

// The display choice for `left`: days (and hours), hours and minutes, or a per-second routine.
CountdownStep ChooseCountdown(platform::TimeSpan left, const CountdownWords& words);
// The local per-second form: "m" minute "s" second suffix.
std::string MinuteSecondText(int64_t seconds, const CountdownWords& words);

class UIActivityCountdown : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIActivityCountdown";
    using Resolver = std::function<const player::IActivitySurplusTime*(CountdownType type)>;

    // Which types have a source, and whether a value is defined at all.
    static bool IsDefined(int32_t type);
    static bool HasSource(int32_t type);
    static void SetSourceResolver(Resolver resolver);
    // The source of a type; throws std::logic_error for a type without one or an undefined value.
    static const player::IActivitySurplusTime* GetTimeGetter(int32_t type);

    // Reloads the unit words from the string table (the defaults without one).
    void UpdateTimeFormat();
    void PlayCountdownEffect();
    std::string GetFinishText() const;
    // Restarts with the new words; called by the UI's locale-changed event (subscribed from Awake to destroy).
    void OnLocaleChanged();

    static void RegisterType();

    int32_t activityCountdownType = 0;
    // Appended after the last number of the multi-unit forms (set on the asset).
    std::string Suffix;
    CountdownWords words;
    std::string FinishLocalizedString;
    player::Event<> OnTimeOver;

protected:
    void InitUIRefs() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine WaitThenChoose(double seconds);
    platform::Routine SecondsCheck(int64_t seconds);
    platform::Routine SecondsShow();
    void Show(const std::string& text);
    void Restart();

    bool m_IsInit = false;
    bool IsDestory = false;
    platform::l10n::Localization* m_localization = nullptr;
    uint64_t m_localeListener = 0;
    const player::IActivitySurplusTime* timeGetter = nullptr;
    platform::ObjectRef<platform::ui::Text> CountdownText;
};

} // namespace orvel::liveops::activity
