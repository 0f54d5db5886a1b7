/*
 * Runs the number shown beside a firing rainbow, in one of two modes told apart by m_TargetNum. At
 * -1 the number waits for AddNumber, which raises it by one and reports a score of 1; at 0 or
 * more, Update feeds frame time into Step, which counts up to a target whose score
 * InitRainbowRainbow has already reported. Spawn hands out the view with its configuration, and
 * one of the two Init methods must follow to choose the mode.
 */
#include "match3/view/specials/ViewLightningRushConfig.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/specials/LightningRushParam.h"
#include "match3/view/views/View.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvel::match3::view {

void ViewLightningRushConfig::RegisterType() {
    using C = ViewLightningRushConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewLightningRushConfig", "ViewConfig")
        .Field("m_RRDuration", &C::m_RRDuration)
        .Field("m_Text", &C::m_TextPath);
}

// The caller gets either a valid handle with a non-null counter or an invalid handle with a null
// one, so testing either is enough.
Handle<View> ViewLightningRushConfig::Spawn(ViewController& controller, ViewLightningRushConfig*& counter) {
    counter = nullptr;
    if (!controller.HasActivity(EMatchActivity::LightningRust) || controller.ViewSpawner() == nullptr) {
        return {};
    }
    Handle<View> view = controller.ViewSpawner()->SpawnView<View>(Key);
    if (!view.IsVaild()) {
        return view;
    }
    counter = dynamic_cast<ViewLightningRushConfig*>(view.Item->GetViewConfig());
    if (counter == nullptr) {
        // The spawned view carries another kind of configuration. Its reference is given back
        // here, because the empty handle returned leaves the caller nothing to release.
        view.RemoveReference();
        return {};
    }
    return view;
}

void ViewLightningRushConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Text = m_TextPath.empty() ? nullptr : Resolve<platform::ui::WorldText>(m_TextPath, "m_Text");
}

void ViewLightningRushConfig::ShowNumber() {
    if (m_Text != nullptr) {
        m_Text->SetText(std::to_string(m_Num));
    }
}

void ViewLightningRushConfig::PlaceAt(int2 cell) {
    ViewController* controller = GetViewController();
    if (ViewOwner != nullptr && controller != nullptr) {
        platform::ui::Vector3 position = controller->GetPos(cell);
        position.z = 0.0f;
        ViewOwner->SetPosition(position);
    }
}

void ViewLightningRushConfig::InitRainbow(int2 pos) {
    m_Num = 0;
    m_TargetNum = -1;
    ShowNumber();
    ViewController* controller = GetViewController();
    // Rows count upwards, so with a height of 9 a rainbow at y 8 gets its counter at y 7, and one
    // at y 3 gets it at y 4.
    const bool topRow = controller != nullptr && pos.y == controller->Height() - 1;
    PlaceAt({pos.x, topRow ? pos.y - 1 : pos.y + 1});
}

void ViewLightningRushConfig::InitRainbowRainbow(int2 pos1, int2 pos2) {
    ViewController* controller = GetViewController();
    m_Num = 0;
    m_TargetNum = controller != nullptr ? static_cast<int32_t>(controller->Cells.size()) : 0;
    ShowNumber();
    m_RunTime = 0.0f;
    // One rainbow on the top row is enough to put the counter below. Rainbows at (3, 4) and (4, 4)
    // give (7 / 2, 4 + 1), the cell (3, 5).
    const bool topRow =
        controller != nullptr && (pos1.y == controller->Height() - 1 || pos2.y == controller->Height() - 1);
    // Integer division rounds the halves toward zero.
    PlaceAt({(pos1.x + pos2.x) / 2, (pos1.y + pos2.y) / 2 + (topRow ? -1 : 1)});
    if (controller != nullptr) {
        controller->ExecuteMatchAction(EMatchActionType::LightningRust, &LightningRushParam::Add(m_TargetNum));
    }
    if (m_RRDuration <= 0.0f) {
        // Nothing to count up over: the number lands on its target and the counter goes.
        Step(0.0f);
    }
}

void ViewLightningRushConfig::AddNumber() {
    ++m_Num;
    ShowNumber();
    if (ViewController* controller = GetViewController()) {
        controller->ExecuteMatchAction(EMatchActionType::LightningRust, &LightningRushParam::Add(1));
    }
}

void ViewLightningRushConfig::Step(float deltaTime) {
    if (m_TargetNum < 0) {
        return;
    }
    m_RunTime += deltaTime;
    // A duration of 0 or less counts as finished, which also avoids dividing by it. With a target
    // of 81 and a duration of 1.2, a run time of 0.6 gives progress 0.5 and floor(40.5) = 40; the
    // clamp keeps a long frame from passing 81.
    const float progress = m_RRDuration > 0.0f ? std::clamp(m_RunTime / m_RRDuration, 0.0f, 1.0f) : 1.0f;
    const auto number = static_cast<int32_t>(std::floor(progress * static_cast<float>(m_TargetNum)));
    if (number != m_Num) {
        m_Num = number;
        ShowNumber();
    }
    if (m_Num >= m_TargetNum) {
        // Cleared before the reference goes, so a later Update finds nothing to count and the
        // reference is given back only once.
        m_TargetNum = -1;
        if (ViewOwner != nullptr) {
            ViewOwner->RemoveReference();
        }
    }
}

void ViewLightningRushConfig::Update() {
    if (m_TargetNum < 0) {
        return;
    }
    if (ViewController* controller = GetViewController()) {
        Step(controller->DeltaTime());
    }
}

void ViewLightningRushConfig::Recycle() {
    m_Num = 0;
    m_TargetNum = -1;
    m_RunTime = 0.0f;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
