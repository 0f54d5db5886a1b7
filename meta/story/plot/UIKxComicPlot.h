#pragma once
// "UI_plot_01": the comic steps of a plot. Up to six portraits stand in the frame, three on the left
// ("LeftPos1".."LeftPos3", step fields pos1..pos3) and three on the right ("RightPos1".."RightPos3",
// pos4..pos6); position talkpos - 1 speaks: its name plate shows, it comes to the front and an animated
// portrait plays in full colour while the others are greyed. The line is revealed in the plain text box,
// or, with a dialog_style, in the speaker's bubble, which follows the speaker's "head" bone.
//
//   ui.Open("UI_plot_01", std::any(&step));   // opened once by the plot manager ...
//   comic->InitPlot(nextStep);                // ... then fed step after step
//   co_await comic->PlayPlot();               // a tap shows the whole line, the next one goes on;
//                                             // untouched, the step goes on 5 s after the line is out
//   if (comic->IsNeedSkip()) { /* the player skipped the plot */ }
//
// A portrait entry is a sprite key ("anna_smile" is the sprite "Plot/anna_smile") or
// "prefab:<name>@<animation>[@<skin>]" (the character template "Plot/<name>"); a background is a sprite
// key or "prefab:<name>". Portraits and backgrounds that stay the same from one step to the next are not
// loaded again. A panel opened with no parameter at all shows the sample step (plot kSamplePlotId), so the
// panel can be looked at on its own (`orvel --open UI_plot_01`). Main thread only.

#include "meta/story/plot/UIKxPlotBase.h"
#include "meta/story/plot/UIPlotTextAnimation.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animator;
class BoneFollowerGraphic;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class PrefabLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::meta::story::plot {

class StylishedDialogue;

class UIKxComicPlot : public UIKxPlotBase {
public:
    static constexpr std::string_view kClassName = "UIKxComicPlot";
    static constexpr int kPositionCount = 6;
    // Steps whose plot must be seen whole: no skip button.
    static constexpr int32_t kNoSkipPlots[] = {210004, 111011};
    static constexpr int32_t kSamplePlotId = 1001;
    static constexpr float kAutoCompleteSeconds = 5.0f;
    static constexpr float kScenePlotCompleteSeconds = 0.01f;
    static constexpr float kContentHideSeconds = 0.7f;
    static constexpr std::string_view kHeadBone = "head";
    static constexpr std::string_view kPrefabPrefix = "prefab:";
    static constexpr std::string_view kPlotFolder = "Plot/";

    float m_WaitCompleteDuration = kAutoCompleteSeconds;

    bool IsNeedSkip() const { return m_IsNeedSkip; }
    bool IsAutoPlay() const { return m_IsAutoPlay; }
    // The same as the skip button (a scene plot's stop action calls it).
    void AutoSkip() { OnSkipButtonClick(); }
    void OnSkipButtonClick();

    bool IsScenePlot() const { return m_PlotData != nullptr && !m_PlotData->sceneplot().empty(); }
    bool IsScenePlotDialog() const { return m_PlotData != nullptr && !m_PlotData->withsceneplot().empty(); }
    static bool IsStylishDialog(const cfg::PBKxPlot& plot) { return !plot.dialog_style().empty(); }
    bool CanDestroyPlot() const { return !IsScenePlot(); }
    // True shows the content again; false hides it with the close animation.
    void SetPotContentStatus(bool status);
    static bool IsiPadResolution(float width, float height);

    // --- what is on screen (tests and the plot manager) ---
    UIPlotTextAnimation* ActiveDialog() const { return m_activeDialog.Get(); }
    platform::GameObject* ActiveDialogObject() const { return m_activeDialogGo.Get(); }
    platform::GameObject* PortraitObject(int index) const;
    // The animated portrait at the position (its template instance), or null.
    platform::GameObject* AnimatedPortrait(int index) const;
    bool AutoCompletePending() const { return m_autoComplete.IsRunning(); }
    int32_t LastPlotId() const { return m_lastPlotId; }

    // Registers "UIKxComicPlot" (base "UIBase").
    static void RegisterType();

protected:
    void Awake() override;
    void InitUIRefs() override;
    void OnOpen() override;
    void OnInitPlot() override;
    void OnPlayPlot() override;
    bool OnClick() override;

private:
    struct Position {
        platform::ObjectRef<ui::SpriteLoader> loader;
        platform::ObjectRef<platform::ui::Animator> animator;
        platform::ObjectRef<platform::ui::Image> image;
        platform::ObjectRef<platform::GameObject> nameBg;
        platform::ObjectRef<platform::ui::Text> nameText;
        platform::ObjectRef<StylishedDialogue> dialog;
    };

    Position& At(int index);
    const std::string& Entry(int index) const;
    bool Speaks(int index) const;
    void ResetDialogs();
    void DeactivatePosition(int index);
    void LoadSpritePortrait(int index, const std::string& entry);
    void LoadAnimatedPortrait(int index, std::string_view entry);
    void PlayCharacter(int index, platform::GameObject* instance, const std::string& animation,
                       const std::string& skin);
    void BringToFront(int index);
    void SetSpeakerName(int index);
    void UpdateBackground();
    void StartAutoComplete();
    void StopAutoComplete();
    platform::Routine AutoComplete(float seconds);
    platform::Routine HideContent();
    void ShowSample();
    platform::Routine PlaySample(std::vector<const cfg::PBKxPlot*> steps);

    bool m_IsInit = false;
    bool m_IsNeedSkip = false;
    bool m_IsAutoPlay = false;
    std::array<Position, kPositionCount> m_positions;
    platform::ObjectRef<platform::GameObject> m_bottomCanvas;
    platform::ObjectRef<platform::GameObject> m_upperCanvas;
    platform::ObjectRef<UIPlotTextAnimation> m_plainText;
    platform::ObjectRef<platform::GameObject> m_skipButton;
    platform::ObjectRef<platform::GameObject> m_blackImage;
    platform::ObjectRef<ui::SpriteLoader> m_bgLoader;
    platform::ObjectRef<ui::PrefabLoader> m_bgPrefabLoader;
    platform::ObjectRef<platform::ui::Image> m_bottomBlurImage;
    platform::ObjectRef<UIPlotTextAnimation> m_activeDialog;
    platform::ObjectRef<platform::GameObject> m_activeDialogGo;
    platform::RoutineHandle m_autoComplete;
    platform::RoutineHandle m_contentHide;
    platform::ObjectRef<platform::GameObject> m_bgInstance;
    bool m_bgOpenFired = false;
    int32_t m_lastPlotId = 0;
};

} // namespace orvel::meta::story::plot
