/*
 * Keeps a filtered tutorial list, runs one tutorial at a time and decides which touches may pass
 * while it is shown. A moment or a key leads to RunTutorial, which copies the tutorial into
 * m_current and points m_running at it; reported taps, drags and panels then move m_step forward
 * through AdvanceStep. After the last step EndTutorial clears that state, records the tutorial and
 * starts the followers it queued. InitTutorials has to fill the list before anything in it can be
 * started.
 */
#include "meta/story/tasks/UITutorialController.h"

#include "meta/story/tasks/TutorialRules.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/StoryTables.h"
#include "schema/player/ActivityRecords.h"

#include "PBKxPlayer.pb.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace orvel::meta::story::tasks {

namespace log = platform::log;

namespace {

using Finish = cfg::PBTutorialFinish;
using Ui = cfg::PBTutorialUI;

// Only the first condition of a kind is found; a second one of the same kind goes unseen by
// callers of this helper.
const cfg::PBTutorialCondition* FirstCondition(const cfg::PBTutorial& tutorial, cfg::ETutorialCondition kind) {
    for (const cfg::PBTutorialCondition& condition : tutorial.conditions()) {
        if (condition.condition() == kind) {
            return &condition;
        }
    }
    return nullptr;
}

// The trigger key: the text of the first condition, when the tutorial is a keyed one.
std::string_view TriggerKey(const cfg::PBTutorial& tutorial) {
    if (FirstCondition(tutorial, cfg::ETutorialCondition_MapKey) == nullptr || tutorial.conditions().empty()) {
        return {};
    }
    return tutorial.conditions(0).str();
}

bool IsWaitPanel(const cfg::PBTutorial::Step& step) {
    return step.type() == cfg::PBTutorial::EStepType_WaitPanel;
}

// Step kinds that point at a registered target (no target registered: the step blocks nothing).
bool NeedsTarget(const cfg::PBTutorial::Step& step) {
    if (step.type() != cfg::PBTutorial::EStepType_UI) {
        return false;
    }
    const int32_t type = step.ui().ui_type();
    // The range test leans on the enum's order: every kind numbered from H_Rocket to Rainbow
    // counts as a target, and StepTarget looks those up through startPanelTarget.
    return (type >= Ui::EType_H_Rocket && type <= Ui::EType_Rainbow) || type == Ui::EType_Button ||
           type == Ui::EType_Drag;
}

// Kinds that finish only on their own key.
bool KeyedFinish(int32_t kind) {
    return kind == Finish::EType_ClickButton || kind == Finish::EType_Drag;
}

template <class Field, class Value> bool Contains(const Field& field, const Value& value) {
    return std::find(field.begin(), field.end(), value) != field.end();
}

} // namespace

std::string ReplaceParam(std::string_view key, std::string_view name, std::string_view value) {
    return platform::ReplacedAll(key, name, value);
}

// Fills in defaults so that events, inMeta and abTest can be called without a check. The player
// and startPanelTarget may stay empty and are tested where they are used.
UITutorialController::UITutorialController(TutorialServices services) : m_services(std::move(services)) {
    if (m_services.events == nullptr) {
        // This pointer leads into the controller itself, so it holds only while the object keeps
        // its address.
        m_services.events = &m_noEvents;
    }
    if (!m_services.inMeta) {
        m_services.inMeta = [] { return true; };
    }
    if (!m_services.abTest) {
        m_services.abTest = [] { return 0; };
    }
}

// ----- the list -----

