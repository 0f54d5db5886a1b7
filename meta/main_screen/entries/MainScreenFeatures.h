#pragma once
// The features the main screen shows entries for, each as a small interface its subsystem fills with what
// is particular to it. The main screen subscribes to their change events when it opens and refreshes its
// entries from their queries; what every entry answers alike (shown, red dot, icon, press) comes from the
// provider a feature registers under its entry id (MainScreenEntryProviders).
//
//   MainScreenFeatures::Install({.gacha = &gachaController, .gvg = &gvg});
//   ...
//   MainScreenFeatures::Install({});   // before those controllers go
//
// An empty slot hides its entry (and leaves its press doing nothing); its event is not subscribed. A
// controller raises its event (the player::Event members) when its state changes; the handlers run inside
// that raise. Main thread only; the installed objects outlive the main screen.

#include "player/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::main_screen {

using player::Event;

// `LimitMakeUpController`: the limited make-up event.
// Its entry provider: `IsShowActivityEntry`, the icon `PBMakeupEventOverallItem.mainIcon`, the press
// `OpenActivity`.
class ILimitMakeUpFeature {
public:
    virtual ~ILimitMakeUpFeature() = default;
    virtual void RefreshRewardCount() {}
    // Queues the event's opening pop-up once, when it is valid and unlocked.
    virtual void CheckPopActivityEntryPanel() {}
    Event<> UpdateLimitMakeUpEntry;
};

// `GachaController`. Its entry provider: `IsShowActivityEntry`, `IsRed`.
class IGachaFeature {
public:
    virtual ~IGachaFeature() = default;
    Event<> UpdateGachaEntry;
    // Press: the gacha's global config is loaded.
    virtual bool HasGlobalConfig() { return false; }
};

// `SuitGamesCtrl`: the make-up contest. Its entry provider: the red dot `showRed`, the press
// `OpenSuitGameActivity`.
class ISuitGamesFeature {
public:
    virtual ~ISuitGamesFeature() = default;
    // The contest config (`makeupContestConfig`): its id and unlock task; false when there is none.
    virtual bool ContestConfig(int32_t& id, int32_t& taskId) { return false; }
    Event<> UpdateSuitGamesEntry;
};

// `LimitedRoom`: the limited room of the player state. Its entry provider: shown while activated, the press
// `LimitedRoom.Play`.
class ILimitedRoomFeature {
public:
    virtual ~ILimitedRoomFeature() = default;
    // The current room's token item; 0 when there is no room data.
    virtual int32_t TokenId() { return 0; }
    Event<bool> OnActivityUpdate;
};

// `EndlessGiftController`. Its entry provider: shown while activated, red while a reward is untaken.
class IEndlessGiftFeature {
public:
    virtual ~IEndlessGiftFeature() = default;
    Event<bool> OnEndlessGiftChanged;
};

// `GVGController`: guild versus guild, what the main screen's season pop-ups ask. Its entry provider: shown
// while valid, the running or finished mark, the start record.
class IGvgFeature {
public:
    virtual ~IGvgFeature() = default;
    virtual bool IsActivityNeedSignUp() { return false; }
    // Asks the server for the sign-up state of the event.
    virtual void RequestSignUpState() {}
    virtual int32_t Version() = 0;
    virtual bool canGetReward() { return false; }
    // Raised by the controller and by the guild when the player's club changes; the entry follows it.
    Event<> OnOpen;
};

// `LuckyDrawController`. Its entry provider: `IsShow`, `IsRed`, the press `OnOpenLuckyDraw`.
class ILuckyDrawFeature {
public:
    virtual ~ILuckyDrawFeature() = default;
    virtual bool IsFreeTimes() { return false; }
    Event<> luckyDrawStatusAction;
};

// `WeekGiftPackCtr`. Its entry provider: shown while the current pack is marked open (`CurrPack.isOpen`), the
// press that offers the current pack's product.
class IWeekGiftPackFeature {
public:
    virtual ~IWeekGiftPackFeature() = default;
    // The button follows the value raised (the window is running), not the entry's shown state: the two
    // differ while a window runs with no pack for the player's spend.
    Event<bool> OnWeekGiftPackChanged;
};

// A feature that only opens and closes (`CollectController`, `PersonalSkillsController`,
// `GuildCollectController`). Its entry provider: shown while `IsOpen`.
class IOpenFeature {
public:
    virtual ~IOpenFeature() = default;
    // The collect event's small icon name (`GetCollectSmallRes`); the others have none.
    virtual std::string GetCollectSmallRes() { return {}; }
    // The main screen hands over its entry's holder (once per main screen); a feature with a widget of its
    // own puts it there.
    virtual void AttachIcon(platform::GameObject& holder) {}
    Event<bool> OnChanged;
};

