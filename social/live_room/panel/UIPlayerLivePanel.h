#pragma once
// The live room screen ("UI/UI_PlayerLivePanel"): one room at a time, the player's own or another player's.
// The own room fills with coin bubbles that gather into the counter, shows the worn outfit's speed bonus, the
// time until full, the buffs and the robbery records, and collects its coins; another room shows what a rob
// would take and starts the rob level.
//
//   ui.Push("UI_PlayerLivePanel");                     // the own room, once the server's record arrived
//   ui.Push("UI_PlayerLivePanel", robbedRoom);         // back from a rob level: the robbed room, animated
//
// Opening always asks the server for the own room record (kept by the controller). An open parameter that is
// the room this screen handed to a rob level (a std::shared_ptr<ui::level::LiveRoomOpenParam>) brings that
// room back with its return animation; any other parameter is ignored. Without a record (no server, a failed
// or refused first request) the own room shows as the save knows it: its outfit and gathered coins. While the own room
// shows, its record is asked for again every 60 s. Other players' names are shown as plain text. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/ui/animation/Tween.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/panel/LivePanelRules.h"
#include "ui/framework/UIBase.h"
#include "ui/level/screen/UIMatch3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {
class GetLiveStreamingDataReply;
class GetLiveStreamingRoomReply;
class TakeLiveStreamScoreReply;
} // namespace pb
namespace orvel::platform::ui {
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIFlyAnimation;
} // namespace orvel::ui
namespace Orvel::Match3::Config {
class PBKxMakeUpSuit;
}
namespace orvel::liveops::makeup_battle {
class BattleFigure;
}

namespace orvel::social::live_room {

class UIPlayerLiveViewItem;

class UIPlayerLivePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPlayerLivePanel";
    static constexpr std::string_view kUIName = "UI_PlayerLivePanel";
    static constexpr std::string_view kDescPanel = "UI_LiveDesPanel";
    static constexpr std::string_view kShopPanel = "UI_PVEShopPanel";
    static constexpr std::string_view kSuitSelectPanel = "UISuitSelectPanel";
    static constexpr std::string_view kMakeUpMoneyPanel = "UI_Match3MakeUpMoneyPanel";
    static constexpr std::string_view kRobBackground = "UI_BG_Rob";
    static constexpr float kUpdateDataFre = 60.0f;

    // The room on show. A rob level gets it as its live-room argument and writes robed and robedCoins.
    struct OpenParam : ui::level::LiveRoomOpenParam {
        std::string liveOwnerID;
        std::string liveOwnerName;
        // Coins in the counter; coins still floating as bubbles; the room's capacity.
        int32_t increaseCoins = 0;
        int32_t bubbleCoins = 0;
        int32_t maxCoins = 0;
        int32_t beAttackedCoins = 0;
        // Unix seconds of the last collection.
        int64_t dt = 0;
        // ownerMakeups (the owner's look) comes with the level's part.
        int32_t suitID = 0;
        int32_t buffLv = 0;
    };

    // The analytics record of the live room (`ELivingRoomReason`); a collection's value1 is the Unix time of the
    // last collection and goes out as the whole seconds since then.
    static void PostLivingRoomEvent(int32_t reason, int32_t value, int64_t value1);

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    // --- what tests and the level screen read ---
    const OpenParam* Room() const { return op.get(); }
    bool IsSelfRoom() const;
    bool IsLocked() const { return lockPanel; }
    int32_t ShownBubbles() const { return static_cast<int32_t>(flys.size()); }
    int32_t ScoreSpeed() const { return scoreSpeed; }
    // The price of the next rob-attempt purchase.
    int32_t GetBuyLootTimesPrice() const;
    // Today's rob level and its moves.
    int32_t GetRandomLevel() const;
    int32_t GetRandomSteps(int32_t level);

    // --- buttons ---
    void OncloseBtnClick();
    void OnrecordBtnClick();
    void OnmakeupBtnClick();
    void OnviewBtnClick();
    void OnclaimBtnClick();
    void OnshopBtnClick();
    void OnviewRootClick();
    void OngetRewardBtnClick();
    void OninfoBtnClick();
    void OnmakeupCoinGetClick();
    void OnmakeupCoinBuyClick();
    void OnlootBuyBtnClick();
    void OnliveBuffBtnClick();
    void OnliveBoxClick();
    void OntapContinueClick();
    void OnsuitRareTipsBtnClick();
    void OnsuitStyleTipsBtnClick();
    void OnspeedBuffTipsBtnClick();
    void OnSureBuyLootTimes();
    // Visits the room of that account (a robber from the records); empty: a room of the server's choice.
    void OnViewPlayerLiveByID(const std::string& id);

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void RequestLiveStreamingData();
    void OnLiveStreamingData(const ::pb::GetLiveStreamingDataReply& reply);
    std::shared_ptr<OpenParam> OwnRoomParam() const;
    void OpenPanel(std::shared_ptr<OpenParam> openParam);
    void RateOutfit(bool refreshOnChange);
    void ShowTheme();
    void OnUpdateSuit();
    void UpdateMoneyNum();

