/*
 * Fakes built on the same journal append to it in the order they are called, so a test can compare
 * one list across features. The answer fields are read at the moment of each query, so a test
 * changes a field and the next query sees it. Changing a field notifies nobody; the test fires the
 * matching event itself. Some answers leave no journal line, so an expected journal follows from
 * the Note calls below. AllFeatures puts the whole set on one journal, installs the feature table,
 * registers the providers and holds both for its lifetime.
 */
#pragma once
// Recording fakes of every feature the main screen shows: each query and action appends "feature.call" to
// one journal, answers are plain fields, and each feature's change events are the real events. A feature
// with an entry provider is that provider too, registered under its entry id by AllFeatures.

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::main_screen::test {

using Journal = std::vector<std::string>;

// Holds the journal by reference and owns nothing, so the journal must outlive every fake built on
// it: a test declares the journal first and the fakes after it.
class Recorder {
public:
    // The fakes inherit this constructor through their using declarations, which is why most of
    // them can be built from a journal alone.
    explicit Recorder(Journal& journal) : m_journal(journal) {}

protected:
    // Const so that const queries such as IsShown can record. The journal still grows, because the
    // constness of the fake does not reach through the reference.
    void Note(const char* call) const { m_journal.emplace_back(call); }

private:
    Journal& m_journal;
};

// One object is both the feature in the table and the entry's provider, so both paths read the
// same fields.
struct FakeLimitMakeUp : ILimitMakeUpFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true;
    std::string icon;
    // The comma operator records the call first and then yields the field, so the journal line
    // appears whether the answer is true or false. The other recording one-line queries work the
    // same way.
    bool IsShown() const override { return Note("limitMakeUp.IsShowActivityEntry"), show; }
    void RefreshRewardCount() override { Note("limitMakeUp.RefreshRewardCount"); }
    void CheckPopActivityEntryPanel() override { Note("limitMakeUp.CheckPopActivityEntryPanel"); }
    // Leaves no journal line, unlike the three calls above.
    std::string MainIcon() const override { return icon; }
};
// Has no feature interface, so it is absent from AllFeatures::Table and is reached through its
// registered entry id.
struct FakeThemePack : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool active = true;
    bool IsShown() const override { return Note("themePack.IsActive"), active; }
    // The callback goes straight into the fake's own event, and the Subscription is handed to the
    // caller; the fake keeps no copy.
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return OnUpdate.Subscribe(std::move(changed));
    }
    // The test invokes this after changing active; setting the field alone reaches no subscriber.
    player::Event<> OnUpdate;
};
struct FakeGacha : IGachaFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true, red = false;
    bool IsShown() const override { return Note("gacha.IsShowActivityEntry"), show; }
    // Silent, so red can be read any number of times without changing an expected journal.
    bool IsRed() const override { return red; }
};
struct FakeBigExchange : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true;
    std::string icon;
    bool IsShown() const override { return Note("bigExchange.IsShowActivityEntry"), show; }
    std::string MainIcon() const override { return icon; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return UpdateBigExchangeEntry.Subscribe(std::move(changed));
    }
    player::Event<> UpdateBigExchangeEntry;
};
// IsShown is not overridden, so its answer comes from the base interface and adds no line to the
// journal.
struct FakeSuitGames : ISuitGamesFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool red = false;
    bool hasConfig = false;
    int32_t id = 0, taskId = 0;
    // Unlike most of the IsRed answers here, this one is recorded.
    bool IsRed() const override { return Note("suitGames.showRed"), red; }
    // Both outputs are written even when hasConfig is false, so a caller must go by the return
    // value. By default it yields 0, 0 and false. The call is not recorded.
    bool ContestConfig(int32_t& outId, int32_t& outTask) override {
        outId = id;
        outTask = taskId;
        return hasConfig;
    }
};
struct FakeLimitedRoom : ILimitedRoomFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool activated = true;
    int32_t token = 0;
    bool IsShown() const override { return Note("limitedRoom.IsActivated"), activated; }
    int32_t TokenId() override { return token; }
};
struct FakeEndlessGift : IEndlessGiftFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool activated = true, untaken = false;
    bool IsShown() const override { return Note("endlessGift.IsActivated"), activated; }
    bool IsRed() const override { return untaken; }
};
// The entry is always shown; what varies is the lock and the phase, which a test sets separately.
// The phase is Running or None, never Finished.
struct FakeRankPvp : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool unlocked = true, open = true;
    int32_t refreshCount = 0;
    bool IsShown() const override { return true; }
    bool IsUnlocked() const override { return Note("rankPvp.IsUnLockActivity"), unlocked; }
    EntryPhase Phase() const override { return open ? EntryPhase::Running : EntryPhase::None; }
    // The dot depends on a count that the test sets by hand. Refreshed below records its call but
    // leaves refreshCount alone, so refreshing does not clear or raise the dot.
    bool IsRed() const override { return refreshCount > 0; }
    void Refreshed() override { Note("rankPvp.CheckPopActivityOpeningPanel"); }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return OnUpdate.Subscribe(std::move(changed));
    }
    player::Event<> OnUpdate;
};
struct FakeLiveRoom : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    // Gated at level 1 and task 0, and locked (as for the fixture's save at raw level 0).
    bool unlocked = false, red = false;
    int32_t levelId = 1, taskId = 0;
    bool IsShown() const override { return true; }
    bool IsUnlocked() const override { return Note("liveRoom.UnlockConfig"), unlocked; }
    // Built anew from the fields on each call and never empty. The gate and the unlocked flag are
    // independent: lowering levelId does not unlock the entry, the test has to set unlocked as
    // well.
    std::optional<EntryGate> Gate() const override { return EntryGate{.level = levelId, .task = taskId}; }
    void Refreshed() override { Note("liveRoom.PreGetLiveData"); }
    bool IsRed() const override { return red; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return LiveRedTipsAction.Subscribe(std::move(changed));
    }
    player::Event<> LiveRedTipsAction;
};
// IsShown answers silently, while Phase is the query that writes "gvg.IsValid". Both depend on
// valid.
struct FakeGvg : IGvgFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool valid = true, reward = false;
    int32_t state = 0, version = 1;
    bool IsShown() const override { return valid; }
    EntryPhase Phase() const override {
        Note("gvg.IsValid");
        // An invalid event has no phase whatever its state. With valid true, state 0 gives Running
        // and any other value, such as 2, gives Finished.
        return !valid ? EntryPhase::None : state == 0 ? EntryPhase::Running : EntryPhase::Finished;
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        // OnOpen is inherited here, whereas FakePlayerRank declares its own.
        return OnOpen.Subscribe(std::move(changed));
    }
    int32_t Version() override { return version; }
    bool canGetReward() override { return reward; }
};
struct FakeLuckyDraw : ILuckyDrawFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true, red = false;
    bool IsShown() const override { return Note("luckyDraw.IsShow"), show; }
    bool IsRed() const override { return red; }
};
struct FakeWeekGiftPack : IWeekGiftPackFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool open = true;
    bool IsShown() const override { return Note("weekGiftPack.IsOpen"), open; }
};
// Serves three features of the same shape (collect, personalSkills and guildCollect). The call
// text given at construction is what tells them apart in the journal.
struct FakeOpen : IOpenFeature, IMainScreenEntryProvider, Recorder {
    FakeOpen(Journal& journal, const char* call) : Recorder(journal), m_call(call) {}
    bool open = true;
    std::string smallRes;
    bool IsShown() const override { return Note(m_call), open; }
    std::string GetCollectSmallRes() override { return smallRes; }

private:
    // Kept as a pointer and not copied, so the text must outlive the fake. AllFeatures passes
    // string literals, which last for the whole program.
    const char* m_call;
};
struct FakeTotalPass : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool open = true, allReached = false, ended = false;
    int32_t level = 0, next = 1;
    bool IsShown() const override { return Note("totalPass.IsOpen"), open; }
    // Done is not worked out from the level: level 1 with next 1 is still not done until
    // allReached or ended is set, and ended makes it done even at level 0.
    EntryProgress Progress() override { return {.reached = level, .goal = next, .done = allReached || ended}; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return OnUpdate.Subscribe(std::move(changed));
    }
    player::Event<> OnUpdate;
};
struct FakePinata : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool open = true, finished = false;
    int32_t scores = 0, next = 10, last = 30;
    bool IsShown() const override { return Note("pinata.IsOpenInMatch"), open; }
    // The goal shown is the next step, but done is measured against the last one. With the
    // defaults, 10 points give 10 of 10 and not done, while 30 points give done; finished makes it
    // done at any score.
    EntryProgress Progress() override { return {.reached = scores, .goal = next, .done = scores >= last || finished}; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return OnUpdate.Subscribe(std::move(changed));
    }
    player::Event<> OnUpdate;
};
struct FakeAccumulateCharge : IAccumulateChargeFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool open = true;
    bool IsShown() const override { return Note("accumulateCharge.IsOpenInMatch"), open; }
};
// valid and show are separate switches: Phase looks at valid and state, IsShown at show. Setting
// valid to false ends the phase but leaves the entry answering that it is shown.
struct FakePlayerRank : IPlayerRankFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool valid = true, show = true, result = false;
    int32_t state = 0, rankIndex = 0;
    EntryPhase Phase() const override {
        Note("playerRank.IsValid");
        return !valid ? EntryPhase::None : state == 0 ? EntryPhase::Running : EntryPhase::Finished;
    }
    bool IsShown() const override { return show; }
    int32_t Count() const override { return rankIndex; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return OnOpen.Subscribe(std::move(changed));
    }
    bool HasResult() override { return result; }
    player::Event<> OnOpen;
};
struct FakeLightningRush : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true;
    bool IsShown() const override { return Note("lightningRush.GetState"), show; }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        // The event carries an int32_t that the callback does not take, so a lambda drops it. The
        // callback is moved into the lambda because the parameter is gone once this call returns.
        return OnStateChanged.Subscribe([changed = std::move(changed)](int32_t) { changed(); });
    }
    player::Event<int32_t> OnStateChanged;
};
struct FakeBirthdayGift : IBirthdayGiftFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool completed = false;
    // The inverse of completed, and unrecorded, so a fresh fake is shown.
    bool IsShown() const override { return !completed; }
};
// A feature without an entry: it sits in the table but is not registered as a provider.
struct FakeGuild : IGuildFeature, Recorder {
    using Recorder::Recorder;
    int32_t gate = 1;
    int32_t ActivityNoticeLevel() override { return Note("guild.ActivityNoticeLevel"), gate; }
};
struct FakeMakeUpGift : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool unlocked = true, allTaken = false, untaken = true;
    // Needs all three conditions, so allTaken hides the entry even while untaken is true. The line
    // is recorded before any of them is tested, so a locked gift still leaves it.
    bool IsShown() const override { return Note("makeUpGift.IsLevelUnlock"), unlocked && !allTaken && untaken; }
    // The current gift row's name key and icon; no row while the icon is empty.
    std::string giftName, giftIcon;
    // The icon alone decides: a name without an icon gives no caption, and an icon without a name
    // gives a caption with an empty key.
    std::optional<EntryCaption> Caption() const override {
        if (giftIcon.empty()) {
            return std::nullopt;
        }
        return EntryCaption{.nameKey = giftName, .icon = giftIcon};
    }
};
struct FakeSevenDays : ISevenDaysFeature, IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool open = true;
    bool IsShown() const override { return Note("sevenDays.IsActivityOpem"), open; }
    void LoginPopSevenDays() override { Note("sevenDays.LoginPopSevenDays"); }
};
struct FakeFlipCard : IMainScreenEntryProvider, Recorder {
    using Recorder::Recorder;
    bool show = true;
    bool IsShown() const override { return Note("flipCard.IsShowActivityEntry"), show; }
};
struct FakeGiftPack : IGiftPackIcon, Recorder {
    using Recorder::Recorder;
    void ForceRefresh() override { Note("giftPack.ForceRefresh"); }
};
struct FakePveShop : IPveShopFeature, Recorder {
    using Recorder::Recorder;
    bool has = true;
    int32_t id = 1, condition = 0;
    // Writes both outputs even when has is false, like ContestConfig above, but records the call.
    bool FirstDetail(int32_t& outId, int32_t& outCondition) override {
        Note("pveShop.FirstDetail");
        outId = id;
        outCondition = condition;
        return has;
    }
};