void UITutorialController::InitTutorials(const cfg::PBTutorialList& list, const cfg::PBTutorialList& frontProp,
                                         const std::vector<std::string>& oldRecordKeys) {
    // Stored before the filter runs, because KeyCompleted reads these keys for every keyed
    // tutorial.
    m_oldRecordKeys = oldRecordKeys;
    m_list.Clear();
    const int32_t level = m_services.player != nullptr ? m_services.player->Level() : 0;
    const int32_t lastTask = LastTaskId();
    auto keep = [&](const cfg::PBTutorial& tutorial) {
        // Tutorials without a map key are kept whatever the player's progress; their conditions
        // are checked when a moment comes.
        if (FirstCondition(tutorial, cfg::ETutorialCondition_MapKey) == nullptr) {
            return true;
        }
        const std::string_view key = TriggerKey(tutorial);
        if (key.empty() || KeyCompleted(key)) {
            return false;
        }
        // Drops keyed tutorials whose moment has passed. For a player at level 12 whose last task
        // is 40, a level condition of 10 or a task condition of 40 drops the tutorial, while level
        // 12 and task 41 keep it.
        for (const cfg::PBTutorialCondition& condition : tutorial.conditions()) {
            if ((condition.condition() == cfg::ETutorialCondition_Level && condition.int_() < level) ||
                (condition.condition() == cfg::ETutorialCondition_FinishTask && condition.int_() <= lastTask)) {
                return false;
            }
        }
        return true;
    };
    // The front-prop list goes in first, and since searches take the first match, its tutorials
    // win over equal ones of the main list.
    for (const cfg::PBTutorialList* source : {&frontProp, &list}) {
        for (const cfg::PBTutorial& tutorial : source->tutorials()) {
            if (keep(tutorial)) {
                *m_list.add_tutorials() = tutorial;
            }
        }
    }
}

// ----- targets -----

void UITutorialController::RegisterButton(const std::string& key, TutorialTarget target) {
    // An empty key is ignored, and a key already in use passes to the newest target.
    if (!key.empty()) {
        m_buttons[key] = std::move(target);
    }
}

void UITutorialController::RegisterDragBubble(const std::string& key, TutorialTarget target) {
    if (!key.empty()) {
        m_dragBubbles[key] = std::move(target);
    }
}

namespace {
void RemoveIfOwned(std::map<std::string, TutorialTarget, std::less<>>& registry, const std::string& key,
                   platform::Object* owner) {
    // An entry whose owner no longer exists is removed whoever asks, so it does not stay behind
    // under its key.
    auto it = registry.find(key);
    // A key taken over by another object keeps its new holder.
    if (it != registry.end() &&
        (it->second.owner == platform::ObjectRef<platform::Object>(owner) || it->second.owner.Get() == nullptr)) {
        registry.erase(it);
    }
}
} // namespace

void UITutorialController::UnRegisterButton(const std::string& key, platform::Object* owner) {
    RemoveIfOwned(m_buttons, key, owner);
}

void UITutorialController::UnRegisterDragBubble(const std::string& key, platform::Object* owner) {
    RemoveIfOwned(m_dragBubbles, key, owner);
}

// Button and drag steps look their key up in the matching registry, the other target kinds ask
// startPanelTarget. Nothing is returned both when the step needs no target and when its target is
// missing or dead; LetTouchThrough tells the two apart with NeedsTarget.
std::optional<TutorialTarget> UITutorialController::StepTarget(const cfg::PBTutorial::Step& step) const {
    if (!NeedsTarget(step)) {
        return std::nullopt;
    }
    const int32_t type = step.ui().ui_type();
    std::optional<TutorialTarget> target;
    if (type == Ui::EType_Button || type == Ui::EType_Drag) {
        const auto& registry = type == Ui::EType_Button ? m_buttons : m_dragBubbles;
        if (auto it = registry.find(step.ui().button_key()); it != registry.end()) {
            target = it->second;
        }
    } else if (m_services.startPanelTarget) {
        target = m_services.startPanelTarget(type);
    }
    if (target && !target->Alive()) {
        target.reset();
    }
    return target;
}

std::optional<TutorialTarget> UITutorialController::GetUITutorialTransform() const {
    const cfg::PBTutorial::Step* step = CurrentStep();
    return step != nullptr ? StepTarget(*step) : std::nullopt;
}

// ----- starting -----

bool UITutorialController::IsTutorialDisplay() const {
    const cfg::PBTutorial::Step* step = CurrentStep();
    return step != nullptr && !IsWaitPanel(*step);
}

bool UITutorialController::SkipTutorials() const {
    return m_services.player != nullptr && m_services.player->GetToggleTutorial();
}

int32_t UITutorialController::LastTaskId() const {
    const cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr;
    return data != nullptr ? data->last_task_id() : 0;
}

// A key counts as done when it is in the player's record or among the old keys handed to
// InitTutorials, so the old ones work even without player data.
bool UITutorialController::KeyCompleted(std::string_view key) const {
    const cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr;
    return (data != nullptr && Contains(data->tutorial_completed(), key)) || Contains(m_oldRecordKeys, key);
}

