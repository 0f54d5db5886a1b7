#pragma once
// One make-up step on a character's face: the bare look objects (`oldMakeUp`) make way for the made-up ones
// (`newMakeUp`). The plain step swaps them at once after a short flash (`fx` shown for `delayFx` ms):
//
//   step->InitMakeUp(done, &task, token);      // a scene opens: done steps made up, open ones bare
//   co_await step->MakeUp(owner);              // the player performs the task
//   step->Cancel();                            // the owner closes: a play under way ends as canceled
//
// Steps are keyed by `makeUpKey` (`key`, or `key` + "_" + `subKey`). Absent look entries are logged and
// skipped. Main thread only. Registered in prefabs as "MakeUpBase".

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "platform/ui/prefab/UIRef.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::makeup::steps {

namespace cfg = ::Orvel::Match3::Config;

// The make-up play panel running a step.
class IMakeUpStepOwner {
public:
    virtual ~IMakeUpStepOwner() = default;
    // `enabled`: the main screen's play button may be pressed again.
    virtual void RefreshMainUi(bool enabled) = 0;
};

class MakeUpBase : public platform::Component {
public:
    static void RegisterType();

    const std::string& makeUpKey();
    void SetSFX(std::string start, std::string drag, std::string dragEnd, std::string complete);

    virtual void InitMakeUpShow(bool status, const cfg::PBKxTask* task, int32_t token);
    virtual void InitMakeUp(bool status, const cfg::PBKxTask* task, int32_t token);
    virtual platform::Task<void> MakeUp(IMakeUpStepOwner* owner);
    // Run by the face rig after InitMakeUp (a scratch step refreshes its scratch bounds).
    virtual void AfterRigInit() {}
    // Ends a play under way as canceled (the owner closed); nothing of it runs afterwards.
    virtual void Cancel();

    // Shows or hides every object of a look list; absent entries are logged with `what` and skipped.
    static void ShowAll(const platform::ui::ObjectRefList& list, bool shown, const char* what);
    // The object of a list entry (the entry itself, or a component's object), or null.
    static platform::GameObject* ObjectOf(const platform::ObjectRef<platform::Object>& entry);
    // Shows or hides an object when there is one.
    static void SetShown(platform::GameObject* object, bool shown);

    // --- authored ---
    std::string key;
    std::string subKey;
    platform::ui::ObjectRefList oldMakeUp;
    platform::ui::ObjectRefList newMakeUp;
    // The flash of a plain step; a brush step's idle-hint effect (a brush step never flashes).
    platform::ObjectRef<platform::GameObject> fx;
    int32_t delayFx = 100;

    // --- set by the rig or the brush step ---
    std::optional<cfg::PBKxTask> task;
    std::string OnDragStartSfx;
    std::string OnDragSfx;
    std::string OnDragEndSfx;
    std::string OnCompleteSfx;
    IMakeUpStepOwner* owner = nullptr;

protected:
    void OnDestroy() override;
    // Shows `fx` when set; hides it again after `delayFx` ms.
    static platform::Task<void> FlashFx(platform::ObjectRef<MakeUpBase> step);
    // The cancel of a play under way races every wait of it.
    platform::Task<void> Guard(platform::Task<void> wait);

    void ApplyNewLook();

private:
    static platform::Task<void> PlayPlain(platform::ObjectRef<MakeUpBase> step, IMakeUpStepOwner* owner);

    std::optional<std::string> m_makeUpKey;
    std::vector<platform::TaskCompletionSource<void>> m_cancels;
};

} // namespace orvel::meta::makeup::steps
