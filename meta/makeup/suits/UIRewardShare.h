#pragma once
// The reward share panel ("UI_RewardShare"): the card of a collected suit with a title naming it, and a
// button that saves a picture of the card to the photo album. The picture is drawn off screen: the panel
// lends the achievement rig a copy of itself (without the save button), and the rig draws a 2048 x 917
// opaque picture of it.
//
//   ui.Push("UI_RewardShare", std::any(UIRewardShare::OpenParam{.SuitId = 3100}));
//
// A parameter of another type fills nothing; no parameter at all (`orvel --open`) shows the first suit.
//
// Each save press is its own flow (capture at the end of the frame, album, toast "Save_Success" or
// "Save_Fail" of table "Match3"); the picture is freed in every case. Registered as "UIRewardShare" (base
// "UIBase"). Main thread only.

#include "meta/story/gameplot/ICaptureTarget.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::meta::makeup::suits {

class UIRewardShare : public ui::UIBase, public story::gameplot::ICaptureTarget {
public:
    static constexpr std::string_view kClassName = "UIRewardShare";
    // The copy's size in the rig (the reference screen) and the rig camera's half height.
    static constexpr float kCaptureWidth = 2532.0f;
    static constexpr float kCaptureHeight = 1170.0f;
    static constexpr float kCaptureOrthographicSize = 560.0f;
    // The title that names the suit, in its named item "{suit}" (the string tables name variables with a
    // leading letter; "{0}" is a positional item).
    static constexpr std::string_view kTitleTable = "Match3";
    static constexpr std::string_view kTitleKey = "RewardShare_Title";
    static constexpr std::string_view kTitleVariable = "suit";

    struct OpenParam {
        int32_t SuitId = 0;
    };

    static void RegisterType();

    void OnOpen() override;
    void SetupCapture(story::gameplot::UIKxGamePlotCameraScreenshot& captureTool) override;
    void OnSaveBtnClick();
    // How many save flows have ended (for the panel's own checks).
    int32_t SavesEnded() const { return m_SavesEnded; }

protected:
    void InitUIRefs() override;

private:
    platform::Routine SaveFlow();

    bool m_IsInit = false;
    int32_t m_SavesEnded = 0;
};

} // namespace orvel::meta::makeup::suits
