/*
 * Shows a drill that points one of four ways and counts down the chips it pulls in. SetGrade reads
 * the direction from the birth pattern, and that direction then decides which arm is on, which
 * body is drawn and which of the four texts GetText hands out. The number, the flight target and
 * the landing effect all go through GetText, so they stay on the visible arm. Collect actions
 * start flights, and OnTick runs when a chip lands.
 */
#include "match3/view/elements/ViewDrillConfig.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/elements/ChipPullFlight.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/ViewChip.h"
#include "platform/core/GameObject.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>

namespace orvel::match3::view {

void RegisterViewDrillConfigType() {
    platform::ui::ComponentRegistry::Register<ViewDrillConfig>("ViewDrillConfig", "ViewAnimatorConfig")
        .Field("m_Left", &ViewDrillConfig::m_LeftPath)
        .Field("m_Right", &ViewDrillConfig::m_RightPath)
        .Field("m_Top", &ViewDrillConfig::m_TopPath)
        .Field("m_Bottom", &ViewDrillConfig::m_BottomPath)
        .Field("m_LeftText", &ViewDrillConfig::m_LeftTextPath)
        .Field("m_RightText", &ViewDrillConfig::m_RightTextPath)
        .Field("m_TopText", &ViewDrillConfig::m_TopTextPath)
        .Field("m_BottomText", &ViewDrillConfig::m_BottomTextPath)
        .Field("m_CollectChipEffect", &ViewDrillConfig::m_CollectChipEffect)
        .Field("m_Body", &ViewDrillConfig::m_BodyPath)
        .Field("m_SideBody", &ViewDrillConfig::m_SideBodyPath);
}

void ViewDrillConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    // Arms and bodies are only switched on and off or moved, so the game object is kept; it is
    // reached through its Transform, and an empty path gives null.
    const auto arm = [this](const std::string& path, std::string_view field) -> platform::GameObject* {
        auto* transform = path.empty() ? nullptr : Resolve<platform::ui::Transform>(path, field);
        return transform != nullptr ? transform->GetGameObject() : nullptr;
    };
    const auto text = [this](const std::string& path, std::string_view field) -> platform::ui::WorldText* {
        return path.empty() ? nullptr : Resolve<platform::ui::WorldText>(path, field);
    };
    m_Body = arm(m_BodyPath, "m_Body");
    m_SideBody = arm(m_SideBodyPath, "m_SideBody");
    m_Left = arm(m_LeftPath, "m_Left");
    m_Right = arm(m_RightPath, "m_Right");
    m_Top = arm(m_TopPath, "m_Top");
    m_Bottom = arm(m_BottomPath, "m_Bottom");
    m_LeftText = text(m_LeftTextPath, "m_LeftText");
    m_RightText = text(m_RightTextPath, "m_RightText");
    m_TopText = text(m_TopTextPath, "m_TopText");
    m_BottomText = text(m_BottomTextPath, "m_BottomText");
}

void ViewDrillConfig::Awake() {
    ViewAnimatorConfig::Awake();
    // The arms stand half a cell out: sideways ones to the right, upright ones above.
    const auto place = [](platform::GameObject* arm, platform::ui::Vector3 at) {
        if (auto* transform = platform::ui::Transform::Of(arm)) {
            transform->SetLocalPosition(at);
        }
    };
    // Left and right share one spot, as do top and bottom; SetGrade shows at most one arm, so they
    // do not overlap.
    place(m_Right, {0.58f, 0.0f, 0.0f});
    place(m_Left, {0.58f, 0.0f, 0.0f});
    place(m_Bottom, {0.0f, 0.58f, 0.0f});
    place(m_Top, {0.0f, 0.58f, 0.0f});
}

// OnTick reads the owner kept here for its grade check and its sound.
void ViewDrillConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
}

