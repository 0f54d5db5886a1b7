#pragma once
// The menu tutorials: the list, the targets that register by key, the running tutorial's steps, the touch
// filter of a shown step and the record written when a tutorial ends.
//
//   UITutorialController tutorials({.player = &player, .events = &analytics});
//   ui.SetTutorialController(&tutorials);                  // reached as UIManager::TutorialController()
//   tutorials.InitTutorials(list, frontPropTutorials, oldRecordKeys);
//   tutorials.RegisterButton("task_card_{index}" /* after ReplaceParam: "task_card_0" */, {owner, area});
//   tutorials.FireTutorialWhenOpenUIIfNeed("UI_TaskMap");   // after each panel open
//   if (!tutorials.LetTouchThrough(point)) { /* the overlay keeps the touch */ }
//
// One button and one drag bubble per key: registering replaces, unregistering removes the key only while it
// still holds the caller's object. A target whose object is gone counts as missing: the step stays, but it
// blocks no touch until a live target registers under its key again. The end record (the completed key and
// id) is written once with one save. Main thread only.

#include "PBTutorialDef.pb.h"

#include "platform/core/Object.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/ITutorialController.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxTask;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::story::tasks {

namespace cfg = ::Orvel::Match3::Config;

// What a step highlights: the object that registered and its area on screen.
struct TutorialTarget {
    platform::ObjectRef<platform::Object> owner;
    std::function<platform::ui::Rect()> screenRect;

    bool Alive() const { return owner.Get() != nullptr && screenRect != nullptr; }
};

// The tutorial's analytics records.
class ITutorialEvents {
public:
    virtual ~ITutorialEvents() = default;
    // "newbie" with the step's text.
    virtual void Newbie(std::string_view newbie) {}
    // The attribution event a step names (sent once per name).
    virtual void Adjust(std::string_view eventName) {}
    // "tutorials": a tap the overlay kept, with the target's area (empty without one).
    virtual void StrayTap(std::string_view newbie, platform::ui::Vector2 point, platform::ui::Rect target) {}
};

struct TutorialServices {
    player::PlayerData* player = nullptr;
    ITutorialEvents* events = nullptr;
    // The story is "in meta" (no limited make-up event is being played).
    std::function<bool()> inMeta = [] { return true; };
    std::function<int32_t()> abTest = [] { return 0; };
    // The pre-level panel's booster slots (ui types 4 to 7).
    std::function<std::optional<TutorialTarget>(int32_t uiType)> startPanelTarget{};
};

// Every `name` in `key` replaced by `value`; an empty name changes nothing.
std::string ReplaceParam(std::string_view key, std::string_view name, std::string_view value);

class UITutorialController final : public ui::ITutorialController {
public:
    explicit UITutorialController(TutorialServices services);

    // --- the list ---
    // Booster tutorials first, then the menu list. Keyed tutorials stay only with a key that is neither in
    // the save's completed keys nor in `oldRecordKeys`, a level not below the player's and a task above
    // the last finished one.
    void InitTutorials(const cfg::PBTutorialList& list, const cfg::PBTutorialList& frontProp = {},
                       const std::vector<std::string>& oldRecordKeys = {});
    const google::protobuf::RepeatedPtrField<cfg::PBTutorial>& GetTutorialList() const { return m_list.tutorials(); }

    // --- targets ---
    void RegisterButton(const std::string& key, TutorialTarget target);
    void UnRegisterButton(const std::string& key, platform::Object* owner);
    void RegisterDragBubble(const std::string& key, TutorialTarget target);
    void UnRegisterDragBubble(const std::string& key, platform::Object* owner);
    // The live target of the shown step, if it has one.
    std::optional<TutorialTarget> GetUITutorialTransform() const;

    // --- starting ---
    bool IsRunning() const override { return m_running != nullptr; }
    // A step is on screen (a wait-for-panel step shows nothing).
    bool IsTutorialDisplay() const override;
    const cfg::PBTutorial* Running() const { return m_running; }
    int CurrentStepIndex() const { return m_step; }

    bool FireTutorialIfNeed(std::string_view panel, int32_t taskId, int32_t metaPlay);
    void FireTutorialWhenOpenUIIfNeed(std::string_view uiName) override;
    void FireTutorialWhenFinishTaskIfNeed(const cfg::PBKxTask& task);
    bool IsTriggerValid(std::string_view key) const;
    bool IsTriggerComplete(std::string_view key) const;
    bool TriggerTutorial(std::string_view key);
    // Starts `tutorial` (a copy) unless one runs; runs even while tutorials are skipped (the console's start).
    bool RunTutorial(const cfg::PBTutorial& tutorial);

    // --- steps ---
    void FinishTutorialStep(cfg::PBTutorialFinish::EType kind, std::string_view buttonKey = {});
    void FinishClickButtonTutorialStepIfNeed(std::string_view key);
    void FinishDragBubbleTutorialStepIfNeed(std::string_view key);
    void FinishClickPropTutorialStepIfNeed(int32_t propId);
    void FinishWaitPanelTutorialStepIfNeed(std::string_view panel);

    // A touch at a screen point: true lets it through to the game. While a step shows a live target only
    // touches on it pass; a kept tap sends "tutorials" when the step has a newbie text, and finishes a step
    // without a target that ends on any tap.
    bool LetTouchThrough(platform::ui::Vector2 point) override;

private:
    const cfg::PBTutorial::Step* CurrentStep() const;
    std::optional<TutorialTarget> StepTarget(const cfg::PBTutorial::Step& step) const;
    void AdvanceStep();
    void EndTutorial();
    bool SkipTutorials() const;
    int32_t LastTaskId() const;
    bool KeyCompleted(std::string_view key) const;
    void QueueFollowers(int32_t completedId);

    TutorialServices m_services;
    ITutorialEvents m_noEvents;
    cfg::PBTutorialList m_list;
    std::vector<std::string> m_oldRecordKeys;
    std::map<std::string, TutorialTarget, std::less<>> m_buttons;
    std::map<std::string, TutorialTarget, std::less<>> m_dragBubbles;
    std::set<std::string, std::less<>> m_sentAdjust;
    // The running tutorial (its own copy: the list may be replaced while it runs).
    std::optional<cfg::PBTutorial> m_current;
    const cfg::PBTutorial* m_running = nullptr;
    int m_step = 0;
    // Followers waiting for the running tutorial to end.
    std::vector<cfg::PBTutorial> m_queued;
};

} // namespace orvel::meta::story::tasks
