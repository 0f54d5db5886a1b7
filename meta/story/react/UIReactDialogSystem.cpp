/*
 * Turns dialogue data into bubbles and keeps the shown ones in _activeDialog, oldest first. Single
 * entries wait in _dialogQueue until Update finds no _currentPopMessage. Plot rows run through the
 * PlayDialogue routine instead and leave that reference alone, so bubbles from both sources can
 * share the stack. Either way SpawnUI makes and fills the copy, then Stack shows it and moves the
 * others.
 */
#include "meta/story/react/UIReactDialogSystem.h"

#include "meta/story/react/UIReactDialog.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::meta::story {

namespace cfg = ::Orvel::Match3::Config;

platform::ObjectRef<UIReactDialogSystem> UIReactDialogSystem::s_Instance;

void UIReactDialogSystem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIReactDialogSystem>("UIReactDialogSystem")
        .Field("Template", &UIReactDialogSystem::Template)
        .Field("maxStackCount", &UIReactDialogSystem::maxStackCount);
}

// A system whose destruction is pending counts as gone, so callers get null even before OnDestroy
// has run.
UIReactDialogSystem* UIReactDialogSystem::Instance() {
    UIReactDialogSystem* system = s_Instance.Get();
    return system != nullptr && !system->IsDestroyPending() ? system : nullptr;
}

void UIReactDialogSystem::Awake() {
    s_Instance = this;
    // The callback captures nothing and asks Instance() at each call, so it holds no pointer to a
    // system that may be gone. The key is copied because the queue keeps it beyond the call.
    ui::level::LevelServices::SetReactDialog([](std::string_view textKey) {
        if (UIReactDialogSystem* system = Instance()) {
            system->Play(DialogData{.Style = cfg::EKxPlotType_pop_text,
                                    .Icon = {},
                                    .Text = std::string(textKey),
                                    .ShowDuration = kRemarkSeconds});
        }
    });
}

void UIReactDialogSystem::OnDestroy() {
    // Only the current instance clears the reference and the callback. If A awakes, then B,
    // destroying A leaves B's registration in place.
    if (s_Instance.Get() == this) {
        s_Instance = {};
        ui::level::LevelServices::SetReactDialog(nullptr);
    }
}

bool UIReactDialogSystem::Preload(platform::assets::AssetCatalog& catalog, platform::GameObject* root) {
    // True means only that the handle was valid; nothing here waits for the object to exist.
    platform::assets::InstantiateHandle handle = catalog.InstantiateAsync(kAssetAddress, root);
    if (!handle.IsValid()) {
        platform::log::Warning("[UI] reaction dialogues: '{}' cannot be loaded", kAssetAddress);
        return false;
    }
    return true;
}

void UIReactDialogSystem::Play(DialogData data) {
    _dialogQueue.push_back(std::move(data));
}

void UIReactDialogSystem::Play(std::vector<cfg::PBKxPlot> plots) {
    if (!plots.empty()) {
        StartRoutine(PlayDialogue(std::move(plots)));
    }
}

// The rows are taken by value because the coroutine still needs them after each wait.
platform::Routine UIReactDialogSystem::PlayDialogue(std::vector<cfg::PBKxPlot> plots) {
    for (cfg::PBKxPlot& plot : plots) {
        // Both durations are written into the row before Parse reads it, and the wait below uses
        // the same stored stick duration. A row whose bubble could not be made still takes its
        // wait.
        plot.set_stick_duration(DialogData::StickOf(plot));
        plot.set_show_duration(DialogData::ShowOf(plot));
        if (UIReactDialog* bubble = SpawnUI(DialogData::Parse(plot))) {
            Stack(*bubble);
        }
        co_await platform::Seconds{plot.stick_duration()};
    }
}

UIReactDialog* UIReactDialogSystem::SpawnUI(DialogData data) {
    const UIReactDialog* original = Template.Get();
    if (original == nullptr) {
        platform::log::Warning("[UI] reaction dialogues: no bubble template, '{}' is not shown", data.Text);
        return nullptr;
    }
    platform::GameObject* copy = platform::ui::Instantiate(*original->GetGameObject(), GetGameObject());
    auto* bubble = copy != nullptr ? copy->GetComponent<UIReactDialog>() : nullptr;
    if (bubble != nullptr) {
        bubble->SetData(std::move(data));
    }
    return bubble;
}

UIReactDialog* UIReactDialogSystem::CurrentPopMessage() const {
    return _currentPopMessage.Get();
}

UIReactDialog* UIReactDialogSystem::Active(size_t index) const {
    return index < _activeDialog.size() ? _activeDialog[index].Get() : nullptr;
}

void UIReactDialogSystem::Stack(UIReactDialog& bubble) {
    // Panels opened since the system was made (the level screen among them) are later siblings: a new
    // bubble brings the stack back in front of them.
    GetGameObject()->SetAsLastSibling();
    bubble.Show();
    // Makes room before the new bubble is added. With maxStackCount 3 and three shown, the front
    // one goes, two move down and the new one makes three again. The empty test protects front()
    // when the limit is 0 or less.
    if (static_cast<int32_t>(_activeDialog.size()) >= maxStackCount && !_activeDialog.empty()) {
        platform::Destroy(_activeDialog.front().Get() != nullptr ? _activeDialog.front()->GetGameObject() : nullptr);
        _activeDialog.pop_front();
    }
    for (const auto& shown : _activeDialog) {
        if (UIReactDialog* older = shown.Get()) {
            older->Fade();
        }
    }
    // Added after the loop, so the new bubble is not faded by its own arrival.
    _activeDialog.emplace_back(&bubble);
}

void UIReactDialogSystem::Update() {
    // Releasing the top bubble and showing the next queued one are separate branches, so the next
    // one appears an update later at the earliest.
    if (_currentPopMessage.Get() == nullptr) {
        if (!_dialogQueue.empty()) {
            DialogData next = std::move(_dialogQueue.front());
            _dialogQueue.pop_front();
            if (UIReactDialog* bubble = SpawnUI(std::move(next))) {
                _currentPopMessage = bubble;
                Stack(*bubble);
            }
        }
    } else if (!_currentPopMessage->IsStickTop()) {
        _currentPopMessage = {};
    }
    for (const auto& shown : _activeDialog) {
        const UIReactDialog* bubble = shown.Get();
        if (bubble == nullptr || !bubble->IsAlive()) {
            platform::Destroy(_activeDialog.front().Get() != nullptr ? _activeDialog.front()->GetGameObject()
                                                                     : nullptr);
            _activeDialog.pop_front();
            break;
        }
    }
}

} // namespace orvel::meta::story
