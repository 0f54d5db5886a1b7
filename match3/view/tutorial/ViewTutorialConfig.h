#pragma once
// The tutorial overlay (the view asset "tutorial"): a dark mask with its touch filter, highlights with
// arrows on interface targets, a tap or swipe gesture, a text box and a skip button. On the board the
// tutorial message handler spawns it as a board view and reuses it for every step; the story tutorials
// create their own instance of the same asset on the interface layer.
//
//   config->ResetUI();                                            // every step starts empty
//   config->InitSlide(EDirection::Up, from, to);                  // or InitClick(pos)
//   config->InitText(offset, "tutorial_level1_step1");
//   config->InitUIHighlight(camera, ETutorialUIType::Goal1, goal, nullptr, EArrowDirection::Left,
//                           EHighlightMask::Circle20, {2.55f, 5.05f}, 2, 1, false);
//   config->InitMask();                                           // the mask comes up (open state)
//   config->InitSkipButton([&] { skip = true; });
//   ...
//   config->Hide();
//
// Prefab form (paths below the overlay's root):
//   { "type": "ViewTutorialConfig", "m_Animator": ".", "m_OpenState": "open", "m_CloseState": "close",
//     "m_SlideSpine": "Slide", "m_SlideAnimations": [ { "Animation": "slide_up", "Direction": 0 }, ... ],
//     "m_ClickSpine": "Click", "m_ClickAnimation": "click", "m_TextCanvas": "TextCanvas",
//     "m_TextAnimator": "TextCanvas/Box", "m_Text": "TextCanvas/Box/Text", "m_UIHighlight": "Highlight",
//     "m_Mask": "Mask", "m_RaycastFilter": "TextCanvas/Touch", "m_SkipButton": "TextCanvas/Skip" }
//
// Scale: when created the overlay is divided by ScaleFactor = 2.1653333 / (screen width / height),
// clamped to 1..3, so an asset authored for the widest screens fits narrower ones.

#include "match3/engine/core/util/Enums.h"
#include "match3/view/tutorial/ViewTutorialEnums.h"
#include "match3/view/tutorial/ViewTutorialGesture.h"
#include "match3/view/tutorial/ViewTutorialLocalizeText.h"
#include "match3/view/tutorial/ViewTutorialMaskRaycastFilter.h"
#include "match3/view/tutorial/ViewTutorialUIHighlight.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Camera;
class RectTransform;
class SpriteRenderer;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class IMaskAlphaChangeHandler {
public:
    virtual void OnAlphaChanged(float alpha) = 0;

protected:
    ~IMaskAlphaChangeHandler() = default;
};

class ViewTutorialConfig : public ViewAnimatorConfig {
public:
    static constexpr float StandFactor = 2.1653333f;

    struct SlideAnimation {
        std::string Animation;
        EDirection Direction = EDirection::Up;
    };

    static void RegisterType();
    // 2.1653333 / aspect, clamped to 1..3.
    static float ComputeScaleFactor(float screenWidth, float screenHeight);

    // --- set-up ---
    void Init(const platform::ui::Camera* camera);
    void InitLayer(int layer);
    void ResetUI();

    // --- gestures ---
    void InitSlide(EDirection direction, platform::ui::Vector3 fromPos, platform::ui::Vector3 toPos);
    void InitClick(platform::ui::Vector2 pos);
    void InitGesture(std::string_view animationName, platform::ui::Vector2 pos);
    void InitGesture(std::string_view animationName, const platform::GameObject* target);

    // --- text ---
    void InitText(platform::ui::Vector2 pos, std::string_view key);

    // --- highlights ---
    void InitUIHighlight(const platform::ui::Camera* clickCamera, ETutorialUIType uiType,
                         platform::GameObject* highlightTransform, platform::ui::RectTransform* clickTrasform,
                         EArrowDirection arrowDirection, EHighlightMask maskType, platform::ui::Vector2 maskSize,
                         float arrowScale, float arrowOffset, bool alreadyAddClickRect);
    void AddUIHighlight(ETutorialUIType uiType, platform::GameObject* transform,
                        platform::ui::RectTransform* clickTrasform, EArrowDirection arrowDirection,
                        EHighlightMask maskType, platform::ui::Vector2 maskSize, float arrowScale, float arrowOffset);
    void RemoveUIHighlight(ETutorialUIType uiType);
    bool HasUIHighlight() const { return !m_UIHighlightDicts.empty(); }

    // --- touch handlers ---
    void InitUIAnyClick(IUIAnyClickHandler* handler);
    void SetPressEvent(IUIAnyPressHandler* handler);
    void InitUIMaskClick(IUIMaskClickHandler* handler);
    void InitNewbieClick(IUINewbieClickHandler* handler);

    // --- mask, skip, hide ---
    void InitMask();
    bool IsMaskVisible() const;
    void InitMaskAlphaChange(IMaskAlphaChangeHandler* handler);
    void InitSkipButton(std::function<void()> skipAction);
    void Hide();

    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;

    float ScaleFactor = 1.0f;

    // --- authored ---
    std::string m_OpenState, m_CloseState;
    std::vector<SlideAnimation> m_SlideAnimations;
    std::string m_ClickAnimation;
    ViewTutorialGesture* m_SlideSpine = nullptr;
    ViewTutorialGesture* m_ClickSpine = nullptr;
    platform::GameObject* m_TextCanvas = nullptr;
    platform::ui::Animator* m_TextAnimator = nullptr;
    ViewTutorialLocalizeText* m_Text = nullptr;
    ViewTutorialUIHighlight* m_UIHighlight = nullptr;
    platform::ui::SpriteRenderer* m_Mask = nullptr;
    ViewTutorialMaskRaycastFilter* m_RaycastFilter = nullptr;
    platform::ui::Button* m_SkipButton = nullptr;
    std::string m_SlidePath, m_ClickPath, m_TextCanvasPath, m_TextAnimatorPath, m_TextPath, m_UIHighlightPath,
        m_MaskPath, m_RaycastFilterPath, m_SkipButtonPath;

    // --- run time ---
    float m_MaskLastAlpha = 0.0f;
    std::vector<ViewTutorialUIHighlight*> m_UIHighlightPools;
    std::map<int, ViewTutorialUIHighlight*> m_UIHighlightDicts;
    IMaskAlphaChangeHandler* m_MaskAlphaChangeHandler = nullptr;

protected:
    void Awake() override;
    void ResolveReferences() override;
    void LateUpdate() override;

private:
    ViewTutorialUIHighlight* TakeHighlight();
    void ShowHighlight(ViewTutorialUIHighlight& highlight, ETutorialUIType uiType, platform::GameObject* target,
                       EArrowDirection arrowDirection, EHighlightMask maskType, platform::ui::Vector2 maskSize,
                       float arrowScale, float arrowOffset, float z);
    void Spare(ViewTutorialUIHighlight* highlight);
    float MaskAlpha() const;
};

} // namespace orvel::match3::view