void ViewDrillConfig::SetGrade(EColor, uint32_t patternId, int32_t grade) {
    IPatternProvider* patterns = PatternProvider();
    const PBBirthPattern* pattern = patterns != nullptr ? patterns->Get(config::EChipType_Drill, patternId) : nullptr;
    // Without a pattern nothing changes: direction, arms and count stay as they were.
    if (pattern == nullptr) {
        return;
    }
    const Match3ViewConfig* tuning = Config();
    if (pattern->chips_size() > 0) {
        // The colour comes from the pattern's first chip, not from the caller, and the base gets
        // pattern id 0. A pattern without chips skips the base call altogether.
        ViewAnimatorConfig::SetGrade(
            tuning != nullptr ? tuning->GetChipColor(pattern->chips(0).chip_id()) : config::EColor_None, 0, grade);
    }
    // For a drill the pattern's width field holds the direction, not a size. The value is cast
    // without a range check; one that matches no direction turns all the arms off.
    m_Direction = static_cast<EDirection>(pattern->width());
    const std::pair<platform::GameObject*, EDirection> arms[] = {{m_Top, EDirection::Up},
                                                                 {m_Right, EDirection::Right},
                                                                 {m_Bottom, EDirection::Down},
                                                                 {m_Left, EDirection::Left}};
    for (const auto& [arm, direction] : arms) {
        if (arm != nullptr) {
            arm->SetActive(direction == m_Direction);
        }
    }
    // A drill pointing left or right lies on two cells side by side: its body is drawn lying down.
    const bool sideways = IsHorizontal(m_Direction);
    if (m_Body != nullptr) {
        // The upright body goes away only when there is a lying one to replace it, so a sideways
        // drill without m_SideBody still shows a body.
        m_Body->SetActive(!sideways || m_SideBody == nullptr);
    }
    if (m_SideBody != nullptr) {
        m_SideBody->SetActive(sideways);
        // The lying body's bit mount faces its bit: drawn at its right end, mirrored for a left drill.
        if (auto* body = m_SideBody->GetComponent<platform::ui::SpriteRenderer>()) {
            body->SetFlipX(m_Direction == EDirection::Left);
        }
    }
    // This has to follow the direction above, because UpdateText writes to the text of the current
    // arm.
    m_NeedCollectCount = pattern->link();
    UpdateText();
}

platform::ui::WorldText* ViewDrillConfig::GetText() const {
    switch (m_Direction) {
    case EDirection::Up:
        return m_TopText;
    case EDirection::Right:
        return m_RightText;
    case EDirection::Down:
        return m_BottomText;
    // Takes Left and any value outside the four directions. The text returned may be null, so
    // callers test it.
    default:
        return m_LeftText;
    }
}

void ViewDrillConfig::UpdateText() {
    if (platform::ui::WorldText* text = GetText()) {
        text->SetText(fmt::format("{0}", m_NeedCollectCount));
    }
}

void ViewDrillConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    // Losing grade 0 is the last loss, and the layer is set before the base call so that it is in
    // place for whatever the base starts.
    if (prevGrade == 0) {
        SetMatchEffectLayer();
    }
    ViewAnimatorConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
}

void ViewDrillConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::Drill_CollectChip) {
        return;
    }
    if (const auto* param = dynamic_cast<const CollectChipParam*>(chipActionParam)) {
        OnCollectChip(*param);
    }
}

void ViewDrillConfig::OnCollectChip(const CollectChipParam& param) {
    const platform::ui::WorldText* text = GetText();
    // Chips fly to the number on the visible arm, or to the drill itself when that arm has no
    // text.
    const auto* transform = platform::ui::Transform::Of(text != nullptr ? text->GetGameObject() : GetGameObject());
    const Match3ViewConfig* tuning = Config();
    // The drill's chips fly on the curtain's curve.
    FlyChipIn(*this, param, transform != nullptr ? transform->GetPosition() : platform::ui::Vector3(),
              tuning != nullptr ? &tuning->CurtainFlyCurve : nullptr, *this);
}

void ViewDrillConfig::OnTick() {
    // Lowered on landing, so chips still in the air are not yet taken off the number.
    m_NeedCollectCount -= 1;
    UpdateText();
    // This comes before the owner and grade checks, so a chip landing on a drill that is being
    // destroyed still shows its effect. Unlike the flight, it has no fallback position: an arm
    // without a text gets no effect.
    if (!m_CollectChipEffect.empty() && m_EffectSpawner != nullptr) {
        const platform::ui::WorldText* text = GetText();
        if (const auto* transform = platform::ui::Transform::Of(text != nullptr ? text->GetGameObject() : nullptr)) {
            m_EffectSpawner->Spawn(m_CollectChipEffect, transform->GetPosition(), config::EColor_None, -1);
        }
    }
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    // A late landing must not start the click reaction over a destroy state. The return also skips
    // the sound, whereas the curtain still plays it in that case.
    if (chip == nullptr || chip->Grade < 0 || IsCurrentDestroyState()) {
        return;
    }
    OnClick(config::EColor_None, 0);
    if (ISoundSystem* sound = chip->SoundSystem()) {
        sound->PlaySound("SE_Obstacle_Curtain_Collect");
    }
}

} // namespace orvel::match3::view