    platform::Routine RefreshInfo(bool reRandom, bool anima);
    // One log line of the room on show and where its buttons are.
    void ReportShown() const;
    void RefreshSuitSpeed(bool isSelf);
    void RefreshView(bool isSelf);
    void RefreshFxShow();
    void RefreshCoinInfos();
    void RefreshTime();
    void RefreshBuffIcon();
    void RefreshLiveRoomRobNums(int32_t coins);
    void MakeUp();
    void TryRefreshBubble(bool reRandom);
    void ResetBubbles();
    void AutoFlyCoins();
    platform::Routine LoveFxRoutine();
    platform::GameObject* GetEffectByName(const std::string& name);
    void HideEmoji();

    void OnViewRoomInfoByID(const std::string& id);
    void OnViewRoom(const ::pb::GetLiveStreamingRoomReply& reply, const std::string& id);
    void BackToOwnRoom();
    platform::Routine DelayClose();
    platform::Routine TryPopRobRecord();
    platform::Routine RefreshEmojiFx(bool haveNew);
    platform::Routine PlayEmojiAnima();
    void HideRecords();
    // Fills record item 0 (`viewItem`) or 1 (`view1Item`) with a robber and shows it.
    void ShowViewItem(int slot, const std::string& id, const std::string& name, int32_t coins);

    void PlayRewardAnima(const ::pb::TakeLiveStreamScoreReply& reply, const PlayerLiveCtrl::Collected& collected);
    platform::Routine RevealRoutine(bool buff);
    platform::Routine ContinueRoutine();

    platform::ui::Tween FlyTo(ui::UIFlyAnimation& fly, platform::GameObject* target, float duration);
    void ShowTip(std::string_view key);

    bool m_IsInit = false;
    std::shared_ptr<OpenParam> op;
    // The room handed to a rob level, to know it again when the level gives it back.
    inline static std::weak_ptr<OpenParam> s_robbedRoom;

    float refreshTimer = 0.0f;
    VisitGap m_visitGap;
    float loveFxSpeed = 10.0f;
    float loveFxTimer = 0.0f;
    double LivingRoomTimer = 0.0;
    int32_t scoreSpeed = 0;
    int32_t scoreSpeedNoBuff = 0;
    bool isMatchTheme = false;
    const ::Orvel::Match3::Config::PBKxMakeUpSuit* suitItem = nullptr;
    std::vector<platform::ObjectRef<platform::GameObject>> bubbleitems;
    std::vector<platform::ObjectRef<ui::UIFlyAnimation>> flys;
    std::map<std::string, platform::ObjectRef<platform::GameObject>> effectCache;
    std::optional<LiveRobSteps> m_robSteps;
    bool lockPanel = false;
    bool autoFlying = false;
    bool viewing = false;
    bool isPopRobRecord = false;
    bool isBoxOpen = false;
    bool buffDetailOpen = false;
    bool isBuffAnima = false;
    bool canTapToContinue = false;
    bool m_closing = false;
    int32_t idIndex = 0;
    std::optional<std::pair<int32_t, int32_t>> m_extraGift;

    platform::ObjectRef<platform::GameObject> curShowFx;
    platform::ObjectRef<platform::GameObject> emojiFX;
    std::unique_ptr<liveops::makeup_battle::BattleFigure> m_figure;
    platform::Subscription m_moneySubscription;
    platform::Subscription m_suitSubscription;
    platform::ui::Sequence m_sequence;

    platform::ObjectRef<platform::ui::Text> title, themeTitle, rewardNum, allRewardNum, moneyNum, buff, styleName,
        styleNameActive, buyUse, canClaimTimes, canClaimNums, rewardTimeText, boxDetailTitle, boxDetailContent,
        buffDetailContent, buffGetDes;
    platform::ObjectRef<ui::SpriteLoader> themeIcon, styleIcon, suitRare, liveBuffIcon, getBuffSp, buffFlyIcon;
    platform::ObjectRef<platform::ui::Slider> slider;
    platform::ObjectRef<platform::GameObject> themeRoot, transition, styleActive, styleInActive, claimRoot, selfBack,
        otherBack, otherBack1, otherBack2, collectRoot, buffRoot, rewardTime, liveBox, matchStyle, recordBtn, viewBtn,
        shopBtn, claimBtn, lootBuyBtn, lootRed, roamRedTips, lootStepsBuff, speedBuff, liveBuffIconObject, canRobFx,
        ClaimTipFx, fullCoinFx, buffTipFx, fxRoot, makeupToolRoot, bubbleRoot, bubbleitem, rewardTransform,
        moneyTransform, loveFx, grayBtn, loot, looted, boxDetail, buffDetailRoot, uiRewardRoot, itemObj, faceFx,
        flyIcon, buffFly, viewRoot, liveBuffBtn;
    platform::ObjectRef<platform::GameObject> increaseFx[6];
    platform::ObjectRef<UIPlayerLiveViewItem> viewItem, view1Item;
};

} // namespace orvel::social::live_room
