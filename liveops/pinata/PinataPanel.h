#pragma once
// The pinata's panel ("UI/UI_Pinata"): the pinata of the current step, its bar with one marker per stage,
// what to do next, and the buttons to open the pinata, break it for the reward, or go and play a level.
// The panel holds no event state: it reads the controller each time it fills. The claim and the play button
// wait out `ui::PaidTapGuard::kQuietSeconds` after a reward pop-up closes (they come back under its finger).
//
//   ui.Push("PinataPanel");                 // the opening pop-up, the main screen's entry, the level-won panel
//
// `PinataRewardItem` is one stage marker. Main thread only.

#include "liveops/pinata/PinataControler.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Button;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::pinata {

// Where the markers and the bar of one step stand on a bar `maximum` wide. Step 1 keeps an extra part as
// wide as its first stage's count, so its last marker stands short of the end; later steps start at the
// last count of step 1.
struct PinataTrackLayout {
    std::vector<float> markers; // one x per stage of the step, in table order
    float value = 0.0f;         // the bar's value
    int reached = -1;           // the index of the highest stage the score reaches (-1: none)
};
PinataTrackLayout LayoutPinataTrack(const cfg::PBEVPinataConfig& stages, int32_t step, int32_t score, float maximum);

// The step the panel shows: that of the first reached, unclaimed stage, else that of the next stage, else 2.
int32_t PinataCurrentStep(const PinataControler& pinata);

class PinataRewardItem : public ui::UIWidget {
public:
    void SetData(const cfg::ActivityPinataConfig& config, PinataControler& pinata);
    void RefreshStatus();
    const cfg::ActivityPinataConfig* Data() const { return itemData; }
    bool finish = false; // the score reaches the stage
    bool recved = false; // the stage is claimed

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void OnClick();

    bool m_IsInit = false;
    const cfg::ActivityPinataConfig* itemData = nullptr;
    PinataControler* m_pinata = nullptr;
    platform::ObjectRef<platform::ui::Text> valueText;
    platform::ObjectRef<platform::GameObject> canRecvFx, line, detailRoot, recvedMark;
    platform::ObjectRef<ui::SpriteLoader> iconLoader;
};

class PinataPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PinataPanel";
    static constexpr std::string_view kUIName = "UI_Pinata";

    void OnOpen() override;

    void RefreshRewardItems();
    int32_t GetCurrentStep() const;
    bool ExtraBox() const { return GetCurrentStep() == 1; }
    void OnClickNextStageTip();
    void OnClaim();
    void OnBreak();
    void OnPlay();
    const std::vector<PinataRewardItem*>& Markers() const { return pool; }
    float BarValue() const;
    bool IsBreaking() const { return m_breaking; }

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static PinataControler* Controller();
    platform::Routine DisplayReward(cfg::ActivityPinataConfig config);

    bool m_IsInit = false;
    bool m_breaking = false;
    // The claim and the play button take no tap for a moment after the reward pop-up closes.
    ui::PaidTapGuard m_afterReward;
    std::vector<PinataRewardItem*> pool;
    platform::ObjectRef<platform::ui::Text> BgTitle, BgDesc;
    platform::ObjectRef<platform::ui::Slider> rewardslider;
    platform::ObjectRef<platform::ui::Button> breakBtnButton;
    platform::ObjectRef<platform::GameObject> playButton, rewardRoot, breakBtn, claimBtn, finish, timer, effectRoot,
        rope, extraLevelTip;
    platform::ObjectRef<PinataRewardItem> rewardItem;
    platform::ObjectRef<ui::SpriteLoader> pinataimg, bodypinata;
};

} // namespace orvel::liveops::pinata
