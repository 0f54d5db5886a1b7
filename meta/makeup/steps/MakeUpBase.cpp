/*
 * Swaps a step's bare look objects for the made-up ones, either at once when a scene opens or
 * after a short flash when the step is played. The plays are static coroutines holding an
 * ObjectRef, so a step destroyed during a wait is noticed and not used. Waits go through Guard,
 * which files a cancel source in m_cancels; Cancel, also run by OnDestroy, ends them all.
 */
#include "meta/makeup/steps/MakeUpBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::steps {

void MakeUpBase::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeUpBase>("MakeUpBase")
        .Field("key", &MakeUpBase::key)
        .Field("subKey", &MakeUpBase::subKey)
        .ObjectRefs("oldMakeUp", &MakeUpBase::oldMakeUp)
        .ObjectRefs("newMakeUp", &MakeUpBase::newMakeUp)
        .Field("fx", &MakeUpBase::fx)
        .Field("delayFx", &MakeUpBase::delayFx);
}

// Built on the first call and kept, so `key` and `subKey` must be set before it: "eye" and "left"
// give "eye_left", an empty subKey gives "eye".
const std::string& MakeUpBase::makeUpKey() {
    if (!m_makeUpKey) {
        m_makeUpKey = subKey.empty() ? key : key + "_" + subKey;
    }
    return *m_makeUpKey;
}

void MakeUpBase::SetSFX(std::string start, std::string drag, std::string dragEnd, std::string complete) {
    OnDragStartSfx = std::move(start);
    OnDragSfx = std::move(drag);
    OnDragEndSfx = std::move(dragEnd);
    OnCompleteSfx = std::move(complete);
}

// An entry may name an object or one of its components; an empty entry or another kind of object
// gives null.
platform::GameObject* MakeUpBase::ObjectOf(const platform::ObjectRef<platform::Object>& entry) {
    if (auto* object = dynamic_cast<platform::GameObject*>(entry.Get())) {
        return object;
    }
    auto* component = dynamic_cast<platform::Component*>(entry.Get());
    return component != nullptr ? component->GetGameObject() : nullptr;
}

void MakeUpBase::SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void MakeUpBase::ShowAll(const platform::ui::ObjectRefList& list, bool shown, const char* what) {
    for (size_t i = 0; i < list.size(); ++i) {
        platform::GameObject* object = ObjectOf(list[i]);
        if (object == nullptr) {
            platform::log::Error("{} make up {} is null", what, i);
            continue;
        }
        object->SetActive(shown);
    }
}

void MakeUpBase::InitMakeUpShow(bool status, const cfg::PBKxTask*, int32_t) {
    if (platform::GameObject* flash = fx.Get()) {
        flash->SetActive(false);
    }
    // A done step gets the full swap. An open one only has its made-up objects hidden; the bare
    // ones keep the state they have.
    if (status) {
        ApplyNewLook();
    } else {
        ShowAll(newMakeUp, false, "new");
    }
}

void MakeUpBase::InitMakeUp(bool status, const cfg::PBKxTask* task, int32_t token) {
    InitMakeUpShow(status, task, token);
}

// Old goes first, so an object listed in both lists ends up shown.
void MakeUpBase::ApplyNewLook() {
    ShowAll(oldMakeUp, false, "old");
    ShowAll(newMakeUp, true, "new");
}

platform::Task<void> MakeUpBase::MakeUp(IMakeUpStepOwner* owner) {
    return PlayPlain(this, owner);
}

platform::Task<void> MakeUpBase::PlayPlain(platform::ObjectRef<MakeUpBase> step, IMakeUpStepOwner* owner) {
    co_await FlashFx(step);
    // The step may have been destroyed during the flash, so it is fetched again before the swap.
    MakeUpBase* self = step.Get();
    if (self == nullptr) {
        throw platform::TaskCanceled();
    }
    self->owner = owner;
    self->ApplyNewLook();
}

platform::Task<void> MakeUpBase::FlashFx(platform::ObjectRef<MakeUpBase> step) {
    MakeUpBase* self = step.Get();
    platform::GameObject* flash = self != nullptr ? self->fx.Get() : nullptr;
    if (flash == nullptr) {
        co_return;
    }
    platform::ObjectRef<platform::GameObject> shown(flash);
    flash->SetActive(true);
    // `self` is used only to start the wait; after it the code goes by `shown`, which is null if
    // the object is gone.
    co_await self->Guard(platform::Delay(self->delayFx));
    if (platform::GameObject* still = shown.Get()) {
        still->SetActive(false);
    }
}

// Returns a task that ends with the wait or with Cancel, whichever comes first. The Try setters
// make the loser's result harmless.
platform::Task<void> MakeUpBase::Guard(platform::Task<void> wait) {
    platform::TaskCompletionSource<void> source;
    platform::Task<void> raced = source.GetTask();
    // Finished waits are dropped at each call, so the list doesn't grow over a long-lived step.
    std::erase_if(m_cancels, [](platform::TaskCompletionSource<void>& done) { return done.GetTask().IsCompleted(); });
    m_cancels.push_back(source);
    wait.ContinueWith([wait, source]() mutable {
        if (wait.IsFaulted()) {
            source.TrySetException(wait.Exception());
        } else {
            source.TrySetResult();
        }
    });
    return raced;
}

void MakeUpBase::Cancel() {
    // The list is moved out first: a waiter resumed by the cancel may call Guard again, and that
    // must not alter the vector being walked.
    std::vector<platform::TaskCompletionSource<void>> cancels = std::move(m_cancels);
    m_cancels.clear();
    for (platform::TaskCompletionSource<void>& source : cancels) {
        source.TrySetCanceled();
    }
}

void MakeUpBase::OnDestroy() {
    Cancel();
}

} // namespace orvel::meta::makeup::steps
