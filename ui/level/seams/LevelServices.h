#pragma once
// What the level screens use of the game around them: the panel manager, and small seams to subsystems
// that are built later (main screen, rooms, live-ops, social, debug console, network state, gift packs,
// ads and level betting). The composition root installs them; each seam left empty does its default
// (closed event, nothing to do, online) and logs once that it is not installed.
//
//   LevelServices::SetPanels(&uiManager);
//   LevelServices::SetLiveOps(&liveOps);            // implements ILevelLiveOps
//   LevelServices::LiveOps().CollectId();           // never fails: 0 while the seam is empty
//
// The player state, config tables and asset catalog are the shared UI services (ui::UIServices). Main
// thread only; installed objects outlive their use; install null to remove one.

#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace pb {
class GetRandNumReply;
}
namespace orvel::platform {
class Clock;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::ui::level {

// The meta game around the level screen: main screen, rooms, the start-up camera, the debug console.
class ILevelMeta {
public:
    virtual ~ILevelMeta() = default;
    // The main screen switches to match-three mode (the level screen was created).
    virtual void SetMatch3Mode() {}
    // The main screen shows the meta scene again.
    virtual void DisplayMetaScene() {}
    // The main screen sets its cameras up again (the level screen was destroyed).
    virtual void SetupCamera() {}
    virtual void SetRoomVisible(bool visible) {}
    virtual bool IsLimitedRoom() const { return false; }
    virtual void PlayLimitedRoom() {}
    // The start-up scene's main camera.
    virtual void SetLaunchCameraEnabled(bool enabled) {}
    // Debug console.
    virtual void OnEnterMatch3() {}
    virtual void OnExitMatch3() {}
    virtual void OnUploadReplay(std::string_view name, std::string_view json) {}
    virtual void OnShowTips(std::string_view tips) {}
    // The personal-skills panel after a failed level of that event.
    virtual void OpenPersonalSkills() {}
    // The HUD's diamond counter: taps and its plus sign (off while the slot machine is open).
    virtual void SetDiamondButtonEnabled(bool enabled) {}
};

// The live-ops and social events a level feeds. Defaults: every event closed, nothing gained.
class ILevelLiveOps {
public:
    virtual ~ILevelLiveOps() = default;
    // Collect event: the item id its chips count (0: none) and whether it is open at this level.
    virtual int32_t CollectId() const { return 0; }
    virtual bool CollectOpenLevel() const { return false; }
    // Lightning rush: 2 is Start.
    virtual int32_t LightningRushState() const { return 0; }
    virtual int32_t LightningRushScore(match3::ELevelMode mode, int32_t score) const { return 0; }
    virtual void LightningRushAddScore(int32_t score) {}
    virtual bool PersonalSkillsOpen() const { return false; }
    // Points each event gives a won level (0 while the event is closed).
    virtual int32_t AddLimitMakeUpByLevel(match3::ELevelMode mode) { return 0; }
    virtual int32_t AddFlipCardScoresByLevel(match3::ELevelMode mode) { return 0; }
    virtual int32_t UploadLeaderBoardScore(match3::ELevelMode mode) { return 0; }
    // The player rank ladder: valid, and the points a won level of the mode would earn now.
    virtual bool PlayerRankValid() const { return false; }
    virtual int32_t PlayerRankScore(match3::ELevelMode mode) const { return 0; }
    virtual int32_t UploadGVGScore() { return 0; }
    virtual void AddTotalPassLevelNum() {}
    virtual int32_t AddPinataScores(match3::ELevelMode mode) { return 0; }
    virtual bool BigExchangeValid() const { return false; }
    virtual void UpdateInfinityScore() {}
    virtual int32_t GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const { return 0; }
    virtual void UploadGuildCollectScore(int32_t score) {}
};

// Live-ops answers placed in front of others: every call goes on to `inner` (null: the closed defaults); an
// event overrides the answers it gives and leaves the rest to the ones behind it.
//
//   answers.inner = LevelServices::InstalledLiveOps();   // whoever was installed before
//   LevelServices::SetLiveOps(&answers);
class ForwardingLevelLiveOps : public ILevelLiveOps {
public:
    int32_t CollectId() const override { return Inner().CollectId(); }
    bool CollectOpenLevel() const override { return Inner().CollectOpenLevel(); }
    int32_t LightningRushState() const override { return Inner().LightningRushState(); }
    int32_t LightningRushScore(match3::ELevelMode mode, int32_t score) const override {
        return Inner().LightningRushScore(mode, score);
    }
    void LightningRushAddScore(int32_t score) override { Inner().LightningRushAddScore(score); }
    bool PersonalSkillsOpen() const override { return Inner().PersonalSkillsOpen(); }
    int32_t AddLimitMakeUpByLevel(match3::ELevelMode mode) override { return Inner().AddLimitMakeUpByLevel(mode); }
    int32_t AddFlipCardScoresByLevel(match3::ELevelMode mode) override {
        return Inner().AddFlipCardScoresByLevel(mode);
    }
    int32_t UploadLeaderBoardScore(match3::ELevelMode mode) override { return Inner().UploadLeaderBoardScore(mode); }
    bool PlayerRankValid() const override { return Inner().PlayerRankValid(); }
    int32_t PlayerRankScore(match3::ELevelMode mode) const override { return Inner().PlayerRankScore(mode); }
    int32_t UploadGVGScore() override { return Inner().UploadGVGScore(); }
    void AddTotalPassLevelNum() override { Inner().AddTotalPassLevelNum(); }
    int32_t AddPinataScores(match3::ELevelMode mode) override { return Inner().AddPinataScores(mode); }
    bool BigExchangeValid() const override { return Inner().BigExchangeValid(); }
    void UpdateInfinityScore() override { Inner().UpdateInfinityScore(); }
    int32_t GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const override {
        return Inner().GuildCollectScore(type, mode);
    }
    void UploadGuildCollectScore(int32_t score) override { Inner().UploadGuildCollectScore(score); }

