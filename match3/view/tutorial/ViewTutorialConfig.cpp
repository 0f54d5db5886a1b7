/*
 * Shows and hides the parts of a tutorial overlay: a hand gesture, a text box, highlights with
 * arrows, a mask and a skip button. ResolveReferences finds the parts by child path, and a part
 * may be missing, so the methods test for null before using one. The Init methods switch on what a
 * tutorial step needs, LateUpdate keeps highlights on their targets and passes on changes of the
 * mask's alpha, and ResetUI clears everything for the next step. Highlights are keyed by UI type
 * in m_UIHighlightDicts; m_UIHighlight is both the first of them and the template for copies,
 * which are reused through m_UIHighlightPools.
 */
#include "match3/view/tutorial/ViewTutorialConfig.h"

#include "match3/view/views/View.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvel::match3::view {
namespace {

using platform::ui::Json;
using platform::ui::PropertyContext;

// An empty path means that the part is not used and gives null silently, while a path that leads
// nowhere is logged as an error. A single dot names the overlay itself.
platform::GameObject* FindPath(platform::GameObject* self, const std::string& path, const char* field) {
    if (path.empty()) {
        return nullptr;
    }
    platform::GameObject* found = path == "." ? self : self->Find(path);
    if (found == nullptr) {
        platform::log::Error("[Match3View] tutorial overlay {}: {} \"{}\" names no object", self->GetName(), field,
                             path);
    }
    return found;
}

// Sets the object first and then goes down through all its descendants.
void SetLayerDeep(platform::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        SetLayerDeep(*object.GetChild(i), layer);
    }
}

// The tolerance grows with the larger value: for 0.6 and 0.7 it is about 7e-7, so they differ. The
// tiny lower bound matters at zero: the comparison is strict, and without it two zeros would give
// 0 < 0 and count as different.
bool IsApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::min());
    return std::fabs(a - b) < tolerance;
}

} // namespace

void ViewTutorialConfig::RegisterType() {
    using C = ViewTutorialConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewTutorialConfig", "ViewAnimatorConfig")
        .Field("m_OpenState", &C::m_OpenState)
        .Field("m_CloseState", &C::m_CloseState)
        .Custom("m_SlideAnimations",
                [](C& c, const Json& j, PropertyContext& ctx) {
                    if (!j.is_array()) {
                        ctx.Error("m_SlideAnimations is a list of {\"Animation\", \"Direction\"}");
                        return false;
                    }
                    // Emptied first, so the list read here replaces the earlier one instead of
                    // adding to it.
                    c.m_SlideAnimations.clear();
                    for (const Json& entry : j) {
                        if (entry.is_object()) {
                            // The direction is clamped before the cast so that the enum gets a
                            // value from 0 to 3: 7 becomes 3, and a missing entry becomes 0.
                            // Entries that are not objects are passed over without an error.
                            c.m_SlideAnimations.push_back(
                                {entry.value("Animation", std::string()),
                                 static_cast<EDirection>(std::clamp(entry.value("Direction", 0), 0, 3))});
                        }
                    }
                    return true;
                })
        .Copy([](const C& from, C& to) { to.m_SlideAnimations = from.m_SlideAnimations; })
        .Field("m_ClickAnimation", &C::m_ClickAnimation)
        .Field("m_SlideSpine", &C::m_SlidePath)
        .Field("m_ClickSpine", &C::m_ClickPath)
        .Field("m_TextCanvas", &C::m_TextCanvasPath)
        .Field("m_TextAnimator", &C::m_TextAnimatorPath)
        .Field("m_Text", &C::m_TextPath)
        .Field("m_UIHighlight", &C::m_UIHighlightPath)
        .Field("m_Mask", &C::m_MaskPath)
        .Field("m_RaycastFilter", &C::m_RaycastFilterPath)
        .Field("m_SkipButton", &C::m_SkipButtonPath);
    // The overlay's prefab uses these component types for its parts, so they are registered
    // together with it.
    ViewTutorialGesture::RegisterType();
    ViewTutorialLocalizeText::RegisterType();
    ViewTutorialMaskRaycastFilter::RegisterType();
    ViewTutorialUIHighlight::RegisterType();
}

