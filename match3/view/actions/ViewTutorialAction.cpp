/*
 * Puts up one tutorial step and later takes it down again. The Fire message spawns or reopens the
 * overlay and then fills it part by part; the Finish message hides it and restores the board.
 * Frames and canvases touched while showing are remembered in two lists, which Reset empties. In
 * between, the overlay reports changes of the mask's alpha, and the frames follow it.
 */
#include "match3/view/actions/ChipTable.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/tutorial/ViewTutorialConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"

#include <algorithm>

namespace orvel::match3::view {

// A step of the level's tutorial: the overlay comes up, the step's chips stand above the mask, its cells
// get a frame, the gesture, text and interface highlights show, and the skip button is offered. The step's
// end hides the overlay and undoes what it changed on the board and the interface.
class ViewTutorialAction final : public ViewActionBase<TutorialActionParam>, public IMaskAlphaChangeHandler {
public:
    // Given to highlighted chips for the length of a step; Reset puts them back to 0.
    static constexpr int HighlightSortingOrder = 21000;

    explicit ViewTutorialAction(view::ViewController& controller) : ViewActionBase(controller) {
        m_HighlightCells.reserve(64);
        m_PropCanvases.reserve(4);
    }

    void Execute(TutorialActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        switch (param->TutorialActionType) {
        case ETutorialActionType::Fire:
            // Must run first: it creates the overlay, and the parts that follow draw nothing on it
            // while it is missing.
            ShowTutorial();
            SetHighlightChips(param->HighlightChipKeys, param->HighlightCells);
            ShowSlideAnimation(param->SwapTipPoses);
            SetTutorialText(param->TextOffset, param->TextKey);
            SetHighlightUI(param->UITypes);
            ShowSkipButton();
            break;
        case ETutorialActionType::Finish:
            HideTutorial();
            // The chips to restore come from the Finish message, not from memory, so it has to
            // name the same keys as the Fire message did.
            Reset(param->HighlightChipKeys);
            break;
        }
    }

    // Called by the overlay, so the frames fade together with the mask.
    void OnAlphaChanged(float alpha) override {
        for (const Handle<ViewCell>& piece : m_HighlightCells) {
            if (piece.IsVaild()) {
                piece.Item->SetAlpha(alpha);
            }
        }
    }

    // The corner pieces of a highlighted region: bit 1 the cell above-left of corner (i, j) is highlighted,
    // 2 above-right, 4 below-right, 8 below-left. Zero: no piece.
    static int PieceNumber(const std::vector<int2>& cells, int i, int j) {
        // Corner (i, j) is the lower left corner of cell (i, j). For the single cell (2, 3),
        // corner (2, 3) gives 2, (3, 3) gives 1, (2, 4) gives 4 and (3, 4) gives 8. If (3, 3) is
        // highlighted as well, corner (3, 3) gives 1 + 2 = 3.
        const auto has = [&](int x, int y) { return std::find(cells.begin(), cells.end(), int2{x, y}) != cells.end(); };
        return (has(i - 1, j) ? 1 : 0) | (has(i, j) ? 2 : 0) | (has(i, j - 1) ? 4 : 0) | (has(i - 1, j - 1) ? 8 : 0);
    }

private:
    // Null before the first step, after a failed spawn, or when the view has another kind of
    // configuration, so callers test the result.
    ViewTutorialConfig* Overlay() const {
        return ViewController.Tutorial.IsVaild()
                   ? dynamic_cast<ViewTutorialConfig*>(ViewController.Tutorial.Item->GetViewConfig())
                   : nullptr;
    }

    const platform::ui::Camera* BoardCamera() const {
        return ViewController.Camera() != nullptr ? ViewController.Camera()->GetComponent<platform::ui::Camera>()
                                                  : nullptr;
    }

    void ShowTutorial() {
        // The overlay is spawned once and only made visible again for later steps; Init runs just
        // after the spawn.
        if (ViewController.Tutorial.IsVaild()) {
            ViewController.Tutorial.Item->SetVisible(true);
        } else {
            ViewController.Tutorial = ViewSpawner->SpawnTutorial();
            ViewController.TutorialObject = platform::ObjectRef<platform::GameObject>(
                ViewController.Tutorial.IsVaild() ? ViewController.Tutorial.Item->GetGameObject() : nullptr);
            if (ViewTutorialConfig* overlay = Overlay()) {
                overlay->Init(BoardCamera());
            }
        }
        if (ViewTutorialConfig* overlay = Overlay()) {
            overlay->ResetUI();
        }
        // The level screen hears of the step even when no overlay could be created.
        ViewController.ExecuteMatchAction(EMatchActionType::ShowTutorial, nullptr);
    }