    ILevelLiveOps* inner = nullptr;

protected:
    ILevelLiveOps& Inner() const { return inner != nullptr ? *inner : m_none; }

private:
    mutable ILevelLiveOps m_none;
};

// A reply of the guild-lives request: one message per life a guild mate sent.
struct GuildLivesReply {
    int32_t code = 0;                    // the server's code; non-zero: an error
    std::vector<std::string> messageIds; // the messages' ids
};

// Network state. Default: offline (the game's default without a server), so nothing waits for one.
class ILevelNetwork {
public:
    virtual ~ILevelNetwork() = default;
    virtual bool IsOffline() const { return true; }
    // The device reports internet reachability.
    virtual bool IsReachable() const { return false; }
    // The guild mates' life gifts ("brindle/user/life" through the request layer). `done` gets the reply,
    // or nothing on a transport failure; offline it fails at once.
    virtual void GetSendLifeRequest(std::function<void(std::optional<GuildLivesReply>)> done) {
        if (done) {
            done(std::nullopt);
        }
    }
    // The slot machine's draw ("brindle/getrandnum" through the request layer, with the local save's user id
    // and the session token). `done` runs once: with the reply, whose code it has not read, or with null and
    // the transport's error text. The default fails at once with "No Network".
    virtual void GetRandNum(std::function<void(const ::pb::GetRandNumReply* reply, const std::string& error)> done);
};

// Level gift packs, rewarded ads and level betting (built by other screens).
class ILevelOffers {
public:
    virtual ~ILevelOffers() = default;
    // The failed-level counter of the level gift packs (the default: the player state's Match3GiftPackCtr).
    virtual void AddFailNum();
    virtual void ClearFailNum();
    // Level betting: open, and the phase's extra diamonds and multiplier of a won level.
    virtual bool IsLevelBettingOpen() const { return false; }
    virtual void ExistExtraDiamond(int32_t& extra, int32_t& betting) const {
        extra = 0;
        betting = 0;
    }
    // The shop's gift packs of the start panel. The defaults read the shop tables and the save's records.
    // The new-level gift's product while it is offered, else null; the first ask once the gift is due opens
    // its window (saved with upload).
    virtual const ::Orvel::Match3::Config::PBKxPay* TryTriggerNewLevelGift();
    // Purchases allowed of the new-level gift (`Pur_limit`).
    virtual int32_t NewLevelGiftLimit() const;
    // The novice booster pack: on sale from its level until its purchase limit, and its product.
    virtual bool IsNovicePackValid() const;
    virtual const ::Orvel::Match3::Config::PBKxPay* NovicePackPay() const;
    // The purchase grant counts the novice and new-level purchases (also for an order recovered at the next
    // start); the panels then leave the counts alone. The default: the panels count a success themselves.
    virtual bool CountsGiftPurchasesAtGrant() const { return false; }
};

// The publisher's level analytics (start, complete, abandon, fail of a "Level" mission).
class ILevelPublisherAnalytics {
public:
    virtual ~ILevelPublisherAnalytics() = default;
    virtual void LevelStart(int32_t level, int32_t attempt) {}
    virtual void LevelComplete(int32_t level, int32_t attempt) {}
    virtual void LevelAbandoned(int32_t level, int32_t attempt) {}
    virtual void LevelFail(int32_t level, int32_t attempt) {}
};

class LevelServices {
public:
    // The panel manager; null until installed (the static roads then do nothing).
    static UIManager* Panels();
    static void SetPanels(UIManager* panels);
    static ILevelMeta& Meta();
    static void SetMeta(ILevelMeta* meta);
    static ILevelLiveOps& LiveOps();
    static void SetLiveOps(ILevelLiveOps* liveOps);
    // The installed answers themselves; null when none are.
    static ILevelLiveOps* InstalledLiveOps();
    static ILevelNetwork& Network();
    static void SetNetwork(ILevelNetwork* network);
    static ILevelOffers& Offers();
    static void SetOffers(ILevelOffers* offers);
    static ILevelPublisherAnalytics& Publisher();
    static void SetPublisher(ILevelPublisherAnalytics* publisher);
    // The key-value preferences (streak counters, reaction-dialogue marks); null until installed (the
    // counters then read 0 and are not kept).
    static platform::prefs::Preferences* Prefs();
    static void SetPrefs(platform::prefs::Preferences* prefs);
    // The device clock; null until installed (the real clock then).
    static const platform::Clock& Clock();
    static void SetClock(const platform::Clock* clock);
    // The level start panel's entry (the lives gate, then the panel); until installed the panel is pushed
    // by its name.
    static void EnterStartPanel();
    static void SetStartPanelEnter(std::function<void()> enter);
    // A remark in the reaction bubbles: a pop text of that key, shown 2 s. Until a bubble system is
    // installed nothing shows.
    static void ShowReactDialog(std::string_view textKey);
    static void SetReactDialog(std::function<void(std::string_view textKey)> show);
    // The text of a key of table "Match3" in the selected locale; the key itself when it has none.
    static std::string Text(std::string_view key);
    // Drops every installed seam (tests).
    static void Reset();
};

} // namespace orvel::ui::level