// Tells how much narrower the screen is than the StandFactor ratio of width to height. A screen
// with half that ratio gives 2; a wider one would give less than 1 and is held at 1, and 3 is the
// upper limit. A size of zero or less gives 1, which avoids the division.
float ViewTutorialConfig::ComputeScaleFactor(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(StandFactor / (screenWidth / screenHeight), 1.0f, 3.0f);
}

void ViewTutorialConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    platform::GameObject* self = GetGameObject();
    m_SlideSpine = Resolve<ViewTutorialGesture>(m_SlidePath, "m_SlideSpine");
    m_ClickSpine = Resolve<ViewTutorialGesture>(m_ClickPath, "m_ClickSpine");
    m_TextCanvas = FindPath(self, m_TextCanvasPath, "m_TextCanvas");
    m_TextAnimator = Resolve<platform::ui::Animator>(m_TextAnimatorPath, "m_TextAnimator");
    m_Text = Resolve<ViewTutorialLocalizeText>(m_TextPath, "m_Text");
    m_UIHighlight = Resolve<ViewTutorialUIHighlight>(m_UIHighlightPath, "m_UIHighlight");
    m_Mask = Resolve<platform::ui::SpriteRenderer>(m_MaskPath, "m_Mask");
    m_RaycastFilter = Resolve<ViewTutorialMaskRaycastFilter>(m_RaycastFilterPath, "m_RaycastFilter");
    m_SkipButton = Resolve<platform::ui::Button>(m_SkipButtonPath, "m_SkipButton");
}

void ViewTutorialConfig::Awake() {
    ViewAnimatorConfig::Awake();
    // This portrait size stands in when there is no UI system to ask.
    platform::ui::Vector2 screen{1080.0f, 1920.0f};
    if (const auto* ui = platform::ui::UISystem::Current()) {
        screen = ui->GetScreenSize();
    }
    const float current = screen.x / screen.y;
    // The unclamped ratio goes to the log only; the scaling uses ScaleFactor.
    const float factor = StandFactor / current;
    ScaleFactor = ComputeScaleFactor(screen.x, screen.y);
    platform::log::Debug("Screen.width:{0},Screen.height:{1}", screen.x, screen.y);
    if (auto* transform = platform::ui::Transform::Of(GetGameObject())) {
        // Multiplies the scale the object already has, so a scale set in the prefab is kept in
        // proportion. A ScaleFactor of 2 halves the overlay; InitGesture has to allow for this
        // when it places the hand.
        const platform::ui::Vector3 scale = transform->GetLocalScale() * (1.0f / ScaleFactor);
        platform::log::Debug("standFactor:{0},currFactor:{1},factor:{2},ScaleFactor:{3},scale:{4}", StandFactor,
                             current, factor, ScaleFactor, scale.x);
        transform->SetLocalScale(scale);
    }
    // The starting value that LateUpdate compares with, so the first frame reports a change only
    // if the alpha has really moved.
    m_MaskLastAlpha = MaskAlpha();
}

// Without a mask the alpha counts as 0, fully transparent.
float ViewTutorialConfig::MaskAlpha() const {
    return m_Mask != nullptr ? m_Mask->GetColor().a : 0.0f;
}

void ViewTutorialConfig::Init(const platform::ui::Camera* camera) {
    // The text box and the mask's touch surface are world-space canvases seen by the board camera.
    for (auto* canvas : GetGameObject()->GetComponentsInChildren<platform::ui::Canvas>(true)) {
        // Only root canvases are switched; a canvas nested in another one is left as it is.
        if (canvas->IsRootCanvas()) {
            canvas->SetRenderMode(platform::ui::Canvas::RenderMode::WorldSpace);
            canvas->SetWorldCamera(const_cast<platform::ui::Camera*>(camera));
        }
    }
}

void ViewTutorialConfig::InitLayer(int layer) {
    SetLayerDeep(*GetGameObject(), layer);
}

