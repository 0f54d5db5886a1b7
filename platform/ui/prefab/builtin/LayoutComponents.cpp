// The built-in layout components: layout elements, groups and size fitters.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace orvel::platform::ui::builtin {
namespace {

// Registers the layout components with the ComponentRegistry, tying each property name to a getter
// and a setter. Padding is the one property with its own reader: ReadPadding takes an array, an
// object or a single number, and the writer always produces the array. RegisterLayoutGroupBase
// adds padding and child alignment to a group type, and is applied to the horizontal-or-vertical
// base and to the grid. The base has to be registered before the horizontal and vertical groups,
// which refer to it by name.
bool ReadPadding(RectOffset& padding, const Json& json, PropertyContext& ctx) {
    // The order is left, right, top, bottom, so [1, 2, 3, 4] means left 1, right 2, top 3, bottom
    // 4. An array of another length matches none of the forms and ends in the error below.
    if (json.is_array() && json.size() == 4) {
        padding = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
        return true;
    }
    // Sides that are not named become 0 and do not keep an earlier padding: {"left": 8} gives 8,
    // 0, 0, 0. An empty object therefore clears all four sides.
    if (json.is_object()) {
        padding = {json.value("left", 0.0f), json.value("right", 0.0f), json.value("top", 0.0f),
                   json.value("bottom", 0.0f)};
        return true;
    }
    // One number applies to all sides, so 5 is the same as [5, 5, 5, 5].
    if (json.is_number()) {
        const float p = json.get<float>();
        padding = {p, p, p, p};
        return true;
    }
    ctx.Error("padding: expected [left, right, top, bottom] or {\"left\": ..}");
    return false;
}

// Takes the builder by value, and the grid registration goes on using its own builder after the
// call. This relies on a copied builder still adding to the same registered type.
template <class T> void RegisterLayoutGroupBase(ComponentTypeBuilder<T> builder) {
    builder
        .Custom(
            "padding",
            [](T& g, const Json& j, PropertyContext& ctx) {
                // Read into a local first, so a padding of the wrong form reports its error and
                // the group keeps the one it has.
                RectOffset p;
                if (!ReadPadding(p, j, ctx)) {
                    return false;
                }
                g.SetPadding(p);
                return true;
            },
            [](const T& g) {
                // The array must keep the order ReadPadding expects, or saving and loading would
                // swap sides. A padding read as {"left": 4} is written as [4, 0, 0, 0].
                const RectOffset p = g.GetPadding();
                return Json::array({p.left, p.right, p.top, p.bottom});
            })
        .template Enum<TextAnchor>("childAlignment", &T::GetChildAlignment, &T::SetChildAlignment, kTextAnchor);
}

} // namespace

// Layout elements, groups and size fitters.
void RegisterLayoutComponents() {
    using R = ComponentRegistry;

    // The strings are the keys used in prefab data, so renaming one here breaks the data that uses
    // it, even if the C++ accessor keeps its name.
    R::Register<LayoutElement>("LayoutElement")
        .Property<bool>("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property<bool>("endsLine", &LayoutElement::EndsLine, &LayoutElement::SetEndsLine)
        .Property<float>("minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth)
        .Property<float>("minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight)
        .Property<float>("preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth)
        .Property<float>("preferredHeight", &LayoutElement::GetPreferredHeight, &LayoutElement::SetPreferredHeight)
        .Property<float>("flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property<float>("flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Property<int>("layoutPriority", &LayoutElement::GetLayoutPriority, &LayoutElement::SetLayoutPriority);

    // The chain inside the argument runs first, so the properties of this type are added before
    // padding and child alignment. The two groups below add none of their own, which makes this
    // the place for a property both should have.
    RegisterLayoutGroupBase(
        R::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
            .Property<float>("spacing", &HorizontalOrVerticalLayoutGroup::GetSpacing,
                             &HorizontalOrVerticalLayoutGroup::SetSpacing)
            .Property<bool>("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth)
            .Property<bool>("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight)
            .Property<bool>("childControlWidth", &HorizontalOrVerticalLayoutGroup::GetChildControlWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildControlWidth)
            .Property<bool>("childControlHeight", &HorizontalOrVerticalLayoutGroup::GetChildControlHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildControlHeight)
            .Property<bool>("childScaleWidth", &HorizontalOrVerticalLayoutGroup::GetChildScaleWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildScaleWidth)
            .Property<bool>("childScaleHeight", &HorizontalOrVerticalLayoutGroup::GetChildScaleHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildScaleHeight)
            .Property<bool>("reverseArrangement", &HorizontalOrVerticalLayoutGroup::GetReverseArrangement,
                            &HorizontalOrVerticalLayoutGroup::SetReverseArrangement));
    // The second argument is the registered name of the base, not a C++ type. It must match the
    // string above exactly, and the compiler does not check it.
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    // Registered without a base name, because its spacing is a Vector2 with one value per axis,
    // where the horizontal-or-vertical group has a single float. It gets padding and child
    // alignment from the helper instead. The builder is kept in a variable since both the helper
    // and the chain below need it.
    auto grid = R::Register<GridLayoutGroup>("GridLayoutGroup");
    RegisterLayoutGroupBase(grid);
    grid.Property<Vector2>("cellSize", &GridLayoutGroup::GetCellSize, &GridLayoutGroup::SetCellSize)
        .Property<Vector2>("spacing", &GridLayoutGroup::GetSpacing, &GridLayoutGroup::SetSpacing)
        .Enum<GridLayoutGroup::Corner>("startCorner", &GridLayoutGroup::GetStartCorner,
                                       &GridLayoutGroup::SetStartCorner,
                                       {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}})
        .Enum<GridLayoutGroup::Axis>("startAxis", &GridLayoutGroup::GetStartAxis, &GridLayoutGroup::SetStartAxis,
                                     {{"Horizontal", 0}, {"Vertical", 1}})
        .Enum<GridLayoutGroup::Constraint>("constraint", &GridLayoutGroup::GetConstraint,
                                           &GridLayoutGroup::SetConstraint,
                                           {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}})
        .Property<int>("constraintCount", &GridLayoutGroup::GetConstraintCount, &GridLayoutGroup::SetConstraintCount)
        .Property<bool>("childControlSize", &GridLayoutGroup::GetChildControlSize,
                        &GridLayoutGroup::SetChildControlSize);
    // Both axes use the same FitMode names and numbers but have separate accessors, so one can be
    // "PreferredSize" while the other stays "Unconstrained". A new mode has to be added to both
    // lists.
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>("horizontalFit", &ContentSizeFitter::GetHorizontalFit,
                                          &ContentSizeFitter::SetHorizontalFit,
                                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}})
        .Enum<ContentSizeFitter::FitMode>("verticalFit", &ContentSizeFitter::GetVerticalFit,
                                          &ContentSizeFitter::SetVerticalFit,
                                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
}

} // namespace orvel::platform::ui::builtin
