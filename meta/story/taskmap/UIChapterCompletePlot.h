#pragma once
// "UI_ChapterCompletePlot": a plot's chapter-complete step. It shows the effect "CompleteEffectVariant/" +
// the step's `ui` and closes at the player's tap; its task ends when it has closed.
//
//   panels.Open("UI_ChapterCompletePlot", UIChapterCompletePlot::OpenParam{.ui = "Chapter1"});
//   co_await panel->Task();
//   co_await UIChapterCompletePlot::Play(panels, step);   // a plot's step player: opens it, awaits its close
//
// Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include "PBKxPlot.pb.h"

#include <string>
#include <string_view>

namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::story::taskmap {

class UIChapterCompletePlot : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIChapterCompletePlot";
    static constexpr std::string_view kPanelName = "UI_ChapterCompletePlot";
    static constexpr std::string_view kEffectFolder = "CompleteEffectVariant/";

    struct OpenParam {
        std::string ui;
    };

    // Plays a chapter_complete step: the panel with the step's effect, until it has closed. Ends at once when
    // the panel cannot open.
    static platform::Task<void> Play(ui::UIManager& panels, const ::Orvel::Match3::Config::PBKxPlot& step);

    void OnOpen() override;
    void OnCloseCompleted() override;
    void OnTap();
    // Ends when the panel has closed.
    platform::Task<void> Task() const { return m_closed.GetTask(); }

    // Registers "UIChapterCompletePlot" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    platform::GameObject* m_EffectRoot = nullptr;
    platform::TaskCompletionSource<void> m_closed;
};

} // namespace orvel::meta::story::taskmap