// Brings the overlay back to a state with nothing shown and no handler for the mask's alpha.
// Handlers and highlights needed by the next step must therefore be set after this call, not
// before it.
void ViewTutorialConfig::ResetUI() {
    if (m_TextCanvas != nullptr) {
        m_TextCanvas->SetActive(false);
    }
    m_MaskAlphaChangeHandler = nullptr;
    for (ViewTutorialGesture* gesture : {m_ClickSpine, m_SlideSpine}) {
        if (gesture != nullptr) {
            gesture->ClearTracks();
            gesture->GetGameObject()->SetActive(false);
        }
    }
    if (m_UIHighlight != nullptr) {
        // Done here as well as in the loop below, because the first highlight is not in
        // m_UIHighlightDicts unless InitUIHighlight has put it there.
        m_UIHighlight->GetGameObject()->SetActive(false);
        m_UIHighlight->SyncTransform.Reset();
    }
    if (m_Mask != nullptr) {
        m_Mask->GetGameObject()->SetActive(false);
    }
    // Takes the current alpha as the new baseline, so the next step is not told of a change that
    // belongs to this one.
    m_MaskLastAlpha = MaskAlpha();
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->Reset();
    }
    for (auto& [type, highlight] : m_UIHighlightDicts) {
        highlight->GetGameObject()->SetActive(false);
        highlight->SyncTransform.Reset();
        // Copies go to the pool for reuse. The map is cleared only after the loop, since it holds
        // the pointers being walked.
        Spare(highlight);
    }
    m_UIHighlightDicts.clear();
    if (m_SkipButton != nullptr) {
        m_SkipButton->OnClick().RemoveAllListeners();
        m_SkipButton->GetGameObject()->SetActive(false);
    }
}

// Two cases are kept out of the pool. The first highlight stays the template and is used directly
// by InitUIHighlight, and a highlight already in the pool is not added twice, or TakeHighlight
// could hand the same object to two UI types.
void ViewTutorialConfig::Spare(ViewTutorialUIHighlight* highlight) {
    if (highlight != m_UIHighlight &&
        std::find(m_UIHighlightPools.begin(), m_UIHighlightPools.end(), highlight) == m_UIHighlightPools.end()) {
        m_UIHighlightPools.push_back(highlight);
    }
}

void ViewTutorialConfig::InitSlide(EDirection direction, platform::ui::Vector3 fromPos, platform::ui::Vector3) {
    // Slide and click gestures exclude each other: each of the two methods hides the other hand
    // first, even when its own hand is missing.
    if (m_ClickSpine != nullptr) {
        m_ClickSpine->GetGameObject()->SetActive(false);
    }
    if (m_SlideSpine == nullptr) {
        return;
    }
    m_SlideSpine->GetGameObject()->SetActive(true);
    std::string animation;
    for (const SlideAnimation& slide : m_SlideAnimations) {
        if (slide.Direction == direction) {
            animation = slide.Animation; // the last entry of the direction wins
        }
    }
    if (auto* transform = platform::ui::Transform::Of(m_SlideSpine->GetGameObject())) {
        transform->SetPosition(fromPos);
    }
    m_SlideSpine->SetAnimation(0, animation, true);
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->IsChessboardTutorial = true;
    }
}

void ViewTutorialConfig::InitClick(platform::ui::Vector2 pos) {
    if (m_SlideSpine != nullptr) {
        m_SlideSpine->GetGameObject()->SetActive(false);
    }
    if (m_ClickSpine == nullptr) {
        return;
    }
    m_ClickSpine->GetGameObject()->SetActive(true);
    if (auto* transform = platform::ui::Transform::Of(m_ClickSpine->GetGameObject())) {
        // Only x and y are taken from the caller; the hand keeps its own depth.
        transform->SetPosition({pos.x, pos.y, transform->GetPosition().z});
    }
    m_ClickSpine->SetAnimation(0, m_ClickAnimation, true);
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->IsChessboardTutorial = true;
    }
}

