/*
 * Answers what size an object wants on an axis by polling its active layout components. The size
 * functions share GetProperty, which settles one property at a time, so an object's minimum and
 * preferred sizes may come from different components.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"

#include <limits>

namespace orvel::platform::ui {
namespace LayoutUtility {
namespace {

// Scans all components once, keeping the best priority so far and its value. The default is
// returned when no active element sets the property.
template <class Getter> float GetProperty(const RectTransform& rect, Getter getter, float defaultValue) {
    const GameObject* object = rect.GetGameObject();
    float value = defaultValue;
    int bestPriority = std::numeric_limits<int>::min();
    for (size_t i = 0; i < object->GetComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        const auto* element = ComponentAs<const ILayoutElement>(component);
        if (element == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const int priority = element->GetLayoutPriority();
        if (priority < bestPriority) {
            continue;
        }
        const float v = getter(*element);
        // Skipped before bestPriority is raised, so an unset value cannot hide a lower priority.
        // An image reporting 200 at priority 0 keeps 200 beside a priority 1 element holding -1,
        // but yields to one holding 50.
        if (v < 0) {
            continue;
        }
        if (priority > bestPriority) {
            value = v;
            // A higher priority replaces the value even when its own is smaller; only ties compare
            // sizes, so component order does not matter.
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f)
                     : GetProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? GetProperty(
                                            rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.0f)
                                      : GetProperty(
                                            rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.0f);
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

// Axis 0 reads width and any other value reads height. The interface's default of -1 counts as
// unset and ends up as 0 here.
float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.0f)
                     : GetProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.0f);
}

bool IsIgnored(const GameObject& object) {
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        const auto* ignorer = ComponentAs<const ILayoutIgnorer>(component);
        // One active component that asks to be ignored is enough; priorities play no part.
        if (ignorer != nullptr && component->IsActiveAndEnabled() && ignorer->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace LayoutUtility
} // namespace orvel::platform::ui
