/*
 * Draws a case whose slots each have a bottle view of their own, and keeps slot, bottle and colour
 * in step. SetGrade fills m_Colors from the birth pattern and dresses the bottles; a later grade
 * change is turned back into a single bit that picks the slot. OnMinusGrade and OnCollect each
 * work that bit out from the same two grades, so neither relies on the other. The fire effect's
 * handle lives across calls: filled when the grade reaches 0, given back at -1 or on Recycle.
 */
#include "match3/view/elements/ViewColoredCaseConfig.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/elements/ViewSpineConfig.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;

void RegisterViewColoredCaseConfigType() {
    platform::ui::ComponentRegistry::Register<ViewColoredCaseConfig>("ViewColoredCaseConfig", "ViewAnimatorConfig")
        .Custom("m_ViewBottles", [](ViewColoredCaseConfig& c, const Json& j,
                                    PropertyContext& ctx) { return ReadTextList(j, c.m_ViewBottlePaths, ctx); })
        .Copy([](const ViewColoredCaseConfig& from, ViewColoredCaseConfig& to) {
            // The list comes in through a custom reader, so it is copied by hand; the resolved
            // pointers are left out because ResolveReferences fills them from these paths.
            to.m_ViewBottlePaths = from.m_ViewBottlePaths;
        })
        .Field("m_BottleAsset", &ViewColoredCaseConfig::m_BottleAsset)
        .Field("m_DestroyEffect", &ViewColoredCaseConfig::m_DestroyEffect)
        .Field("m_FireAnimation", &ViewColoredCaseConfig::m_FireAnimation)
        .Field("m_FireEffect", &ViewColoredCaseConfig::m_FireEffect);
}

// With three bottles in place (7), taking the middle one leaves 5 and gives 2, the bit of slot 1.
// The clamp makes the last step, 0 to -1, give 0, which matches no slot; without it the result
// would be 1 and slot 0 would be taken again.
int32_t ViewColoredCaseConfig::TakenBottle(int32_t prevGrade, int32_t currGrade) {
    return prevGrade - std::max(currGrade, 0);
}

std::string_view ViewColoredCaseConfig::SoundOf(int32_t currGrade) {
    if (currGrade == 0) {
        return "SE_Obstacle_Clock";
    }
    return currGrade == -1 ? "SE_Obstacle_Boom" : "SE_Obstacle_FlowerOpen";
}

void ViewColoredCaseConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    // Clearing first keeps a second resolve from listing the bottles twice; a path that does not
    // resolve is skipped, so the list holds no null pointers.
    m_ViewBottles.clear();
    for (const std::string& path : m_ViewBottlePaths) {
        if (auto* bottle = Resolve<ViewConfig>(path, "m_ViewBottles")) {
            m_ViewBottles.push_back(bottle);
        }
    }
}

// The spawners must already be set on the case, since the bottles get whatever it holds at this
// moment.
void ViewColoredCaseConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
    for (ViewConfig* bottle : m_ViewBottles) {
        bottle->m_ViewSpawner = m_ViewSpawner;
        bottle->m_EffectSpawner = m_EffectSpawner;
    }
}

ViewConfig* ViewColoredCaseConfig::GetViewBottleByIndex(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(m_ViewBottles.size()) ? m_ViewBottles[static_cast<size_t>(index)]
                                                                            : nullptr;
}

ViewConfig* ViewColoredCaseConfig::GetViewBottleByPosition(int32_t position) const {
    // Stopping at 31 keeps 1 << i a positive int. Position 4 finds slot 2, while 0 or a value with
    // two bits set, such as 6, finds none.
    for (size_t i = 0; i < m_ViewBottles.size() && i < 31; ++i) {
        if (position == (1 << i)) {
            return m_ViewBottles[i];
        }
    }
    return nullptr;
}

EColor ViewColoredCaseConfig::GetViewBottleColorByPosition(int32_t position) const {
    for (size_t i = 0; i < m_Colors.size() && i < 31; ++i) {
        if (position == (1 << i)) {
            return m_Colors[i];
        }
    }
    return config::EColor_None;
}