// The position is given in the overlay's unscaled units and multiplied by the overlay's scale to
// get a world point. At a scale of 0.5, the position (200, 400) puts the hand at (100, 200).
void ViewTutorialConfig::InitGesture(std::string_view animationName, platform::ui::Vector2 pos) {
    if (m_ClickSpine == nullptr) {
        return;
    }
    m_ClickSpine->GetGameObject()->SetActive(true);
    const auto* self = platform::ui::Transform::Of(GetGameObject());
    const float s = self != nullptr ? self->GetLocalScale().x : 1.0f;
    if (auto* transform = platform::ui::Transform::Of(m_ClickSpine->GetGameObject())) {
        transform->SetPosition({pos.x * s, pos.y * s, transform->GetPosition().z});
    }
    // Clearing the tracks and initializing again come before the new animation, so nothing of the
    // previous gesture carries over into it.
    m_ClickSpine->ClearTracks();
    m_ClickSpine->Initialize(true);
    m_ClickSpine->SetAnimation(0, animationName, true);
}

void ViewTutorialConfig::InitGesture(std::string_view animationName, const platform::GameObject* target) {
    const auto* transform = platform::ui::Transform::Of(target);
    if (transform == nullptr) {
        return;
    }
    const platform::ui::Vector3 p = transform->GetPosition();
    // The target's world point, not scaled again.
    const auto* self = platform::ui::Transform::Of(GetGameObject());
    // Dividing here cancels the multiplication in the other overload: at a scale of 0.5 a target
    // at (100, 200) is passed on as (200, 400) and ends at (100, 200) again. A scale of 0 is
    // replaced with 1 to avoid dividing by zero.
    const float s = self != nullptr && self->GetLocalScale().x != 0.0f ? self->GetLocalScale().x : 1.0f;
    InitGesture(animationName, platform::ui::Vector2{p.x / s, p.y / s});
}

void ViewTutorialConfig::InitText(platform::ui::Vector2 pos, std::string_view key) {
    if (m_TextCanvas == nullptr) {
        return;
    }
    m_TextCanvas->SetActive(true);
    if (auto* transform = platform::ui::Transform::Of(m_TextCanvas)) {
        transform->SetLocalPosition({pos.x, pos.y, transform->GetLocalPosition().z});
    }
    // As the last sibling the text box comes after the other children of its parent in the drawing
    // order.
    m_TextCanvas->SetAsLastSibling();
    if (m_Text != nullptr) {
        m_Text->SetKey(key);
        if (auto* parent = platform::ui::RectTransform::Of(m_Text->GetGameObject()->GetParent())) {
            // The new text can change the size of the box. Rebuilding the layout at once gives the
            // box its final size before the open animation is triggered below.
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        }
    }
    if (m_TextAnimator != nullptr) {
        m_TextAnimator->SetTrigger("open");
    }
}

// Shared by the first highlight and its copies. The caller passes z so that a highlight keeps the
// overlay's depth and takes only x and y from its target. Without a target transform, the
// highlight stays where it was and SyncTransform is not changed.
void ViewTutorialConfig::ShowHighlight(ViewTutorialUIHighlight& highlight, ETutorialUIType uiType,
                                       platform::GameObject* target, EArrowDirection arrowDirection,
                                       EHighlightMask maskType, platform::ui::Vector2 maskSize, float arrowScale,
                                       float arrowOffset, float z) {
    highlight.GetGameObject()->SetActive(true);
    if (const auto* followed = platform::ui::Transform::Of(target)) {
        if (auto* transform = platform::ui::Transform::Of(highlight.GetGameObject())) {
            const platform::ui::Vector3 p = followed->GetPosition();
            transform->SetPosition({p.x, p.y, z});
        }
        // A drag target moves with the finger: the highlight stays where the drag began.
        highlight.SyncTransform = uiType == ETutorialUIType::Drag ? nullptr : target;
    }
    highlight.SetArrow(arrowDirection, arrowScale, arrowOffset);
    highlight.SetMask(maskType, maskSize, 50.0f);
}

