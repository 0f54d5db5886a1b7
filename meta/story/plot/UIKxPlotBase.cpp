/*
 * Runs one story step of a panel as an awaitable task. OnOpen or InitPlot supplies the step and
 * calls OnInitPlot to show it; PlayPlot then hands out a task that Complete finishes, either
 * called directly or through an accepted tap.
 */
#include "meta/story/plot/UIKxPlotBase.h"

#include "platform/core/GameObject.h"
#include "shell/sound/SoundSystem.h"

#include <any>

namespace orvel::meta::story::plot {

void UIKxPlotBase::OnOpen() {
    m_OpenCompleteSource = platform::TaskCompletionSource<void>();
    UIBase::OnOpen();
    const std::any& param = Param();
    // The cast needs this exact pointer type, so a parameter of another type leaves the panel
    // without a step.
    if (const auto* step = std::any_cast<const cfg::PBKxPlot*>(&param)) {
        m_PlotData = *step;
    } else {
        m_PlotData = nullptr;
    }
    OnInitPlot();
}

void UIKxPlotBase::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    m_OpenCompleteSource.TrySetResult();
}

void UIKxPlotBase::InitPlot(const cfg::PBKxPlot& plot) {
    m_PlotData = &plot;
    OnInitPlot();
}

platform::Task<void> UIKxPlotBase::PlayPlot() {
    m_PlayPlotSource.emplace();
    // Taken before OnPlayPlot(), because a panel that completes at once empties m_PlayPlotSource.
    platform::Task<void> task = m_PlayPlotSource->GetTask();
    OnPlayPlot();
    return task;
}

void UIKxPlotBase::Complete() {
    if (!m_PlayPlotSource) {
        return;
    }
    // Clearing the member before the result is set lets resumed code start a new step without
    // losing its source here.
    platform::TaskCompletionSource<void> source = std::move(*m_PlayPlotSource);
    m_PlayPlotSource.reset();
    source.TrySetResult();
}

void UIKxPlotBase::PlayBGM() {
    if (m_PlotData != nullptr && !m_PlotData->soundname().empty()) {
        shell::SoundSystem::Post(m_PlotData->soundname(), platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
}

void UIKxPlotBase::PlaySoundEffect() {
    if (m_PlotData != nullptr && !m_PlotData->soundeffect().empty()) {
        shell::SoundSystem::Post(m_PlotData->soundeffect(), platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
}

void UIKxPlotBase::OnPointerClick(platform::ui::PointerEventData&) {
    if (OnClick()) {
        Complete();
    }
}

} // namespace orvel::meta::story::plot