// True means a tutorial was started by this call. While one is running the answer is false, which
// FireTutorialWhenOpenUIIfNeed relies on.
bool UITutorialController::FireTutorialIfNeed(std::string_view panel, int32_t taskId, int32_t metaPlay) {
    if (IsRunning() || SkipTutorials()) {
        return false;
    }
    const cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr;
    const std::vector<std::string> keys =
        data != nullptr ? std::vector<std::string>(data->tutorial_completed().begin(), data->tutorial_completed().end())
                        : std::vector<std::string>{};
    std::vector<int32_t> ids;
    if (data != nullptr && data->has_tutorialdata()) {
        ids.assign(data->tutorialdata().all_completed_tutorial().begin(),
                   data->tutorialdata().all_completed_tutorial().end());
    }
    // The moment only borrows the panel, keys and ids, so the local copies above must outlive the
    // search. Its skip flag can stay false because skipping was already handled at the top.
    TutorialMoment moment{.level = m_services.player != nullptr ? m_services.player->Level() : 0,
                          .panel = panel,
                          .finishedTask = taskId,
                          .metaPlay = metaPlay,
                          .abTest = m_services.abTest(),
                          .completedKeys = keys,
                          .completedIds = ids};
    const cfg::PBTutorial* tutorial = FindTutorialToFire(m_list.tutorials(), moment);
    return tutorial != nullptr && RunTutorial(*tutorial);
}

void UITutorialController::FireTutorialWhenOpenUIIfNeed(std::string_view uiName) {
    // An opened panel either starts a tutorial or serves the one that is running: if that one
    // waits for this panel, no new start is possible and its step is finished instead. A tutorial
    // started by this very opening does not have its first step finished by it.
    if (!FireTutorialIfNeed(uiName, 0, 0)) {
        FinishWaitPanelTutorialStepIfNeed(uiName);
    }
}

void UITutorialController::FireTutorialWhenFinishTaskIfNeed(const cfg::PBKxTask& task) {
    // Make-up tasks end in their own panel, which starts its tutorials itself.
    if (task.tasktype() != static_cast<int32_t>(schema::config::TaskType::MakeUp)) {
        FireTutorialIfNeed({}, task.id(), 0);
    }
}

bool UITutorialController::IsTriggerValid(std::string_view key) const {
    if (key.empty() || KeyCompleted(key)) {
        return false;
    }
    return std::any_of(m_list.tutorials().begin(), m_list.tutorials().end(),
                       [&](const cfg::PBTutorial& tutorial) { return TriggerKey(tutorial) == key; });
}

bool UITutorialController::IsTriggerComplete(std::string_view key) const {
    return KeyCompleted(key);
}

// Starts a tutorial by its key, at most once per recorded key. Its level condition must equal the
// player's level, and its task condition must equal the last task while in meta.
bool UITutorialController::TriggerTutorial(std::string_view key) {
    if (IsRunning() || SkipTutorials() || !IsTriggerValid(key)) {
        return false;
    }
    // The search cannot miss: IsTriggerValid has just found the key in the same list by the same
    // comparison, so found may be used without an end check.
    const auto found = std::find_if(m_list.tutorials().begin(), m_list.tutorials().end(),
                                    [&](const cfg::PBTutorial& tutorial) { return TriggerKey(tutorial) == key; });
    const int32_t level = m_services.player != nullptr ? m_services.player->Level() : 0;
    for (const cfg::PBTutorialCondition& condition : found->conditions()) {
        if (condition.condition() == cfg::ETutorialCondition_Level && condition.int_() != level) {
            return false;
        }
        if (condition.condition() == cfg::ETutorialCondition_FinishTask &&
            (condition.int_() != LastTaskId() || !m_services.inMeta())) {
            return false;
        }
    }
    const cfg::PBTutorial tutorial = *found; // recording the key may not touch the list, but keep a copy
    // The key is recorded at the start and not at the end, so a tutorial broken off halfway is not
    // triggered again. Without player data it still runs, only unrecorded.
    if (cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr) {
        data->add_tutorial_completed(std::string(key));
        m_services.player->Save(false);
    }
    return RunTutorial(tutorial);
}

