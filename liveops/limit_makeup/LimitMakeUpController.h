#pragma once
// The limited make-up event (server activity 18): an edition (chosen by the entry's version) with a short
// make-up story of its own. While it runs, won levels pay the edition's token; the player spends the tokens
// on the story's make-up tasks, played on the event's make-up screen, and claims the reward stages the
// finished tasks open on the reward panel.
//
//   factories.Set(FeatureSlot::LimitMakeUpCtrl, [&](PlayerData& p) {
//       return std::make_unique<LimitMakeUpController>(LimitMakeUpContext{.activity = {.player = p, ...}}); });
//   auto* event = LimitMakeUpController::Of(player);
//   event->InitData(entry);                               // the first pulled entry of id 18 of the process
//   int paid = event->AddLimitMakeUpByLevel(ELevelMode::Hard);   // a won main or infinity level
//   event->OpenActivity();                                // the preview page, the next task or the rewards
//
// Windows, on the server clock: preview (`STime`, `STime` + 48 h) strict at both ends, running up to 72 h
// before `ETime`, then the reward-protect tail up to `ETime`. The save section `limitMakeUpData` belongs to
// one edition, known by its `STime`: a later one resets it and takes the left-over tokens away. The opening
// pop-up and the notifications are handled once per edition, the end record once per edition and user
// (preferences key "EventPost_LimitMakeUpEnd_" + user id). Main thread only.

#include "analytics/records/LiveOpsEvents.h"
#include "liveops/activity/ActivityContext.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/player/TimedEventRecords.h"

#include "PBActivity.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxLimitMakeUp.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::liveops::limit_makeup {

namespace cfg = ::Orvel::Match3::Config;

// The story the event's tasks are played in. Without it no task plays (the open flow ends after the
// preview and reward pages).
class ILimitMakeUpStory {
public:
    virtual ~ILimitMakeUpStory() = default;
    virtual const cfg::PBKxTask* GetTaskData(int32_t taskId) const = 0;
    // A dialogue without forced replay; completes when it has played (or could not).
    virtual platform::Task<void> PlayPlot(int32_t plotId) = 0;
    // Closes the task map, opens the make-up screen by its name and plays the task's script there; completes
    // when the screen has ended the task.
    virtual platform::Task<meta::story::tasks::PlayResult> PlayMakeUp(std::string panelName,
                                                                      const cfg::PBKxTask& task) = 0;
};

struct LimitMakeUpContext {
    activity::ActivityContext activity;
    // The dialogue marks and the end record's key; null: every dialogue plays and the end record is not sent.
    platform::prefs::Preferences* prefs = nullptr;
    ILimitMakeUpStory* story = nullptr;
    // `GameNotificationCenter.AddOneNotification` (texts localized, local time); null: none is scheduled.
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
    // Whether won levels pay double now; null: a timed holding of item 80.
    std::function<bool()> tokensDoubled = {};
    // Where the records go; null: LiveOpsEvents::PostLimitMakeUp.
    std::function<void(analytics::ELimitMakeUpReason reason, int32_t version, int32_t step, int32_t buyToken)> post =
        {};
};

