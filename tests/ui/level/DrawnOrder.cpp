/*
 * The constructor takes a snapshot of one prepared frame as a flat list of objects in drawing
 * order, and the queries scan that list from back to front. They match whole subtrees through
 * IsUnder, so an entry counts for each of its ancestors. The list holds plain pointers, so the
 * objects must outlive it, and a changed scene needs a new DrawnOrder.
 */
#include "DrawnOrder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"

namespace orvel::ui::level::test {

namespace {

class Collect final : public platform::ui::CanvasVisitor {
public:
    explicit Collect(std::vector<const platform::GameObject*>& into) : m_into(into) {}
    void OnGraphic(platform::ui::Graphic& graphic, const platform::ui::CanvasWalkState& state) override {
        // Invisible graphics (a panel faded out, a transparent touch area) cover nothing.
        if (state.alpha * graphic.GetColor().a > 0.01f) {
            // The walk's alpha is multiplied by the graphic's own, so 0.5 over 0.01 gives 0.005
            // and the object is left out.
            m_into.push_back(graphic.GetGameObject());
        }
    }

private:
    std::vector<const platform::GameObject*>& m_into;
};

} // namespace

DrawnOrder::DrawnOrder(platform::ui::UISystem& ui) {
    ui.PrepareFrame();
    Collect collect(m_objects);
    for (const platform::ui::DrawUnit& unit : ui.BuildDrawOrder().Units()) {
        // A unit adds one object for a renderer or a whole walk for a canvas; one with neither
        // adds nothing.
        if (unit.renderer != nullptr) {
            m_objects.push_back(unit.renderer->GetGameObject());
        } else if (unit.canvas != nullptr) {
            platform::ui::WalkCanvasUnit(*unit.canvas, platform::ui::CanvasWorldToScreen(unit.camera), collect);
        }
    }
}

bool DrawnOrder::IsUnder(const platform::GameObject* object, const platform::GameObject& root) {
    for (; object != nullptr; object = object->GetParent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

std::string DrawnOrder::FirstOver(const platform::GameObject& upper, const platform::GameObject& lower) const {
    const platform::GameObject* firstLower = nullptr;
    for (const platform::GameObject* object : m_objects) {
        // For the list U1, L1, U2 this skips U1, settles on L1 and reports U2 over L1.
        if (firstLower == nullptr && IsUnder(object, lower)) {
            firstLower = object;
        } else if (firstLower != nullptr && IsUnder(object, upper)) {
            return object->GetPath() + " over " + firstLower->GetPath();
        }
    }
    return {};
}

bool DrawnOrder::Draws(const platform::GameObject& root) const {
    for (const platform::GameObject* object : m_objects) {
        if (IsUnder(object, root)) {
            return true;
        }
    }
    return false;
}

bool DrawnOrder::IsOnTop(const platform::GameObject& upper) const {
    bool seen = false;
    for (const platform::GameObject* object : m_objects) {
        if (IsUnder(object, upper)) {
            seen = true;
        } else if (seen) {
            return false;
        }
    }
    // False as well when nothing of `upper` was drawn, so an invisible object does not pass as
    // topmost.
    return seen;
}

} // namespace orvel::ui::level::test