bool UITutorialController::RunTutorial(const cfg::PBTutorial& tutorial) {
    // Skipping stops only the starts of the controller's own accord; an asked-for start still runs.
    if (IsRunning()) {
        return false;
    }
    // A copy, since the argument may sit in m_list or in a local of the caller, and m_running has
    // to point at something that lasts through the steps.
    m_current = tutorial;
    m_running = &*m_current;
    m_step = 0;
    // A tutorial without steps ends at once: it is still recorded, its followers still start, and
    // the caller is told it ran.
    if (m_running->steps().empty()) {
        EndTutorial();
    }
    return true;
}

// ----- steps -----

const cfg::PBTutorial::Step* UITutorialController::CurrentStep() const {
    // Null both when nothing runs and when m_step is past the last step, so callers need one check
    // for either.
    if (m_running == nullptr || m_step >= m_running->steps_size()) {
        return nullptr;
    }
    return &m_running->steps(m_step);
}

// Reports that something of this kind happened; the step decides whether that finishes it. Steps
// waiting for a panel are left to FinishWaitPanelTutorialStepIfNeed.
void UITutorialController::FinishTutorialStep(Finish::EType kind, std::string_view buttonKey) {
    const cfg::PBTutorial::Step* step = CurrentStep();
    if (step == nullptr || IsWaitPanel(*step)) {
        return;
    }
    // A step without a finish rule is finished by any reported kind. With a rule, the kind must
    // match, and for buttons and drags the key too: a step waiting for button "play" ignores
    // "shop".
    bool finishes = !step->has_finish();
    if (!finishes) {
        const Finish& rule = step->finish();
        // A tap on one button never finishes a step that waits for another.
        finishes = rule.finish_type() == kind && (!KeyedFinish(kind) || rule.button_key() == buttonKey);
    }
    if (finishes) {
        AdvanceStep();
    }
}

void UITutorialController::FinishClickButtonTutorialStepIfNeed(std::string_view key) {
    FinishTutorialStep(Finish::EType_ClickButton, key);
}

void UITutorialController::FinishDragBubbleTutorialStepIfNeed(std::string_view key) {
    FinishTutorialStep(Finish::EType_Drag, key);
}

void UITutorialController::FinishClickPropTutorialStepIfNeed(int32_t /*propId*/) {
    // The prop's id is not compared, so using any prop finishes such a step.
    FinishTutorialStep(Finish::EType_ClickProp);
}

void UITutorialController::FinishWaitPanelTutorialStepIfNeed(std::string_view panel) {
    const cfg::PBTutorial::Step* step = CurrentStep();
    if (step != nullptr && IsWaitPanel(*step) && step->str() == panel) {
        AdvanceStep();
    }
}

// Needs a current step; both callers check for one first, and the reads below do not.
void UITutorialController::AdvanceStep() {
    // Copies: an event handler may end the tutorial, which releases the step.
    const std::string newbie = CurrentStep()->newbie();
    const std::string adjust = CurrentStep()->adjust();
    const int stepBefore = m_step;
    if (!newbie.empty()) {
        m_services.events->Newbie(newbie);
    }
    // insert reports whether the name is new to the set, so an event already sent is not sent a
    // second time.
    if (!adjust.empty() && m_sentAdjust.insert(adjust).second) {
        m_services.events->Adjust(adjust);
    }
    // If a handler has already moved or ended the tutorial, going on would count twice: a handler
    // that took step 2 to 3 would see it become 4.
    if (m_running == nullptr || m_step != stepBefore) {
        return;
    }
    // Steps count from 0, so in a tutorial of three steps m_step goes from 2 to 3 and the tutorial
    // ends.
    if (++m_step >= m_running->steps_size()) {
        EndTutorial();
    }
}