// Uses the template itself, so it makes no copy; further highlights for the same step come from
// AddUIHighlight.
void ViewTutorialConfig::InitUIHighlight(const platform::ui::Camera* clickCamera, ETutorialUIType uiType,
                                         platform::GameObject* highlightTransform,
                                         platform::ui::RectTransform* clickTrasform, EArrowDirection arrowDirection,
                                         EHighlightMask maskType, platform::ui::Vector2 maskSize, float arrowScale,
                                         float arrowOffset, bool alreadyAddClickRect) {
    if (m_UIHighlight == nullptr) {
        return;
    }
    const auto* own = platform::ui::Transform::Of(m_UIHighlight->GetGameObject());
    ShowHighlight(*m_UIHighlight, uiType, highlightTransform, arrowDirection, maskType, maskSize, arrowScale,
                  arrowOffset, own != nullptr ? own->GetPosition().z : 0.0f);
    const int type = static_cast<int>(uiType);
    if (m_RaycastFilter != nullptr) {
        // The area is stored under the UI type, the same key RemoveUIHighlight uses to take it
        // away. A caller that has added the area already says so, which keeps it from being added
        // a second time.
        if (clickTrasform != nullptr && !alreadyAddClickRect) {
            m_RaycastFilter->AddClickRect(type, clickTrasform);
        }
        m_RaycastFilter->ClickCamera = clickCamera;
    }
    m_UIHighlightDicts.emplace(type, m_UIHighlight);
}

// Takes the spare that was put back last and makes a copy only when the pool is empty. The caller
// must have checked m_UIHighlight, which is read here without a test. The result is null when
// copying fails or the copy has no highlight component.
ViewTutorialUIHighlight* ViewTutorialConfig::TakeHighlight() {
    if (!m_UIHighlightPools.empty()) {
        ViewTutorialUIHighlight* spare = m_UIHighlightPools.back();
        m_UIHighlightPools.pop_back();
        return spare;
    }
    platform::GameObject* copy =
        platform::ui::Instantiate(*m_UIHighlight->GetGameObject(), m_UIHighlight->GetGameObject()->GetParent());
    return copy != nullptr ? copy->GetComponent<ViewTutorialUIHighlight>() : nullptr;
}

void ViewTutorialConfig::AddUIHighlight(ETutorialUIType uiType, platform::GameObject* transform,
                                        platform::ui::RectTransform* clickTrasform, EArrowDirection arrowDirection,
                                        EHighlightMask maskType, platform::ui::Vector2 maskSize, float arrowScale,
                                        float arrowOffset) {
    if (m_UIHighlight == nullptr) {
        return;
    }
    ViewTutorialUIHighlight* highlight = TakeHighlight();
    if (highlight == nullptr) {
        return;
    }
    // Copies take their depth from the first highlight, so all of them lie in one plane.
    const auto* first = platform::ui::Transform::Of(m_UIHighlight->GetGameObject());
    ShowHighlight(*highlight, uiType, transform, arrowDirection, maskType, maskSize, arrowScale, arrowOffset,
                  first != nullptr ? first->GetPosition().z : 0.0f);
    const int type = static_cast<int>(uiType);
    if (m_RaycastFilter != nullptr && clickTrasform != nullptr) {
        m_RaycastFilter->AddClickRect(type, clickTrasform);
    }
    // A type that is already in the map makes emplace fail and leave the map unchanged. The click
    // area was added before this test, so it is registered in either case.
    if (!m_UIHighlightDicts.emplace(type, highlight).second) {
        // The type keeps its first highlight; this one goes back.
        highlight->GetGameObject()->SetActive(false);
        highlight->SyncTransform.Reset();
        Spare(highlight);
    }
}

void ViewTutorialConfig::RemoveUIHighlight(ETutorialUIType uiType) {
    const int type = static_cast<int>(uiType);
    auto it = m_UIHighlightDicts.find(type);
    if (it == m_UIHighlightDicts.end()) {
        // A type without a highlight ends here, and the click areas are left alone too.
        return;
    }
    // The pointer is copied out first, because erasing the entry makes the iterator invalid.
    ViewTutorialUIHighlight* highlight = it->second;
    m_UIHighlightDicts.erase(it);
    highlight->SyncTransform.Reset();
    highlight->GetGameObject()->SetActive(false);
    Spare(highlight);
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->RemoveClickRect(type);
    }
}

// This setter and the three after it each fill one slot of the touch filter: a new handler
// replaces the earlier one, and without a filter the call does nothing.
void ViewTutorialConfig::InitUIAnyClick(IUIAnyClickHandler* handler) {
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->AnyClick = handler;
    }
}

