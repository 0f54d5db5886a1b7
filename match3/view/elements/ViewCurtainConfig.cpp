/*
 * Sizes one authored cloth to any pattern and counts down the chips it pulls in. Awake measures
 * what the asset adds around its cells, and SetGrade uses those measures with the pattern's width
 * and height, so Awake has to come first. A collect action starts a flight towards the counter,
 * and OnTick lowers the number when that chip lands. The width and height kept by SetGrade are
 * used again in OnStateExit to spread the destroy effects over the cells.
 */
#include "match3/view/elements/ViewCurtainConfig.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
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
#include <nlohmann/json.hpp>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::Vector2;
using platform::ui::Vector3;

namespace {

// Keys count from 1 and slots from 0, so Color1 fills m_TextBGColors[0]. A missing key gives white
// and [1, 0.4, 0.4] gets alpha 1, but a key that is present with a wrong shape stops the read with
// an error.
bool ReadColorSkin(const Json& json, ViewCurtainConfig& config, PropertyContext& context) {
    if (!json.is_object()) {
        context.Error("m_TextBG is {\"Renderer\": path, \"Color1\": [r, g, b, a], ... \"Color5\": [...]}");
        return false;
    }
    config.m_TextBGPath = json.value("Renderer", std::string());
    for (size_t i = 0; i < config.m_TextBGColors.size(); ++i) {
        const Json* color = nullptr;
        if (auto it = json.find(fmt::format("Color{}", i + 1)); it != json.end()) {
            color = &*it;
        }
        platform::ui::Color value = platform::ui::Color::White();
        if (color != nullptr && color->is_array() && color->size() >= 3) {
            value = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                     color->size() >= 4 ? (*color)[3].get<float>() : 1.0f};
        } else if (color != nullptr) {
            context.Error(fmt::format("m_TextBG Color{}: expected [r, g, b] or [r, g, b, a]", i + 1));
            return false;
        }
        config.m_TextBGColors[i] = value;
    }
    return true;
}

} // namespace

void RegisterViewCurtainConfigType() {
    platform::ui::ComponentRegistry::Register<ViewCurtainConfig>("ViewCurtainConfig", "ViewAnimatorConfig")
        .Field("m_Offset", &ViewCurtainConfig::m_OffsetPath)
        .Field("m_Sprite", &ViewCurtainConfig::m_SpritePath)
        .Field("m_Text", &ViewCurtainConfig::m_TextPath)
        .Custom("m_TextBG",
                [](ViewCurtainConfig& c, const Json& j, PropertyContext& ctx) { return ReadColorSkin(j, c, ctx); })
        .Copy([](const ViewCurtainConfig& from, ViewCurtainConfig& to) {
            // The skin is read by a custom reader, so its path and colours are copied by hand.
            to.m_TextBGPath = from.m_TextBGPath;
            to.m_TextBGColors = from.m_TextBGColors;
        })
        .Field("m_Rope", &ViewCurtainConfig::m_RopePath)
        .Field("m_Tag", &ViewCurtainConfig::m_TagPath)
        .Field("m_CollectAnimation", &ViewCurtainConfig::m_CollectAnimation)
        .Field("m_DestroyEffect", &ViewCurtainConfig::m_DestroyEffect);
}

void ViewCurtainConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    // An empty path means the part is left out on purpose: it gives null without a lookup, and the
    // methods below test each part before using it.
    const auto transformAt = [this](const std::string& path, std::string_view field) -> platform::ui::Transform* {
        return path.empty() ? nullptr : Resolve<platform::ui::Transform>(path, field);
    };
    m_Offset = transformAt(m_OffsetPath, "m_Offset");
    m_Tag = transformAt(m_TagPath, "m_Tag");
    m_Sprite = m_SpritePath.empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(m_SpritePath, "m_Sprite");
    m_Rope = m_RopePath.empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(m_RopePath, "m_Rope");
    m_Text = m_TextPath.empty() ? nullptr : Resolve<platform::ui::WorldText>(m_TextPath, "m_Text");
    m_TextBG.Renderer =
        m_TextBGPath.empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(m_TextBGPath, "m_TextBG");
    m_TextBG.Colors = m_TextBGColors;
}

void ViewCurtainConfig::Awake() {
    ViewAnimatorConfig::Awake();
    // The asset is drawn for a 4 x 4 curtain: what it adds around the cells, and the rope above its middle.
    if (m_Sprite != nullptr) {
        // This must be the authored size, read before SetGrade overwrites it. A sprite 5.0 wide
        // leaves 0.36 (5.0 - 4.64) as the border that stays the same at any curtain width.
        const Vector2 size = m_Sprite->GetSize();
        m_DiffSize = {size.x - AssetSize, size.y - AssetSize};
    }
    if (m_Rope != nullptr) {
        const auto* rope = platform::ui::Transform::Of(m_Rope->GetGameObject());
        m_RopeDiffY = AssetSize * 0.5f - (rope != nullptr ? rope->GetLocalPosition().y : 0.0f);
    }
}

void ViewCurtainConfig::SetAlpha(float alpha) {
    // The animator is stopped first, so that a running state cannot write over the alpha set here.
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(false);
    }
    ViewAnimatorConfig::SetAlpha(alpha);
    if (m_Text != nullptr) {
        platform::ui::Color color = m_Text->GetColor();
        color.a = alpha;
        m_Text->SetColor(color);
    }
}

void ViewCurtainConfig::UpdateText() {
    if (m_Text != nullptr) {
        m_Text->SetText(fmt::format("{0}", m_NeedCollectCount));
    }
}

