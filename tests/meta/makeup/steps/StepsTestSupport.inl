#pragma once
// Template part of StepsTestSupport.h.

#include "meta/makeup/steps/MakeUpTouchBoard.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::test {

template <class T> T* StepsTest::AddStep(BrushRig& rig, const std::string& key, platform::GameObject* parent) {
    platform::GameObject* root = parent != nullptr ? parent : m_canvas;
    platform::GameObject* face = MakeRect(root, key + "Face", {300, 300});
    face->AddComponent<platform::ui::Image>();
    rig.oldLook = MakeRect(face, "Old", {10, 10});
    rig.newLook = MakeRect(face, "New", {10, 10});
    rig.area = MakeRect(face, "Area", {200, 200});
    rig.area->AddComponent<platform::ui::Image>();
    rig.area->AddComponent<steps::MakeUpTouchBoard>();
    rig.tip = MakeRect(root, key + "Tip", {40, 40});
    // The brush icon follows the finger and lets its events through to the area.
    rig.tip->AddComponent<platform::ui::Image>()->SetRaycastTarget(false);
    MakeRect(rig.tip, "Pressed", {40, 40})->AddComponent<platform::ui::Image>()->SetRaycastTarget(false);
    rig.bubble = MakeRect(face, "Bubble", {10, 10});
    rig.process = MakeRect(face, "Process", {10, 10});
    rig.hint = MakeRect(face, "Hint", {10, 10});
    rig.finish = MakeRect(face, "Finish", {10, 10});
    for (platform::GameObject* hidden : {rig.area, rig.tip, rig.bubble, rig.process, rig.hint, rig.finish}) {
        hidden->SetActive(false);
    }
    T* step = face->AddComponent<T>();
    step->key = key;
    step->oldMakeUp = {platform::ObjectRef<platform::Object>(rig.oldLook)};
    step->newMakeUp = {platform::ObjectRef<platform::Object>(rig.newLook)};
    step->areaIcon = rig.area;
    step->tipIcon = rig.tip;
    step->bubble = rig.bubble;
    step->Process = rig.process;
    step->fx = rig.hint;
    step->finishFxs = {platform::ObjectRef<platform::Object>(rig.finish)};
    step->SetSFX("start", "drag", "end", "done");
    rig.step = step;
    return step;
}

} // namespace orvel::test