// `AccumulateChargeControler`. Its entry provider: `IsOpenInMatch`.
class IAccumulateChargeFeature {
public:
    virtual ~IAccumulateChargeFeature() = default;
    Event<> OnUpdate;
};

// `PlayerRankController`'s season result: the main screen opens the result panel when it comes while the
// screen is open. Its entry provider: shown while valid and in a group, the running or finished mark, the
// rank, the start record.
class IPlayerRankFeature {
public:
    virtual ~IPlayerRankFeature() = default;
    // The controller holds result data (`curRankData`).
    virtual bool HasResult() { return false; }
    Event<> OnRankResult;
};

// `BirthdayGiftController`. Its entry provider: shown until the gift is completed (beside an activated
// limited room).
class IBirthdayGiftFeature {
public:
    virtual ~IBirthdayGiftFeature() = default;
    Event<bool> OnBirthdayGiftChanged;
};

// `GuildControler`: the guild entry's level gate (`activity_notice`). Its entry provider: the press
// `EnterGuild`.
class IGuildFeature {
public:
    virtual ~IGuildFeature() = default;
    virtual int32_t ActivityNoticeLevel() = 0;
    // The player's guild (0: none).
    virtual int64_t GuildId() { return 0; }
    // The held guild's name and badge (empty and 0 outside a guild or before its record came).
    virtual std::string GuildName() { return {}; }
    virtual int32_t GuildBadge() { return 0; }
};

// `SevenDaysController`. Its entry provider: shown while a day's reward of the season is untaken
// (`IsActivityOpem`).
class ISevenDaysFeature {
public:
    virtual ~ISevenDaysFeature() = default;
    // Counts a login day and queues the reward panel once per run (when rewards are untaken).
    virtual void LoginPopSevenDays() {}
};

// The gift-pack icon (`UIKxGiftPackIcon.ForceRefresh`).
class IGiftPackIcon {
public:
    virtual ~IGiftPackIcon() = default;
    virtual void ForceRefresh() = 0;
};

// The PVE shop recommendation: the first detail of "PveShopOpen" (`iD`, `condition`) and its panel.
class IPveShopFeature {
public:
    virtual ~IPveShopFeature() = default;
    virtual bool FirstDetail(int32_t& id, int32_t& condition) = 0;
    virtual void OpenPanel() {}
};

// `PraiseBackController`: the reactions that other players' likes earn.
class IPraiseBackFeature {
public:
    virtual ~IPraiseBackFeature() = default;
    virtual void SetCanPopPraiseBack(bool can) = 0;
};

// `ActivityReminderManager`: an ended activity's panel brought back once.
class IActivityReminderFeature {
public:
    virtual ~IActivityReminderFeature() = default;
    // Each return to the main screen.
    virtual void PopReminder() = 0;
};

// `MailData`: the mail entry (UI_KxMain/Left/Mail), shown while a mailbox is installed. Its entry provider:
// the press that opens the mail panel.
class IMailFeature {
public:
    virtual ~IMailFeature() = default;
    // The entry object, each time the main screen opens: the feature adds its polling and red dot there.
    virtual void AttachEntry(platform::GameObject& entry) {}
};

struct MainScreenFeatures {
    ILimitMakeUpFeature* limitMakeUp = nullptr;
    IGachaFeature* gacha = nullptr;
    ISuitGamesFeature* suitGames = nullptr;
    ILimitedRoomFeature* limitedRoom = nullptr;
    IEndlessGiftFeature* endlessGift = nullptr;
    IGvgFeature* gvg = nullptr;
    ILuckyDrawFeature* luckyDraw = nullptr;
    IWeekGiftPackFeature* weekGiftPack = nullptr;
    IOpenFeature* collect = nullptr;
    IOpenFeature* personalSkills = nullptr;
    IAccumulateChargeFeature* accumulateCharge = nullptr;
    IPlayerRankFeature* playerRank = nullptr;
    IOpenFeature* guildCollect = nullptr;
    IBirthdayGiftFeature* birthdayGift = nullptr;
    IGuildFeature* guild = nullptr;
    ISevenDaysFeature* sevenDays = nullptr;
    IGiftPackIcon* giftPack = nullptr;
    IPveShopFeature* pveShop = nullptr;
    IPraiseBackFeature* praiseBack = nullptr;
    IMailFeature* mail = nullptr;
    // After the fields fakes fill by position.
    IActivityReminderFeature* activityReminder = nullptr;

    static void Install(MainScreenFeatures features);
    static const MainScreenFeatures& Current();
};

} // namespace orvel::meta::main_screen
