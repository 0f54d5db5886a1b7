/*
 * Restyles a text, an image or a set of objects when the level mode changes. Each component
 * registers with UILevelModeController, which calls UpdateLevelMode at once and again on later
 * changes; ForMode then picks the field for that mode. Registration has to be undone in the
 * matching OnDestroy or OnDisable, because the controller keeps raw pointers.
 */
#include "ui/level/modes/UILevelModeStyles.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::ui::level {

namespace {

using platform::ui::Color;
using platform::ui::ComponentRegistry;

// The field of a mode (Normal 0 .. Infinity 4), or null outside them.
template <class C, class V>
const V* ForMode(const C& c, int levelMode, V C::*normal, V C::*hard, V C::*superHard, V C::*bonus, V C::*infinity) {
    // Returning a pointer lets each caller choose its own fallback for a mode outside 0 to 4.
    switch (levelMode) {
    case 0:
        return &(c.*normal);
    case 1:
        return &(c.*hard);
    case 2:
        return &(c.*superHard);
    case 3:
        return &(c.*bonus);
    case 4:
        return &(c.*infinity);
    default:
        return nullptr;
    }
}

} // namespace

// --- colour ---

Color UILevelModeColor::ColorFor(const UILevelModeColor& s, int levelMode) {
    const Color* color =
        ForMode(s, levelMode, &UILevelModeColor::m_Normal, &UILevelModeColor::m_Hard, &UILevelModeColor::m_SuperHard,
                &UILevelModeColor::m_Bonus, &UILevelModeColor::m_Infinity);
    return color != nullptr ? *color : Color::White();
}

void UILevelModeColor::Awake() {
    // Must come before Register, which calls UpdateLevelMode immediately; with m_Text still unset,
    // that first colour would be lost.
    m_Text = GetComponent<platform::ui::Text>();
    UILevelModeController::Instance().Register(this);
}

void UILevelModeColor::OnDestroy() {
    UILevelModeController::Instance().UnRegister(this);
}

void UILevelModeColor::UpdateLevelMode(int levelMode) {
    if (platform::ui::Text* text = m_Text.Get()) {
        text->SetColor(ColorFor(*this, levelMode));
    }
}

// --- image ---

void UILevelModeImage::Awake() {
    m_Image = GetComponent<platform::ui::Image>();
}

void UILevelModeImage::OnEnable() {
    UILevelModeController::Instance().Register(this);
}

void UILevelModeImage::OnDisable() {
    UILevelModeController::Instance().UnRegister(this);
}

void UILevelModeImage::UpdateLevelMode(int levelMode) {
    // The last mode survives a disable, so enabling the image again in the same mode leaves its
    // sprite alone, while a mode that changed in between is applied by Register.
    if (levelMode == m_LastLevelMode) {
        return;
    }
    m_LastLevelMode = levelMode;
    const platform::ui::SpritePtr* sprite =
        ForMode(*this, levelMode, &UILevelModeImage::m_Normal, &UILevelModeImage::m_Hard,
                &UILevelModeImage::m_SuperHard, &UILevelModeImage::m_Bonus, &UILevelModeImage::m_Infinity);
    if (platform::ui::Image* image = m_Image.Get()) {
        image->SetSprite(sprite != nullptr ? *sprite : nullptr);
    }
}

// --- object ---

void UILevelModeObject::Awake() {
    UILevelModeController::Instance().Register(this);
}

void UILevelModeObject::OnDestroy() {
    UILevelModeController::Instance().UnRegister(this);
}

platform::GameObject* UILevelModeObject::GetObject(int levelMode) const {
    const platform::ObjectRef<platform::GameObject>* object =
        ForMode(*this, levelMode, &UILevelModeObject::m_Normal, &UILevelModeObject::m_Hard,
                &UILevelModeObject::m_SuperHard, &UILevelModeObject::m_Diamond, &UILevelModeObject::m_Infinity);
    // The Normal object stands in only for a mode outside 0 to 4. A known mode whose field is
    // unset does not fall back to it.
    return object != nullptr ? object->Get() : m_Normal.Get();
}

void UILevelModeObject::UpdateLevelMode(int levelMode) {
    if (levelMode == m_LastLevelMode) {
        return;
    }
    // Off comes before on because two modes may share one object: going from 1 to 2 with the same
    // object in both fields must end with it active. On the first call the last mode is -1, so the
    // Normal object is the one switched off. Objects of other modes are not touched and keep the
    // state they started with.
    if (platform::GameObject* last = GetObject(m_LastLevelMode)) {
        last->SetActive(false);
    }
    m_LastLevelMode = levelMode;
    if (platform::GameObject* next = GetObject(levelMode)) {
        next->SetActive(true);
    }
}

// The strings here and in the two functions below are the keys the asset uses, so renaming one
// detaches the values already saved under it.
void UILevelModeColor::RegisterType() {
    ComponentRegistry::Register<UILevelModeColor>("UILevelModeColor")
        .Field("m_Normal", &UILevelModeColor::m_Normal)
        .Field("m_Hard", &UILevelModeColor::m_Hard)
        .Field("m_SuperHard", &UILevelModeColor::m_SuperHard)
        .Field("m_Bonus", &UILevelModeColor::m_Bonus)
        .Field("m_Infinity", &UILevelModeColor::m_Infinity);
}

void UILevelModeImage::RegisterType() {
    ComponentRegistry::Register<UILevelModeImage>("UILevelModeImage")
        .Field("m_Normal", &UILevelModeImage::m_Normal)
        .Field("m_Hard", &UILevelModeImage::m_Hard)
        .Field("m_SuperHard", &UILevelModeImage::m_SuperHard)
        .Field("m_Bonus", &UILevelModeImage::m_Bonus)
        .Field("m_Infinity", &UILevelModeImage::m_Infinity);
}

// Mode 3 is stored under m_Diamond here, not m_Bonus as in the other two components.
void UILevelModeObject::RegisterType() {
    ComponentRegistry::Register<UILevelModeObject>("UILevelModeObject")
        .Field("m_Normal", &UILevelModeObject::m_Normal)
        .Field("m_Hard", &UILevelModeObject::m_Hard)
        .Field("m_SuperHard", &UILevelModeObject::m_SuperHard)
        .Field("m_Diamond", &UILevelModeObject::m_Diamond)
        .Field("m_Infinity", &UILevelModeObject::m_Infinity);
}

} // namespace orvel::ui::level
