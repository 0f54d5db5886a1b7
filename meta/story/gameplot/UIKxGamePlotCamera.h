#pragma once
// The photo step of a plot ("ui_plot_camera_2", "ui_plot_camera_<c>_<e>_<k>"): the player takes a picture
// of the scene, then may share it, save it to the album, or go on. Taking it needs the star cost of the
// story task whose dialogue is this plot (300 when no task names it); with fewer stars the player is sent
// to a level and the plot stops (Result false). No stars are paid here: the task pays when it completes.
//
//   ui.Open("ui_plot_camera_2_6_1", std::any(UIKxGamePlot::OpenParam{.PlotData = &step, .PlotIndex = 3}));
//   co_await camera->Task();                 // the plot manager, as for every interactive step
//
// The photo counts as taken on a replay, or when the save's `take_photos` holds the step id with an index
// at least this step's; taking it marks the entry (saved with the next save). Share and save draw the
// frame's picture on the rig (UIKxGamePlotCameraScreenshot), hand it on and always free it; a refused
// album or a failed share shows nothing and is logged. Registered as "UIKxGamePlotCamera" (base
// "UIKxGamePlot"). Main thread only.

#include "meta/story/gameplot/UIKxGamePlot.h"
#include "platform/core/ObjectRef.h"
#include "schema/config/StoryTables.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::meta::story::gameplot {

class UIKxGamePlotCamera : public UIKxGamePlot {
public:
    static constexpr std::string_view kClassName = "UIKxGamePlotCamera";
    static constexpr std::string_view kMoneyAddress = "UI/CommonMoney";
    static constexpr int32_t kDefaultNeedStar = schema::config::kDefaultPhotoCost;
    // How long "SavedAlbumPanel" shows after a save (real seconds).
    static constexpr float kSavedShowSeconds = 0.5f;

    void OnOpen() override;

    void OnTakephotoButtonClick();
    void OnCameraButtonClick();
    void OnShareButtonClick();
    void OnSaveButtonClick();
    void OnPlayButtonClick();
    void OnExitButtonClick();
    void OnNextButtonClick();
    void OnTaskMapButtonClick();
    // Closes the panel (for its animations and step list).
    void CompleteGame();
    // The picture of the photo shown in the frame; null (logged) when the rig cannot draw it.
    std::unique_ptr<platform::render::Texture2D> CaptureScreenshot();

    int32_t NeedStar() const { return m_NeedStar; }

    // Registers "UIKxGamePlotCamera" (base "UIKxGamePlot").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    // Waits for the player's buttons: no step list is needed.
    void OnNoGraph() override {}

private:
    // The named child (anywhere under the panel) shown or hidden; a missing one is skipped.
    void Show(std::string_view name, bool shown);
    void FireAnimator(std::string_view trigger, bool onPanel);
    bool IsTaken() const;
    int32_t FindNeedStar() const;
    void LoadMoneyCounter();
    platform::Routine ShowSaved();

    int32_t m_NeedStar = kDefaultNeedStar;
    platform::RoutineHandle m_SavedRoutine;
};

} // namespace orvel::meta::story::gameplot