void ViewTutorialConfig::SetPressEvent(IUIAnyPressHandler* handler) {
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->AnyPress = handler;
    }
}

void ViewTutorialConfig::InitUIMaskClick(IUIMaskClickHandler* handler) {
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->MaskClick = handler;
    }
}

void ViewTutorialConfig::InitNewbieClick(IUINewbieClickHandler* handler) {
    if (m_RaycastFilter != nullptr) {
        m_RaycastFilter->NewbieClick = handler;
    }
}

void ViewTutorialConfig::InitMask() {
    if (m_Mask != nullptr) {
        // The mask is made active before the open state plays, because LateUpdate follows the
        // alpha only while IsMaskVisible is true.
        m_Mask->GetGameObject()->SetActive(true);
    }
    Play(m_OpenState);
}

bool ViewTutorialConfig::IsMaskVisible() const {
    // Looks at the whole hierarchy, so a mask that is switched on still counts as invisible while
    // the overlay itself is inactive.
    return m_Mask != nullptr && m_Mask->GetGameObject()->IsActiveInHierarchy();
}

void ViewTutorialConfig::InitMaskAlphaChange(IMaskAlphaChangeHandler* handler) {
    m_MaskAlphaChangeHandler = handler;
    if (handler != nullptr) {
        // The handler is told the current alpha at once. LateUpdate reports changes only, so with
        // a steady mask it would otherwise hear nothing.
        handler->OnAlphaChanged(m_MaskLastAlpha);
    }
}

void ViewTutorialConfig::InitSkipButton(std::function<void()> skipAction) {
    if (m_SkipButton == nullptr) {
        return;
    }
    m_SkipButton->GetGameObject()->SetActive(true);
    // Listeners of an earlier step are removed first, or one press would run their actions too. An
    // empty action leaves the button visible with no listener.
    m_SkipButton->OnClick().RemoveAllListeners();
    if (skipAction) {
        m_SkipButton->OnClick().AddListener(std::move(skipAction));
    }
}

// Hides the overlay without clearing it: the highlight map, the handlers and the skip button's
// listener stay as they are until ResetUI.
void ViewTutorialConfig::Hide() {
    for (ViewTutorialGesture* gesture : {m_ClickSpine, m_SlideSpine}) {
        if (gesture != nullptr) {
            gesture->GetGameObject()->SetActive(false);
        }
    }
    if (m_UIHighlight != nullptr) {
        m_UIHighlight->GetGameObject()->SetActive(false);
    }
    GetGameObject()->SetActive(false);
    if (m_TextAnimator != nullptr) {
        m_TextAnimator->SetTrigger("close");
    }
}

void ViewTutorialConfig::LateUpdate() {
    // The flag carries a change of alpha to the loop below, so each active highlight fades along
    // with the mask and is not updated in frames where the alpha stays the same.
    bool changed = false;
    if (IsMaskVisible()) {
        const float alpha = MaskAlpha();
        if (!IsApproximatelyEqual(alpha, m_MaskLastAlpha)) {
            m_MaskLastAlpha = alpha;
            changed = true;
            if (m_MaskAlphaChangeHandler != nullptr) {
                m_MaskAlphaChangeHandler->OnAlphaChanged(alpha);
            }
        }
    }
    for (auto& [type, highlight] : m_UIHighlightDicts) {
        // Following does not depend on the mask; highlights track their targets also when no mask
        // is shown.
        highlight->Follow();
        if (changed) {
            highlight->OnAlphaChanged(m_MaskLastAlpha);
        }
    }
}

void ViewTutorialConfig::OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) {
    ViewAnimatorConfig::OnStateExit(stateInfo, layerIndex);
    // A normalized time of 1 or more means that the close state has played to its end. If it is
    // left early, for example at 0.4 because the overlay opens again, the object stays active.
    if (!m_CloseState.empty() && IsState(stateInfo, m_CloseState) && stateInfo.normalizedTime >= 1.0f) {
        GetGameObject()->SetActive(false);
    }
}

} // namespace orvel::match3::view
