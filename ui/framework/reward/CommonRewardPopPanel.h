#pragma once
// The full-screen pop-up "UI_Reward" that presents rewards already added to the player, step by step on
// taps: a page of items laid out in one or two rows; their collection (each flies to its top-bar counter or
// turns into its conversion item); each gift box in turn (shown, opened on a tap, its contents as a new
// page); and, for every make-up suit of which pieces were gained, the suit panel with its progress. When no
// step is left it closes, runs the caller's callback and completes `Task`.
//
//   CommonRewardPopPanel::OpenParam param;
//   param.Rewards = {{11, 50}, {12, 3}};
//   param.CloseCallBack = [] { ... };
//   ui.Open("UI_Reward", param);          // the claim-reward flow waits on the panel's Task()
//
// The caller grants first; the counters' sync flag being switched off takes the snapshots beforehand
// (CreatePlayerDataCache). Opened with no OpenParam (`orvel --open UI_Reward`) it shows DemoRewards().
// A list with nothing to show closes at once (callback and Task included). Item, suit and bundle rows come
// from the installed config service (LoaderServices); the main screen and fly layer through RewardServices.
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBItem;
class PBGiftBundle;
} // namespace Orvel::Match3::Config
namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class ItemCollectEffect;
class MakeupSuitCollectEffect;

class CommonRewardPopPanel : public UIBase {
public:
    using Reward = std::pair<int32_t, int32_t>; // item id, count

    struct OpenParam {
        std::vector<Reward> Rewards;
        std::string TitleKey{};
        std::function<void()> CloseCallBack{};
        bool IgnoreFlyAnim = false;
    };
    // The pop-up's parameter for a claim-reward flow's open (its `makeRewardParam`).
    static OpenParam ParamOf(const ClaimReward::OpenParam& claim);

    static constexpr std::string_view kClassName = "CommonRewardPopPanel";
    static constexpr std::string_view kUIName = "UI_Reward";
    static constexpr std::string_view kDefaultTitle = "UI_DappleIt";
    static constexpr std::string_view kGiftBoxFolder = "GiftBox/";
    static constexpr std::string_view kBoxLoopClip = "box_loop";
    static constexpr std::string_view kBoxOpenClip = "box_open";
    static constexpr float kDefaultSpacing = 334.0f;

    // --- snapshots (item id -> count owned before the grant) ---
    static inline std::optional<std::map<int32_t, int32_t>> playerPropCache;
    static inline std::optional<std::map<int32_t, int32_t>> makeupPlayerPropCache;
    // Two separate copies of the player's items (RewardServices::playerItems); nothing without that service.
    static void CreatePlayerDataCache();
    static void CreatePlayerDataCache(const std::map<int32_t, int32_t>& items);
    static int32_t GetProp(int32_t id);

    // What `orvel --open UI_Reward` shows: a page of currencies, boosters and a timed item.
    static std::vector<Reward> DemoRewards();
    // The local position of item i of n on a page (half = n / 2 rounded up).
    static platform::ui::Vector3 CalculatePosition(int n, int i, int half, float width = kDefaultSpacing,
                                                   float height = kDefaultSpacing);

    platform::Task<void> Task() const { return m_Source.GetTask(); }
    bool IsShowOver() const { return m_IsShowOver; }
    bool IsComplete() const { return _isComplete; }
    bool IsStepRunning() const { return m_Running.IsRunning(); }
    const std::string& TitleKey() const { return m_TitleKey; }
    const std::vector<ItemCollectEffect*>& CollectRewards() const { return _collectRewards; }
    size_t PendingGiftBoxes() const { return _giftBoxRewards.size(); }
    // Suit ids waiting for their suit step, in order.
    std::vector<int32_t> PendingSuits() const;

    void OnClickNext();
    void OnClickContinue();
    void GoToGlamRoom();

    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;

    static void RegisterType();

    float width_x = kDefaultSpacing;
    float height_y = kDefaultSpacing;

protected:
    void InitUIRefs() override;

private:
    std::vector<Reward> ParseItemListFromOpenParam() const;
    void PreprocessItems(const std::vector<Reward>& list, bool ownershipTest);
    void InitGetSuitPieces(int32_t id, int32_t suitId);
    void Execute();
    void ClearPage();
    void DisplayTitle();
    void SetInput(bool on);
    platform::Routine FirstStep();
    platform::Routine ShowReward();
    platform::Routine PlayCollectEffect();
    platform::Routine PlayOpenGiftBox();
    platform::Routine OpenGiftBox();
    platform::Routine PlaySuitDisplay();
    void Run(platform::Routine routine);

    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
    std::vector<Reward> _displayRewards;
    std::deque<const ::Orvel::Match3::Config::PBItem*> _giftBoxRewards;
    // Suit id -> pieces, in the order suits were first added.
    std::vector<std::pair<int32_t, std::vector<const ::Orvel::Match3::Config::PBItem*>>> getSuitPieces;
    std::vector<ItemCollectEffect*> _collectRewards;
    const ::Orvel::Match3::Config::PBGiftBundle* _giftBox = nullptr;
    platform::ObjectRef<platform::GameObject> giftBoxObj;
    MakeupSuitCollectEffect* makeupSuitCtrl = nullptr;
    bool _isComplete = false;
    bool _clickedContinue = false;
    platform::RoutineHandle m_Running;
    platform::TaskCompletionSource<void> m_Source;
    std::string m_TitleKey;
    bool m_IsShowOver = false;

    platform::GameObject* m_Item = nullptr;
    platform::GameObject* m_Root = nullptr;
    platform::ui::Text* m_Title = nullptr;
    platform::GameObject* m_Vfx = nullptr;
    MakeupSuitCollectEffect* m_SuitPanel = nullptr;
    platform::GameObject* m_TapToContinue = nullptr;
    platform::GameObject* m_TapToOpen = nullptr;
    platform::GameObject* m_CloseSuitRootBtn = nullptr;
};

} // namespace orvel::ui