void UITutorialController::EndTutorial() {
    // Taken out before the state is cleared, since the record and the followers still need it. The
    // clearing comes before the followers start, because RunTutorial refuses while one is running.
    const cfg::PBTutorial ended = std::move(*m_current);
    m_running = nullptr;
    m_current.reset();
    m_step = 0;

    cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr;
    if (data != nullptr) {
        bool changed = false;
        // The text of the Uncompleted condition doubles as the tutorial's run-once key: written
        // here, it makes that same condition fail from now on.
        const cfg::PBTutorialCondition* once = FirstCondition(ended, cfg::ETutorialCondition_Uncompleted);
        if (once != nullptr && !once->str().empty() && !Contains(data->tutorial_completed(), once->str())) {
            data->add_tutorial_completed(once->str());
            changed = true;
        }
        // Ids of 0 or below are not recorded, and one already present is not added again, so Save
        // is called only after a real change.
        if (ended.id() > 0 && !schema::player::IsTutorialComplete(*data, ended.id())) {
            schema::player::CompleteTutorial(*data, ended.id());
            changed = true;
        }
        if (changed) {
            m_services.player->Save(false);
        }
    }
    // Comes after the recording, so QueueFollowers already sees this tutorial as done and one that
    // names itself as its predecessor is not queued again.
    QueueFollowers(ended.id());
    if (SkipTutorials()) {
        m_queued.clear();
    }
    // A follower with steps stays running and ends the loop; the rest wait in m_queued for its own
    // EndTutorial. One without steps ends inside RunTutorial, and that nested call works on the
    // same queue, which is why both conditions are tested again each round.
    while (!IsRunning() && !m_queued.empty()) {
        cfg::PBTutorial next = std::move(m_queued.front());
        // Removed before it runs, or a nested EndTutorial would find it at the front and start it
        // again.
        m_queued.erase(m_queued.begin());
        RunTutorial(next);
    }
}

// Queues the tutorials whose first Completed condition names this id, in list order. An id of 0 or
// below has no followers.
void UITutorialController::QueueFollowers(int32_t completedId) {
    if (completedId <= 0) {
        return;
    }
    const cfg::PBKxPlayer* data = m_services.player != nullptr ? m_services.player->Data() : nullptr;
    for (const cfg::PBTutorial& tutorial : m_list.tutorials()) {
        const cfg::PBTutorialCondition* after = FirstCondition(tutorial, cfg::ETutorialCondition_Completed);
        if (after == nullptr || after->int_() != completedId) {
            continue;
        }
        // A follower that already ran once is not replayed.
        const cfg::PBTutorialCondition* once = FirstCondition(tutorial, cfg::ETutorialCondition_Uncompleted);
        // Done is known in two ways, by the recorded id or by the run-once key, because a tutorial
        // may have only one of them.
        const bool done = (tutorial.id() > 0 && data != nullptr && data->has_tutorialdata() &&
                           Contains(data->tutorialdata().all_completed_tutorial(), tutorial.id())) ||
                          (once != nullptr && !once->str().empty() && KeyCompleted(once->str()));
        if (!done) {
            m_queued.push_back(tutorial);
        }
    }
}

// ----- the touch filter -----

bool UITutorialController::LetTouchThrough(platform::ui::Vector2 point) {
    const cfg::PBTutorial::Step* step = CurrentStep();
    if (step == nullptr || IsWaitPanel(*step)) {
        return true;
    }
    const std::optional<TutorialTarget> target = StepTarget(*step);
    if (target) {
        const platform::ui::Rect area = target->screenRect();
        // A touch on the target passes but finishes nothing here; the step moves on when the
        // button or drag is reported through its own method.
        if (area.Contains(point)) {
            return true;
        }
        // A touch beside the target is swallowed, and reported only when the step has a newbie
        // name to report it under.
        if (!step->newbie().empty()) {
            m_services.events->StrayTap(step->newbie(), point, area);
        }
        return false;
    }
    // Tested before the plain tap below, so a step whose target is missing is not finished by a
    // tap somewhere else.
    if (NeedsTarget(*step)) {
        // The target is gone (or not there yet): a cover nobody can pass would lock the screen.
        return true;
    }
    // Without a target, a tap anywhere finishes a step that has no rule or asks for a click. The
    // tap is still swallowed, so it does not also press what lies beneath.
    if (!step->has_finish() || step->finish().finish_type() == Finish::EType_Click) {
        FinishTutorialStep(Finish::EType_Click);
    } else if (!step->newbie().empty()) {
        m_services.events->StrayTap(step->newbie(), point, {});
    }
    return false;
}

} // namespace orvel::meta::story::tasks