void ViewCurtainConfig::SetGrade(EColor, uint32_t patternId, int32_t grade) {
    // A curtain that is already gone keeps its last size and count.
    if (grade < 0) {
        return;
    }
    IPatternProvider* patterns = PatternProvider();
    if (const PBBirthPattern* pattern =
            patterns != nullptr ? patterns->Get(config::EChipType_Curtain, patternId) : nullptr) {
        m_Width = static_cast<int32_t>(pattern->width());
        m_Height = static_cast<int32_t>(pattern->height());
        // Cells are 1.16 apart and the origin is the middle of the first one, so the centre lies
        // half a step per extra cell away: a 3 x 2 curtain gives (1.16, 0.58), and a single cell
        // gives (0, 0).
        const Vector3 centre{static_cast<float>(m_Width - 1) * 0.58f, static_cast<float>(m_Height - 1) * 0.58f, 0.0f};
        if (m_Offset != nullptr) {
            m_Offset->SetLocalPosition(centre);
        }
        // Destroy effects burst at the curtain's centre.
        for (ViewAnimatorGrade& entry : m_Grades) {
            entry.DestroyEffectOffset = {centre.x, centre.y};
        }
        m_NeedCollectCount = pattern->link();
        UpdateText();
        // The border is added once, not per cell. With a border of 0.36, two cells give 2.32 +
        // 0.36 = 2.68, and four give the authored 5.0 back.
        const Vector2 cloth{m_DiffSize.x + static_cast<float>(m_Width) * 1.16f,
                            m_DiffSize.y + static_cast<float>(m_Height) * 1.16f};
        if (m_Sprite != nullptr) {
            m_Sprite->SetSize(cloth);
        }
        const Match3ViewConfig* tuning = Config();
        // The first chip in the pattern sets the counter's colour; a pattern without chips leaves
        // the backing as it was.
        if (pattern->chips_size() > 0 && tuning != nullptr) {
            m_TextBG.Apply(tuning->GetChipColor(pattern->chips(0).chip_id()));
        }
        if (m_Rope != nullptr) {
            const Vector2 rope{m_Rope->GetSize().x, m_RopeDiffY + cloth.y * 0.5f};
            m_Rope->SetSize(rope);
            if (auto* transform = platform::ui::Transform::Of(m_Rope->GetGameObject())) {
                Vector3 at = transform->GetLocalPosition();
                at.y = rope.y;
                transform->SetLocalPosition(at);
            }
            if (m_Tag != nullptr) {
                Vector3 at = m_Tag->GetLocalPosition();
                at.y = -rope.y;
                m_Tag->SetLocalPosition(at);
            }
        }
    }
    // Done even when no pattern was found, so the view rests with its animator off either way.
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(false);
    }
}

platform::ui::Vector3 ViewCurtainConfig::CounterPosition() const {
    // Without a backing renderer the chips fly to the curtain's own origin instead.
    const platform::GameObject* target =
        m_TextBG.Renderer != nullptr ? m_TextBG.Renderer->GetGameObject() : GetGameObject();
    const auto* transform = platform::ui::Transform::Of(target);
    return transform != nullptr ? transform->GetPosition() : Vector3();
}

void ViewCurtainConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::Curtain_CollectChip) {
        return;
    }
    // A null parameter or one of another type fails the cast and starts no flight.
    if (const auto* param = dynamic_cast<const CollectChipParam*>(chipActionParam)) {
        OnCollectChip(*param);
    }
}

void ViewCurtainConfig::OnCollectChip(const CollectChipParam& param) {
    const Match3ViewConfig* tuning = Config();
    // The curtain is passed twice: first as the view that pulls the chip, last as the ITick to
    // call on landing. Without a tuning config the curve is null.
    FlyChipIn(*this, param, CounterPosition(), tuning != nullptr ? &tuning->CurtainFlyCurve : nullptr, *this);
}

void ViewCurtainConfig::OnTick() {
    // The number follows landings, not collect actions: with 10 to go and three chips in the air
    // it still shows 10, then 9 when the first arrives. It changes even if the owner is gone,
    // while the animation and sound below need the owner.
    m_NeedCollectCount -= 1;
    UpdateText();
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    if (chip == nullptr) {
        return;
    }
    // Playing the collect state during a destroy state would cut the destruction short, so a late
    // chip only changes the number and sounds.
    if (chip->Grade >= 0 && !IsCurrentDestroyState()) {
        Play(m_CollectAnimation);
    }
    if (ISoundSystem* sound = chip->SoundSystem()) {
        sound->PlaySound("SE_Obstacle_Curtain_Collect");
    }
}

void ViewCurtainConfig::OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) {
    // Read before the base gives the owner back (which may park this view).
    const bool burst = IsDestroyState(stateInfo) && !m_DestroyEffect.empty() && m_EffectSpawner != nullptr;
    const auto* transform = platform::ui::Transform::Of(GetGameObject());
    const Vector3 origin = transform != nullptr ? transform->GetPosition() : Vector3();
    ViewAnimatorConfig::OnStateExit(stateInfo, layerIndex);
    if (!burst) {
        return;
    }
    // A 2 x 3 curtain spawns six effects, at x offsets 0 and 1.16 and y offsets 0, 1.16 and 2.32
    // from the origin saved above.
    for (int32_t col = 0; col < m_Width; ++col) {
        for (int32_t row = 0; row < m_Height; ++row) {
            m_EffectSpawner->Spawn(
                m_DestroyEffect,
                {origin.x + static_cast<float>(col) * 1.16f, origin.y + static_cast<float>(row) * 1.16f, origin.z},
                config::EColor_None, -1);
        }
    }
}

} // namespace orvel::match3::view
