// The built-in widgets: graphics, images, text, masks and the selectables.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

namespace orvel::platform::ui::builtin {

namespace {

// Sets the members of `block` that `j` names, each read as a property of `kind`; an error names
// "<name>.<key>".
template <class Block, class Value, size_t N>
bool ReadFields(const Json& j, PropertyKind kind, std::string_view name,
                const std::pair<const char*, Value Block::*> (&fields)[N], Block& block, PropertyContext& ctx) {
    // One PropertyInfo with nothing but its kind set serves the whole table, so the fields of one
    // call share a single kind. `Value` must be the type that PropertyValueFromJson stores for
    // that kind, as Color is for PropertyKind::Color and SpritePtr for PropertyKind::Sprite, or
    // the std::get below throws.
    PropertyInfo property;
    property.kind = kind;
    for (const auto& [key, member] : fields) {
        if (!j.contains(key)) {
            // An absent key is no error: the member keeps what the caller put in `block`. Keys in
            // `j` that the table does not name are passed over without a message. This check also
            // has to come before `j[key]`, since `j` is const and a missing key cannot be inserted
            // there.
            continue;
        }
        PropertyValue v;
        std::string error;
        if (!PropertyValueFromJson(property, j[key], v, error)) {
            ctx.Error(fmt::format("{}.{}: {}", name, key, error));
            // Reading stops at the first bad value, and fields earlier in the table may already be
            // written to `block`. Callers therefore pass a copy and drop it on false, which leaves
            // the component as it was.
            return false;
        }
        block.*member = std::get<Value>(v);
    }
    return true;
}

// Graphics, images and raw images.
void RegisterGraphics() {
    using R = ComponentRegistry;

    // The builder is kept in a variable here, unlike for the other types, because RegisterMaterial
    // is a free function that takes it as an argument and cannot be chained.
    auto graphic = R::Register<Graphic>("Graphic");
    graphic.Property<Color>("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property<bool>("raycastTarget", &Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget);
    RegisterMaterial(graphic, &Graphic::GetMaterial, &Graphic::SetMaterial);

    // The sprite getter is a lambda with a deduced return type, which drops any reference, so the
    // property gets a SpritePtr by value. "type" and "imageType" go through the same accessors and
    // the same table: a name added to one belongs in the other too.
    R::Register<Image>("Image", "Graphic")
        .Property<SpritePtr>(
            "sprite", [](const Image& i) { return i.GetSprite(); }, &Image::SetSprite)
        .Enum<Image::Type>("type", &Image::GetType, &Image::SetType,
                           {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
        // A prefab's component "type" names the component: there the image's type is "imageType".
        .Enum<Image::Type>("imageType", &Image::GetType, &Image::SetType,
                           {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
        .Property<bool>("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect)
        .Property<bool>("fillCenter", &Image::GetFillCenter, &Image::SetFillCenter)
        .Enum<Image::FillMethod>(
            "fillMethod", &Image::GetFillMethod, &Image::SetFillMethod,
            {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}})
        .Property<float>("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property<bool>("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
        .Property<int>("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin);

    // The texture is held by name, not as a SpritePtr, so a prefab can name a camera's picture
    // here: a raw image with the texture "UIBlurSource" shows the camera whose target texture has
    // that name. The setter lambda takes its string by value and moves it on.
    R::Register<RawImage>("RawImage", "Graphic")
        .Property<std::string>("texture", &RawImage::GetTexture,
                               [](RawImage& r, std::string name) { r.SetTexture(std::move(name)); })
        .Property<Rect>("uvRect", &RawImage::GetUVRect, &RawImage::SetUVRect);
}

// Text, with its localized string.
void RegisterText() {
    using R = ComponentRegistry;

    // "text" is not a plain get and set pair: it writes through SetFallbackText and reads through
    // GetSourceText, while the localized string has its own property below. Both can be given for
    // one Text.
    R::Register<Text>("Text", "Graphic")
        .Property<std::string>(
            "text", [](const Text& t) { return t.GetSourceText(); }, &Text::SetFallbackText)
        .Property<bool>("richText", &Text::IsRichText, &Text::SetRichText)
        .Property<int>("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Enum<Text::FontStyle>("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle, {{"Normal", 0}, {"Bold", 1}})
        .Enum<TextAnchor>("alignment", &Text::GetAlignment, &Text::SetAlignment, kTextAnchor)
        .Property<bool>("rightToLeft", &Text::IsRightToLeft, &Text::SetRightToLeft)
        .Property<bool>("ellipsis", &Text::IsEllipsis, &Text::SetEllipsis)
        .Enum<Text::HorizontalWrapMode>("horizontalOverflow", &Text::GetHorizontalOverflow,
                                        &Text::SetHorizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}})
        .Enum<Text::VerticalWrapMode>("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow,
                                      {{"Truncate", 0}, {"Overflow", 1}})
        .Custom(
            "localized",
            [](Text& t, const Json& j, PropertyContext& ctx) {
                // The order of the tests matters: `j` must be an object before its keys are looked
                // up, and each key must exist before the const operator[] may read it. The string
                // tests then keep get<std::string>() from throwing. For example {"table": "Menu",
                // "key": 3} passes the first four tests and fails the last one. Empty strings
                // pass.
                if (!j.is_object() || !j.contains("table") || !j.contains("key") || !j["table"].is_string() ||
                    !j["key"].is_string()) {
                    // One message covers every wrong shape, and the text keeps the localized
                    // string it had.
                    ctx.Error("localized: expected {\"table\": ..., \"key\": ...}");
                    return false;
                }
                t.SetLocalizedString(l10n::LocalizedString(j["table"].get<std::string>(), j["key"].get<std::string>()));
                return true;
            },
            [](const Text& t) -> Json {
                // A text without a localized string is written as JSON null. The lambda states its
                // return type because nullptr and the braced list below share no type to deduce;
                // as a Json, the list of name and value pairs becomes an object.
                const l10n::LocalizedString* s = t.GetLocalizedString();
                if (s == nullptr) {
                    return nullptr;
                }
                return {{"table", s->TableReference()}, {"key", s->TableEntryReference()}};
            });
}

// Meshes, the blurred backdrop and the masks.
void RegisterMeshesAndMasks() {
    using R = ComponentRegistry;

    R::Register<MeshGraphic>("MeshGraphic", "Graphic")
        .Custom(
            "mesh",
            [](MeshGraphic& g, const Json& j, PropertyContext& ctx) {
                // The mesh is read into a local first, so a failed ReadMesh leaves the graphic's
                // present mesh alone. This setter adds no message of its own; ReadMesh gets `ctx`
                // for that.
                MeshData mesh;
                if (!ReadMesh(mesh, j, ctx)) {
                    return false;
                }
                g.SetMesh(std::move(mesh));
                return true;
            },
            [](const MeshGraphic& g) { return MeshToJson(g.GetMesh()); });

    R::Register<BlurBackdrop>("BlurBackdrop", "Graphic")
        .Property<float>("radius", &BlurBackdrop::GetRadius, &BlurBackdrop::SetRadius);
    // RectMask2D names no base, so it is not registered as a Graphic. It has to stay ahead of
    // Mask, which names it as its base and adds no property of its own.
    R::Register<RectMask2D>("RectMask2D")
        .Property<bool>("showMaskGraphic", &RectMask2D::GetShowMaskGraphic, &RectMask2D::SetShowMaskGraphic);
    R::Register<Mask>("Mask", "RectMask2D");
}

// The selectables' base: interactable, transition, colours and sprites.
void RegisterSelectable() {
    using R = ComponentRegistry;

    // "colors" and "spriteState" are custom properties because each is a struct of several values,
    // which a single typed property cannot carry. Both work the same way: copy the current struct,
    // overwrite the members that the JSON names, then set it once.
    R::Register<Selectable>("Selectable")
        .Property<bool>("interactable", &Selectable::GetInteractableFlag, &Selectable::SetInteractable)
        .Enum<Selectable::Transition>("transition", &Selectable::GetTransition, &Selectable::SetTransition,
                                      {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}})
        .Reference<Graphic>("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Custom(
            "colors",
            [](Selectable& s, const Json& j, PropertyContext& ctx) {
                // This test guards the value() calls further down, which throw on anything but an
                // object.
                if (!j.is_object()) {
                    ctx.Error("colors: expected an object");
                    return false;
                }
                // Starting from the current colours makes a partial object a partial change:
                // {"fadeDuration": 0.2} alters the fade and keeps all five colours and the
                // multiplier.
                Selectable::ColorBlock block = s.GetColors();
                // The table can hold only members of type Color, as ReadFields takes one member
                // type per call. The multiplier and the fade duration are therefore read
                // separately below.
                const std::pair<const char*, Color Selectable::ColorBlock::*> fields[] = {
                    {"normalColor", &Selectable::ColorBlock::normalColor},
                    {"highlightedColor", &Selectable::ColorBlock::highlightedColor},
                    {"pressedColor", &Selectable::ColorBlock::pressedColor},
                    {"selectedColor", &Selectable::ColorBlock::selectedColor},
                    {"disabledColor", &Selectable::ColorBlock::disabledColor}};
                if (!ReadFields(j, PropertyKind::Color, "colors", fields, block, ctx)) {
                    return false;
                }
                // value() returns its second argument when the key is absent, so a missing number
                // keeps its current value, just as a missing colour does.
                block.colorMultiplier = j.value("colorMultiplier", block.colorMultiplier);
                block.fadeDuration = j.value("fadeDuration", block.fadeDuration);
                // The block is handed over only after every colour has been read, so one bad
                // colour means that none of the others take effect either.
                s.SetColors(block);
                return true;
            },
            [](const Selectable& s) {
                const auto& b = s.GetColors();
                // A colour is written as four numbers in the order red, green, blue, alpha; opaque
                // red becomes [1, 0, 0, 1]. The keys below must match the setter's table and its
                // two value() calls, or a written block would lose members when read back.
                const auto c = [](Color x) { return Json::array({x.r, x.g, x.b, x.a}); };
                return Json{{"normalColor", c(b.normalColor)},     {"highlightedColor", c(b.highlightedColor)},
                            {"pressedColor", c(b.pressedColor)},   {"selectedColor", c(b.selectedColor)},
                            {"disabledColor", c(b.disabledColor)}, {"colorMultiplier", b.colorMultiplier},
                            {"fadeDuration", b.fadeDuration}};
            })
        .Custom(
            "spriteState",
            [](Selectable& s, const Json& j, PropertyContext& ctx) {
                if (!j.is_object()) {
                    ctx.Error("spriteState: expected an object");
                    return false;
                }
                // As with the colours, the copy keeps the sprites that the JSON leaves out: naming
                // only "pressedSprite" leaves the other three in place.
                Selectable::SpriteState state = s.GetSpriteState();
                const std::pair<const char*, SpritePtr Selectable::SpriteState::*> fields[] = {
                    {"highlightedSprite", &Selectable::SpriteState::highlightedSprite},
                    {"pressedSprite", &Selectable::SpriteState::pressedSprite},
                    {"selectedSprite", &Selectable::SpriteState::selectedSprite},
                    {"disabledSprite", &Selectable::SpriteState::disabledSprite}};
                if (!ReadFields(j, PropertyKind::Sprite, "spriteState", fields, state, ctx)) {
                    return false;
                }
                // The local copy is not used again, so it is moved and its sprite pointers need no
                // further copy.
                s.SetSpriteState(std::move(state));
                return true;
            },
            [](const Selectable& s) {
                // Sprites are written by the shared PropertyValueToJson, the counterpart of the
                // PropertyValueFromJson that ReadFields calls, so their JSON form is not spelled
                // out here.
                const auto& st = s.GetSpriteState();
                return Json{{"highlightedSprite", PropertyValueToJson(st.highlightedSprite)},
                            {"pressedSprite", PropertyValueToJson(st.pressedSprite)},
                            {"selectedSprite", PropertyValueToJson(st.selectedSprite)},
                            {"disabledSprite", PropertyValueToJson(st.disabledSprite)}};
            });
}

// Buttons, toggles and sliders.
void RegisterControls() {
    using R = ComponentRegistry;

    // Button has no property of its own; what a prefab can set on it comes from Selectable.
    R::Register<Button>("Button", "Selectable");
    // "isOn" is written through the setter without notification, so that applying a prefab does
    // not pass for a user's click. The slider's "value" and the input field's "text" follow the
    // same rule.
    R::Register<Toggle>("Toggle", "Selectable")
        .Reference<Graphic>("graphic", &Toggle::GetGraphic, &Toggle::SetGraphic)
        .Reference<ToggleGroup>("group", &Toggle::GetGroup, &Toggle::SetGroup)
        .Property<bool>("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    R::Register<ToggleGroup>("ToggleGroup")
        .Property<bool>("allowSwitchOff", &ToggleGroup::GetAllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    // "value" is registered last, after the limits and the whole-number flag that bear on it. Both
    // rects are references to a RectTransform, so any object with one can serve as fill or handle.
    R::Register<Slider>("Slider", "Selectable")
        .Property<float>("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property<float>("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property<bool>("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Enum<Slider::Direction>("direction", &Slider::GetDirection, &Slider::SetDirection,
                                 {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
        .Reference<RectTransform>("fillRect", &Slider::GetFillRect, &Slider::SetFillRect)
        .Reference<RectTransform>("handleRect", &Slider::GetHandleRect, &Slider::SetHandleRect)
        .Property<float>("value", &Slider::GetValue, &Slider::SetValueWithoutNotify);
}

// Scroll rects, input fields and recycled lists.
void RegisterScrolling() {
    using R = ComponentRegistry;

    R::Register<ScrollRect>("ScrollRect")
        .Reference<RectTransform>("content", &ScrollRect::GetContent, &ScrollRect::SetContent)
        .Reference<RectTransform>("viewport", &ScrollRect::GetViewport, &ScrollRect::SetViewport)
        .Property<bool>("horizontal", &ScrollRect::GetHorizontal, &ScrollRect::SetHorizontal)
        .Property<bool>("vertical", &ScrollRect::GetVertical, &ScrollRect::SetVertical)
        .Enum<ScrollRect::MovementType>("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType,
                                        {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}})
        .Property<float>("elasticity", &ScrollRect::GetElasticity, &ScrollRect::SetElasticity)
        .Property<bool>("inertia", &ScrollRect::GetInertia, &ScrollRect::SetInertia)
        .Property<float>("decelerationRate", &ScrollRect::GetDecelerationRate, &ScrollRect::SetDecelerationRate)
        .Property<float>("scrollSensitivity", &ScrollRect::GetScrollSensitivity, &ScrollRect::SetScrollSensitivity);
    // The content type numbers are not consecutive: 1, 5 and 6 have no name here, so a prefab
    // cannot ask for them by name, and a number must not be taken from a name's position in the
    // list. The placeholder may be any Graphic, such as an image, while the text component must be
    // a Text.
    R::Register<InputField>("InputField", "Selectable")
        .Enum<InputField::ContentType>(
            "contentType", &InputField::GetContentType, &InputField::SetContentType,
            {{"Standard", 0}, {"IntegerNumber", 2}, {"DecimalNumber", 3}, {"Alphanumeric", 4}, {"Password", 7}})
        .Enum<InputField::LineType>("lineType", &InputField::GetLineType, &InputField::SetLineType,
                                    {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}})
        .Property<int>("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit)
        .Reference<Text>("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent)
        .Reference<Graphic>("placeholder", &InputField::GetPlaceholder, &InputField::SetPlaceholder)
        .Property<std::string>("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
    // The cell template refers to a whole GameObject, not to one of its components. There is one
    // cell size, one spacing and one pair of paddings for either axis, so switching "axis" reuses
    // the same numbers.
    R::Register<RecycledListView>("RecycledListView")
        .Reference<GameObject>("cellTemplate", &RecycledListView::GetCellTemplate, &RecycledListView::SetCellTemplate)
        .Property<float>("cellSize", &RecycledListView::GetCellSize, &RecycledListView::SetCellSize)
        .Property<float>("spacing", &RecycledListView::GetSpacing, &RecycledListView::SetSpacing)
        .Property<float>("paddingStart", &RecycledListView::GetPaddingStart, &RecycledListView::SetPaddingStart)
        .Property<float>("paddingEnd", &RecycledListView::GetPaddingEnd, &RecycledListView::SetPaddingEnd)
        .Enum<RecycledListView::Axis>("axis", &RecycledListView::GetAxis, &RecycledListView::SetAxis,
                                      {{"Vertical", 0}, {"Horizontal", 1}});
}

} // namespace

// Graphics, images, text, masks and the selectables.
void RegisterWidgetComponents() {
    // The order keeps every base registered before the types that name it: Graphic before Text and
    // the meshes, Selectable before the controls and InputField. A new group belongs after the
    // group that registers its base.
    RegisterGraphics();
    RegisterText();
    RegisterMeshesAndMasks();
    RegisterSelectable();
    RegisterControls();
    RegisterScrolling();
}

} // namespace orvel::platform::ui::builtin