void ViewColoredCaseConfig::SetGrade(EColor, uint32_t patternId, int32_t) {
    m_Colors.clear();
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    IPatternProvider* patterns = PatternProvider();
    const PBBirthPattern* pattern =
        chip != nullptr && patterns != nullptr ? patterns->Get(chip->ChipType, patternId) : nullptr;
    const Match3ViewConfig* tuning = Config();
    if (pattern != nullptr) {
        for (int i = 0; i < pattern->chips_size(); ++i) {
            ViewConfig* bottle = GetViewBottleByIndex(i);
            if (bottle == nullptr) {
                continue;
            }
            const EColor color =
                tuning != nullptr ? tuning->GetChipColor(pattern->chips(i).chip_id()) : config::EColor_None;
            // EColor_None is stored too, so m_Colors[i] still belongs to m_ViewBottles[i] after a
            // slot without a colour.
            m_Colors.push_back(color);
            if (color != config::EColor_None) {
                bottle->GetGameObject()->SetActive(true);
                bottle->SetGrade(color, patternId, 0);
            } else {
                bottle->GetGameObject()->SetActive(false);
            }
        }
    }
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(false);
    }
}

// A null part means the case itself, so a lookup that found no bottle still gives a position.
platform::ui::Vector3 ViewColoredCaseConfig::WorldPosition(const ViewConfig* part) const {
    const platform::ui::Transform* transform =
        platform::ui::Transform::Of(part != nullptr ? part->GetGameObject() : GetGameObject());
    return transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
}

void ViewColoredCaseConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    const int32_t taken = TakenBottle(prevGrade, currGrade);
    // The step from 0 to -1 matches no slot, so it skips the hit effect and the click reaction.
    if (ViewConfig* bottle = GetViewBottleByPosition(taken)) {
        const EColor bottleColor = GetViewBottleColorByPosition(taken);
        if (dynamic_cast<ViewSpineConfig*>(bottle) != nullptr) {
            bottle->OnMinusGrade(bottleColor, 0, 0, -1); // its own destroy animation
        } else {
            bottle->GetGameObject()->SetActive(false);
        }
        if (!m_DestroyEffect.empty() && m_EffectSpawner != nullptr) {
            m_EffectSpawner->Spawn(m_DestroyEffect, WorldPosition(bottle), bottleColor, -1);
        }
        OnClick(color, 0);
    }
    if (currGrade == 0) {
        if (!m_FireAnimation.empty()) {
            Play(m_FireAnimation);
        }
        // The handle check keeps a second call with grade 0 from lighting another fire over the
        // one still burning.
        if (!m_FireEffect.empty() && m_EffectSpawner != nullptr && !m_FireEffectHandle.IsVaild()) {
            m_EffectSpawner->Spawn(m_FireEffect, WorldPosition(nullptr), m_FireEffectHandle);
        }
    } else if (currGrade == -1) {
        // The base sees a plain loss from 0 to -1, whatever mask the case had before.
        ViewAnimatorConfig::OnMinusGrade(config::EColor_None, patternId, 0, -1);
        m_FireEffectHandle.Recycle();
        m_FireEffectHandle = EffectHandle();
    }
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    ViewController* controller = GetViewController();
    // The sound belongs to EChipType_ColoredCase8 alone; other chip types drawn by this view
    // change grade without it.
    if (chip != nullptr && chip->ChipType == config::EChipType_ColoredCase8 && controller != nullptr &&
        controller->SoundSystem() != nullptr) {
        controller->SoundSystem()->PlaySound(SoundOf(currGrade));
    }
}

void ViewColoredCaseConfig::OnClick(EColor color, int32_t) {
    ViewAnimatorConfig::OnClick(color, 0);
}

void ViewColoredCaseConfig::OnCollect(EColor, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                                      IFlyGoalAction* flyAction) {
    const int32_t taken = TakenBottle(prevGrade, currGrade);
    CollectGoal(m_BottleAsset, GetViewBottleColorByPosition(taken), WorldPosition(GetViewBottleByPosition(taken)),
                flyParam, flyAction);
}

void ViewColoredCaseConfig::Recycle() {
    ViewAnimatorConfig::Recycle();
    // A parked case must not go on burning, and the fresh handle keeps no tie to the old effect.
    m_FireEffectHandle.Recycle();
    m_FireEffectHandle = EffectHandle();
}

} // namespace orvel::match3::view