    void HideTutorial() {
        if (ViewTutorialConfig* overlay = Overlay()) {
            overlay->Hide();
        }
        ViewController.ExecuteMatchAction(EMatchActionType::HideTutorial, nullptr);
    }

    // Tries the chip table first. If the key is not there, the groups are searched, without
    // stopping at the first match.
    void SetChipOrder(int32_t key, int order) {
        if (ViewChip* chip = FindChip(ViewController, key)) {
            chip->SetSortingOrder(order);
            return;
        }
        for (const auto& [typeAndGroup, group] : ViewController.ChipGroups) {
            if (ViewChip* member = group->GetView(key)) {
                member->SetSortingOrder(order);
            }
        }
    }

    void SetHighlightChips(const std::vector<int32_t>& keys, const std::vector<int2>& cells) {
        for (int32_t key : keys) {
            SetChipOrder(key, HighlightSortingOrder);
        }
        if (!cells.empty()) {
            // Both loops run one past the last cell because corners are visited, not cells: a
            // board of 9 by 9 cells has 10 by 10 corners.
            for (int i = 0; i <= ViewController.Width(); ++i) {
                for (int j = 0; j <= ViewController.Height(); ++j) {
                    const int piece = PieceNumber(cells, i, j);
                    if (piece == 0) {
                        continue;
                    }
                    Handle<ViewCell> frame = ViewSpawner->SpawnCellTutorial();
                    if (!frame.IsVaild()) {
                        continue;
                    }
                    // Corners lie half a cell down and to the left of a cell's centre, so corner
                    // (2, 3) is placed at (1.5, 2.5).
                    frame.Item->SetPosition(GetPos(static_cast<float>(i) - 0.5f, static_cast<float>(j) - 0.5f));
                    frame.Item->SetGrade(piece);
                    // Kept so that OnAlphaChanged can fade the frame and Reset can release it.
                    m_HighlightCells.push_back(frame);
                }
            }
        }
        if (ViewTutorialConfig* overlay = Overlay()) {
            overlay->InitMask();
            if (!cells.empty()) {
                // Without highlighted cells there are no frames to fade, so the handler is not
                // registered.
                overlay->InitMaskAlphaChange(this);
            }
        }
    }

    void ShowSlideAnimation(const std::vector<int2>& poses) {
        ViewTutorialConfig* overlay = Overlay();
        if (overlay == nullptr || poses.empty()) {
            return;
        }
        const platform::ui::Vector3 first = GetPos(poses[0]);
        // One position is shown as a click and two as a slide from the first to the second.
        // Positions after the second are not used.
        if (poses.size() == 1) {
            overlay->InitClick({first.x, first.y});
            return;
        }
        overlay->InitSlide(GetDirection(poses[0], poses[1]), first, GetPos(poses[1]));
    }

    void SetTutorialText(float2 offset, const std::string& key) {
        if (ViewTutorialConfig* overlay = Overlay(); overlay != nullptr && !key.empty()) {
            overlay->InitText({offset.x, offset.y}, key);
        }
    }

    // The screen node a target type names; false for a type this handler does not know.
    bool TryGetTarget(ETutorialUIType type, platform::GameObject*& target) const {
        const auto goal = [this](size_t index) -> platform::GameObject* {
            // The registered node sits two levels below the one to highlight, so its grandparent
            // is returned, or null if a link in that chain is missing.
            platform::GameObject* node = ViewController.GoalTransforms[index];
            platform::GameObject* parent = node != nullptr ? node->GetParent() : nullptr;
            return parent != nullptr ? parent->GetParent() : nullptr;
        };
        // True means the type is known, even if its node is null. The caller logs unknown types
        // but passes over null nodes quietly.
        switch (type) {
        case ETutorialUIType::Step:
            target = ViewController.StepTransform;
            return true;
        case ETutorialUIType::Goal1:
            target = goal(0);
            return true;
        case ETutorialUIType::Goal2:
            target = goal(1);
            return true;
        case ETutorialUIType::Goal3:
            target = goal(2);
            return true;
        case ETutorialUIType::Hammer:
            target = ViewController.HammerTransform;
            return true;
        case ETutorialUIType::Refresh:
            target = ViewController.RefreshTransform;
            return true;
        case ETutorialUIType::Dart:
            target = ViewController.DartTransform;
            return true;
        case ETutorialUIType::Bowling:
            target = ViewController.BowlingTransform;
            return true;
        default:
            return false;
        }
    }