// Every slot filled and every entry provider registered, for the life of the object.
struct AllFeatures {
    // The fakes are finished before the body runs, so the table and the registrations refer to
    // complete objects.
    explicit AllFeatures(Journal& journal)
        : limitMakeUp(journal), themePack(journal), gacha(journal), bigExchange(journal), suitGames(journal),
          limitedRoom(journal), endlessGift(journal), rankPvp(journal), liveRoom(journal), gvg(journal),
          luckyDraw(journal), weekGiftPack(journal), collect(journal, "collect.IsOpen"),
          personalSkills(journal, "personalSkills.IsOpen"), totalPass(journal), pinata(journal),
          accumulateCharge(journal), playerRank(journal), guildCollect(journal, "guildCollect.IsOpen"),
          lightningRush(journal), birthdayGift(journal), guild(journal), makeUpGift(journal), sevenDays(journal),
          flipCard(journal), giftPack(journal), pveShop(journal) {
        // The table holds the addresses of this object's members, so the object has to stay where
        // it was built.
        MainScreenFeatures::Install(Table());
        // Every Registration is kept in m_entries, so the entries stay registered until this
        // object is destroyed.
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLimitMakeUp, limitMakeUp));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kGacha, gacha));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kBigExchange, bigExchange));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLuckyDraw, luckyDraw));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kFlipCard, flipCard));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kThemePack, themePack));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kEndlessGift, endlessGift));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kWeekGiftPack, weekGiftPack));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kAccumulateCharge, accumulateCharge));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kBirthdayGift, birthdayGift));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kMakeUpGift, makeUpGift));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kSuitGames, suitGames));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLimitedRoom, limitedRoom));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kCollect, collect));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kPersonalSkills, personalSkills));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kGuildCollect, guildCollect));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kSevenDays, sevenDays));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLightningRush, lightningRush));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kPinata, pinata));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kTotalPass, totalPass));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kPlayerRank, playerRank));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kGvg, gvg));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kRankPvp, rankPvp));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLiveRoom, liveRoom));
    }
    // The empty table goes in before any member is destroyed, so the installed table does not
    // point to dead fakes.
    ~AllFeatures() { MainScreenFeatures::Install({}); }

    // Filled by position, so the order must follow the fields of MainScreenFeatures. collect,
    // personalSkills and guildCollect have the same type, so the compiler would not notice if two
    // of them changed places. The last slot stays null.
    MainScreenFeatures Table() {
        return {&limitMakeUp,  &gacha,        &suitGames, &limitedRoom,    &endlessGift,      &gvg,
                &luckyDraw,    &weekGiftPack, &collect,   &personalSkills, &accumulateCharge, &playerRank,
                &guildCollect, &birthdayGift, &guild,     &sevenDays,      &giftPack,         &pveShop,
                nullptr};
    }

    FakeLimitMakeUp limitMakeUp;
    FakeThemePack themePack;
    FakeGacha gacha;
    FakeBigExchange bigExchange;
    FakeSuitGames suitGames;
    FakeLimitedRoom limitedRoom;
    FakeEndlessGift endlessGift;
    FakeRankPvp rankPvp;
    FakeLiveRoom liveRoom;
    FakeGvg gvg;
    FakeLuckyDraw luckyDraw;
    FakeWeekGiftPack weekGiftPack;
    FakeOpen collect;
    FakeOpen personalSkills;
    FakeTotalPass totalPass;
    FakePinata pinata;
    FakeAccumulateCharge accumulateCharge;
    FakePlayerRank playerRank;
    FakeOpen guildCollect;
    FakeLightningRush lightningRush;
    FakeBirthdayGift birthdayGift;
    FakeGuild guild;
    FakeMakeUpGift makeUpGift;
    FakeSevenDays sevenDays;
    FakeFlipCard flipCard;
    FakeGiftPack giftPack;
    FakePveShop pveShop;

private:
    // Declared last and therefore destroyed first, while the providers it refers to still exist.
    std::vector<MainScreenEntryProviders::Registration> m_entries;
};

} // namespace orvel::meta::main_screen::test