class LimitMakeUpController final : public player::ILimitMakeUpEvent,
                                    public player::IActivitySurplusTime,
                                    public activity::IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 18;
    static constexpr int32_t kDoubleTokensItem = 80;
    static constexpr int64_t kPreviewSeconds = schema::player::kLimitMakeUpPreviewSeconds;
    static constexpr int64_t kRewardProtectSeconds = schema::player::kLimitMakeUpRewardOnlySeconds;
    static constexpr int32_t kStartNotification = schema::player::kLimitMakeUpPreviewNotificationId;
    static constexpr int32_t kEndNotification = schema::player::kLimitMakeUpGuideNotificationId;
    static constexpr std::string_view kPreShowPanel = "LimitMakeUpPreShowPanel";
    static constexpr std::string_view kDesPanel = "LimitMakeUpDesPanel";
    static constexpr std::string_view kRewardPanel = "LimitMakeUpRewardPanel";
    static constexpr std::string_view kDefaultPlayPanel = "UI_KxMetaMakeUpPlayPanel_limitmakeup";

    explicit LimitMakeUpController(LimitMakeUpContext context);
    ~LimitMakeUpController() override;

    static LimitMakeUpController* Of(player::PlayerData& player);

    // Raised when the event's entry on the main screen may have to change.
    mutable player::Event<> UpdateLimitMakeUpEntry;

    // ===== the entry =====
    // The first call of the process only: configs, the new-edition reset, the opening pop-up, the
    // notifications and the end record.
    void InitData(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    const ::pb::ActivityEntry* Entry() const { return actData ? &*actData : nullptr; }
    int32_t Version() const { return actData ? actData->version() : 0; }
    const cfg::PBMakeupEventOverallItem* ActivityGlobalConfig() const override { return activityGlobalConfig; }
    const cfg::PBEventOverallConfigItem* ActivityOverAllConfig() const { return activityOverAllConfig; }
    const std::vector<const cfg::PBMakeupEventRewardItem*>& LimitMakeUpRewardsConfig() const { return m_rewards; }

    // ===== windows =====
    bool IsActivityPreShow() const;
    bool IsActivityValid() const;
    bool IsInActivityRewardProtectTime() const;
    platform::TimeSpan GetSurplusTime() const override;
    bool IsShowActivityEntry() const;

    // ===== the gate =====
    bool IsUnLockActivity() const;
    bool IsLevelUnLock() const;
    bool IsTaskUnLock() const;

    // ===== stages =====
    bool FinishAllAndGetAllReward() const;
    int HaveRewardGet() const;
    void RefreshRewardCount() const;
    bool IsStageComplete(const cfg::PBMakeupEventRewardItem& stage) const;
    bool IsStageClaimed(const cfg::PBMakeupEventRewardItem& stage) const;
    // A stage's rewards as the reward pop-up counts them (a count of 0 or a missing count is 1); nothing for
    // a stage with more counts than items.
    std::vector<std::pair<int32_t, int32_t>> StageRewards(const cfg::PBMakeupEventRewardItem& stage) const;
    // A complete stage not claimed yet.
    bool CanClaimStage(const cfg::PBMakeupEventRewardItem& stage) const;
    // One claim of a complete, unclaimed stage: its mark and its rewards (counted as the reward pop-up counts
    // them) in one save, uploaded. Returns what was granted; nothing, and nothing saved, for any other stage.
    std::vector<std::pair<int32_t, int32_t>> ClaimStage(const cfg::PBMakeupEventRewardItem& stage);
    bool IsInCurrentSuit(const cfg::PBItem& item) const;
    bool IsInCurrentSuit(int32_t itemId) const;

    // ===== tokens =====
    // A won level's tokens by its mode (doubled under item 80), added to the player; what was added.
    int32_t AddLimitMakeUpByLevel(int32_t levelMode);
    int32_t Token() const { return activityGlobalConfig != nullptr ? activityGlobalConfig->token() : 0; }

    // ===== the open flow =====
    bool OpenActivityPreShow();
    // Starts the open flow without waiting for it.
    void OpenActivity();
    platform::Task<void> RunTask(const cfg::PBKxTask& taskData);
    platform::Task<void> ExecuteMetaPlay(int32_t playData, const cfg::PBKxTask& task);
    void CheckPopActivityEntryPanel();
    // The make-up screen of the event plays (the story is not in its meta flow; no pop-up shows).
    bool limitMakeupRuning = false;
    // The panel name of the make-up screen last opened by the event.
    const std::string& LimitMakeUpPanelName() const { return limitMakeUpPanelName; }
    const platform::Task<void>& CurrentFlow() const { return m_flow; }

    void Post(analytics::ELimitMakeUpReason reason, int32_t step, int32_t buyToken) const;
    activity::IActivityScreens& Screens() const { return m_context.activity.Screens(); }
    player::PlayerData& Player() const { return m_context.activity.player; }

private:
    void PreHandleActivityConfig();
    void CheckVersionDataUpdate();
    void ActivityNotificationUpdate();
    void TrySendLimitMakeUpEndEvent();
    platform::Task<void> OpenFlow();
    int64_t Now() const { return m_context.activity.ServerNowUnix(); }
    // Outside without an entry or an edition row.
    schema::player::LimitMakeUpWindow Window() const;
    bool IsTaskComplete(int32_t taskId) const;
    int32_t PlayerLevel() const;

    LimitMakeUpContext m_context;
    std::optional<::pb::ActivityEntry> actData;
    const cfg::PBEventOverallConfigItem* activityOverAllConfig = nullptr;
    const cfg::PBMakeupEventOverallItem* activityGlobalConfig = nullptr;
    std::vector<const cfg::PBMakeupEventRewardItem*> m_rewards;
    bool _init = false;
    std::string limitMakeUpPanelName;
    platform::Task<void> m_flow;
};

} // namespace orvel::liveops::limit_makeup