    void SetHighlightUI(const std::vector<int32_t>& types) {
        ViewTutorialConfig* overlay = Overlay();
        if (types.empty() || overlay == nullptr) {
            return;
        }
        // Stays true until a target is really shown, so skipped entries do not use up the opening
        // call. With an unknown type followed by Hammer, Hammer is the one that goes to
        // InitUIHighlight.
        bool first = true;
        for (int32_t value : types) {
            const auto type = static_cast<ETutorialUIType>(value);
            platform::GameObject* target = nullptr;
            if (!TryGetTarget(type, target)) {
                // A target kind of the story tutorials, or a newer one: the step still shows without it.
                platform::log::Error("[Match3View] tutorial target type {} is not implemented on the board: skipped",
                                     value);
                continue;
            }
            if (target == nullptr) {
                continue; // the level screen has not set it
            }
            // Goal counters get a larger mask of another shape and a bigger, shifted arrow. Step
            // is neither goal nor booster, so it keeps the plain circle, a left arrow and no click
            // area.
            const bool isGoal =
                type == ETutorialUIType::Goal1 || type == ETutorialUIType::Goal2 || type == ETutorialUIType::Goal3;
            const bool isProp = type == ETutorialUIType::Hammer || type == ETutorialUIType::Refresh ||
                                type == ETutorialUIType::Dart || type == ETutorialUIType::Bowling;
            EHighlightMask mask = isGoal ? EHighlightMask::Circle20 : EHighlightMask::Circle;
            platform::ui::Vector2 size = isGoal ? platform::ui::Vector2{2.55f, 5.05f} : platform::ui::Vector2{1, 1};
            const float arrowScale = isGoal ? 2.0f : 1.0f;
            const float arrowOffset = isGoal ? 1.0f : 0.0f;
            platform::ui::RectTransform* clickRect = nullptr;
            if (isProp) {
                if (auto* canvas = target->GetParent() != nullptr
                                       ? target->GetParent()->GetComponent<platform::ui::Canvas>()
                                       : nullptr) {
                    // The canvas is moved to the UI layer for the step and noted for Reset. Just
                    // in this case is the mask size set to zero.
                    canvas->SetSortingLayerName(ViewSortingLayerID::NameOf(ViewSortingLayerID::UI()));
                    m_PropCanvases.push_back(canvas);
                    size = {0, 0};
                }
                // Boosters alone carry a click area; for other targets it stays null.
                clickRect = platform::ui::RectTransform::Of(target);
            }
            const EArrowDirection arrow = isProp ? EArrowDirection::Right : EArrowDirection::Left;
            if (first) {
                overlay->InitUIHighlight(BoardCamera(), type, target, clickRect, arrow, mask, size, arrowScale,
                                         arrowOffset, false);
                first = false;
            } else {
                overlay->AddUIHighlight(type, target, clickRect, arrow, mask, size, arrowScale, arrowOffset);
            }
        }
        // The mask is set up again only if at least one target was added after SetHighlightChips
        // had set it up.
        if (!first) {
            overlay->InitMask();
        }
    }

    void ShowSkipButton() {
        if (ViewTutorialConfig* overlay = Overlay()) {
            // The callback captures the controller and not this action, so it depends on the
            // controller's lifetime alone. It only raises an input flag for the engine and does
            // not hide the overlay itself.
            view::ViewController* controller = &ViewController;
            overlay->InitSkipButton([controller] {
                platform::log::Info("[Match3View] tutorial skipped");
                controller->Inputs().IsSkipTutorialThisFrame = true;
            });
        }
    }

    void Reset(const std::vector<int32_t>& keys) {
        for (int32_t key : keys) {
            SetChipOrder(key, 0);
        }
        for (const Handle<ViewCell>& piece : m_HighlightCells) {
            piece.RemoveReference();
        }
        // Cleared right after the references are dropped, so a late alpha change finds no frames
        // to touch.
        m_HighlightCells.clear();
        for (platform::ui::Canvas* canvas : m_PropCanvases) {
            // The layer a canvas had before the step is not recorded; it is put on Default.
            canvas->SetSortingLayerName(ViewSortingLayerID::NameOf(ViewSortingLayerID::Default));
        }
        m_PropCanvases.clear();
    }

    std::vector<Handle<ViewCell>> m_HighlightCells;
    // Borrowed pointers: the canvases belong to the interface and have to stay alive until the
    // step's Finish message.
    std::vector<platform::ui::Canvas*> m_PropCanvases;
};

ORVEL_VIEW_ACTION(EActionType::TutorialAction, ViewTutorialAction)

} // namespace orvel::match3::view
