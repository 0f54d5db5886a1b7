#pragma once
// A running UI (screen 1266 x 585, half the 2532 x 1170 reference) with the steps' services over a small
// wallet, a sound and hint log, and builders of face steps under one canvas.

#include "meta/makeup/steps/MakeUpBase.h"
#include "meta/makeup/steps/MakeUpDiy.h"
#include "meta/makeup/steps/StepsServices.h"
#include "platform/core/Task.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Graphic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvel::test {

namespace cfg = ::Orvel::Match3::Config;
namespace steps = meta::makeup::steps;

struct OwnerLog : steps::IMakeUpStepOwner {
    void RefreshMainUi(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

// The objects of one brush step; the step itself sits on "Face" (with its own image).
struct BrushRig {
    steps::MakeUpDiy* step = nullptr;
    platform::GameObject* oldLook = nullptr;
    platform::GameObject* newLook = nullptr;
    platform::GameObject* area = nullptr;
    platform::GameObject* tip = nullptr;
    platform::GameObject* bubble = nullptr;
    platform::GameObject* process = nullptr;
    platform::GameObject* hint = nullptr;
    platform::GameObject* finish = nullptr;
};

class StepsTest : public UITest {
protected:
    static constexpr platform::ui::Vector2 kScreen{1266.0f, 585.0f};
    // The area's centre on screen (a 200 x 200 rect in the middle of the screen).
    static constexpr platform::ui::Vector2 kInside{633.0f, 292.0f};
    static constexpr platform::ui::Vector2 kOutside{60.0f, 60.0f};

    StepsTest();
    ~StepsTest() override;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_engine.RunFrame();
        }
    }
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 2); }

    // A task costing `cost` stars with a make-up percent.
    static cfg::PBKxTask Task(int32_t id, int32_t cost, int32_t percent = 0);

    // Builds a step of type T (MakeUpDiy or a kind of it) under `parent` (the canvas when null).
    template <class T> T* AddStep(BrushRig& rig, const std::string& key, platform::GameObject* parent = nullptr);
    BrushRig Brush(const std::string& key = "lips", platform::GameObject* parent = nullptr) {
        BrushRig rig;
        AddStep<steps::MakeUpDiy>(rig, key, parent);
        return rig;
    }
    // A brush step opened for painting (play started, its 1 s wait over).
    platform::Task<void> Open(BrushRig& rig, const cfg::PBKxTask* task, bool status = false);
    // One drag event at `at` (inside the area: `enterArea` as the hover check would set it).
    static void DragAt(steps::MakeUpDiy& step, platform::ui::Vector2 at, bool inside) {
        step.pointer = at;
        step.enterArea = inside;
        step.OnDrag();
    }
    static float Reveal(const platform::ui::Graphic& graphic) { return graphic.GetMaterial().GetFloat("_dis_int", -1); }

    platform::GameObject* m_canvas = nullptr;
    std::map<int32_t, int64_t> m_held{{0, 100}};
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_haptics;
    std::vector<int32_t> m_lackHints;
    // The story tables the face rig reads.
    std::map<int32_t, cfg::PBKxTask> m_tasks;
    std::map<int32_t, bool> m_done;
    cfg::PBKxMakeUpEvents m_events;
    OwnerLog m_owner;
};

} // namespace orvel::test

#include "StepsTestSupport.inl"
