/*
 * Drives an animator from a view's grade, click, collect, spawn and fall events. SetGrade jumps to
 * the end pose of a state named after the grade and lets the animator rest, while OnMinusGrade,
 * OnAddGrade and OnClick look up an authored entry and play the state it names. The behaviours
 * attached to animator states report back to OnStateEnter and OnStateExit, which start the goal
 * flight and keep the view alive during a destroy animation. That is done with a reference taken
 * at or before entry and dropped at exit; m_HasAddReference records that it was taken early. Init
 * reads m_Animator, so the references must be resolved before it runs.
 */
#include "match3/view/views/ViewAnimatorConfig.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

using platform::ui::AnimatorStateInfo;
using platform::ui::Json;
using platform::ui::PropertyContext;

namespace {

// Reports animator state changes of the state it is attached to to the animator's ViewAnimatorConfig.
class ViewStateMachineBehaviour final : public platform::ui::StateMachineBehaviour {
public:
    // The configuration has to sit on the same object as the animator; if there is none, the event
    // is dropped.
    void OnStateEnter(platform::ui::Animator& animator, const AnimatorStateInfo& state, int layer) override {
        if (auto* config = animator.GetGameObject()->GetComponent<ViewAnimatorConfig>()) {
            config->OnStateEnter(state, layer);
        }
    }
    void OnStateExit(platform::ui::Animator& animator, const AnimatorStateInfo& state, int layer) override {
        if (auto* config = animator.GetGameObject()->GetComponent<ViewAnimatorConfig>()) {
            config->OnStateExit(state, layer);
        }
    }
};

// Holds the pose of the moment: the animator stops running on the state's first update.
class ViewDisableStateMachineBehaviour final : public platform::ui::StateMachineBehaviour {
public:
    // The hold lasts until Play or SetGrade finds a state to show, as both enable the animator
    // again.
    void OnStateUpdate(platform::ui::Animator& animator, const AnimatorStateInfo&, int) override {
        animator.SetEnabled(false);
    }
};

// Missing keys fall back to grade 0 and empty names, and an empty name means that the event plays
// nothing or spawns nothing.
bool ReadGrades(const Json& json, std::vector<ViewAnimatorGrade>& grades, PropertyContext& context) {
    return ReadGradeList(json, grades, context, [](const Json& item) {
        ViewAnimatorGrade grade;
        grade.Grade = item.value("Grade", 0);
        if (const auto color = item.find("Color"); color != item.end()) {
            grade.Color = ReadColor(*color);
        }
        grade.DestroyState = item.value("DestroyState", std::string());
        grade.ClickState = item.value("ClickState", std::string());
        grade.UpdateAddState = item.value("UpdateAddState", std::string());
        // Assigns only the effects part of the entry; the grade, colour and state names read above
        // are kept.
        static_cast<GradeEffects&>(grade) = ReadGradeEffects(item);
        return grade;
    });
}

// Stores paths and sprite addresses only; ResolveReferences turns them into renderers and sprites.
// An entry without "Renderer" means the object itself. The old list is cleared first, so a bad
// entry leaves just those read before it.
bool ReadSkins(const Json& json, std::vector<std::pair<std::string, std::array<std::string, 5>>>& skins,
               PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("m_Skins is a list of {\"Renderer\", \"Color1Sprite\", ...}");
        return false;
    }
    skins.clear();
    for (const Json& item : json) {
        if (!item.is_object()) {
            context.Error("a skin is an object");
            return false;
        }
        std::pair<std::string, std::array<std::string, 5>> skin;
        skin.first = item.value("Renderer", std::string("."));
        // Keys count from 1 and slots from 0: "Color1Sprite" fills slot 0 and "Color5Sprite" slot
        // 4.
        for (int i = 0; i < 5; ++i) {
            skin.second[i] = item.value(fmt::format("Color{}Sprite", i + 1), std::string());
        }
        skins.push_back(std::move(skin));
    }
    return true;
}

int ColorNumber(EColor color) {
    return static_cast<int>(color);
}

} // namespace

void RegisterViewAnimatorConfigType() {
    platform::ui::StateMachineBehaviourRegistry::Register("ViewStateMachineBehaviour", [](const Json&, std::string&) {
        return std::make_unique<ViewStateMachineBehaviour>();
    });
    platform::ui::StateMachineBehaviourRegistry::Register(
        "ViewDisableStateMachineBehaviour",
        [](const Json&, std::string&) { return std::make_unique<ViewDisableStateMachineBehaviour>(); });
    // The grades and skins are read by functions, so each is paired with a Copy that hands the
    // data to another instance. For skins the paths are copied, not the resolved m_Skins, whose
    // renderer pointers belong to the source instance.
    platform::ui::ComponentRegistry::Register<ViewAnimatorConfig>("ViewAnimatorConfig", "ViewConfig")
        .Field("m_Animator", &ViewAnimatorConfig::m_AnimatorPath)
        .Custom("m_Grades", [](ViewAnimatorConfig& c, const Json& j,
                               PropertyContext& ctx) { return ReadGrades(j, c.m_Grades, ctx); })
        .Copy([](const ViewAnimatorConfig& from, ViewAnimatorConfig& to) { to.m_Grades = from.m_Grades; })
        .Custom("m_Skins", [](ViewAnimatorConfig& c, const Json& j,
                              PropertyContext& ctx) { return ReadSkins(j, c.m_SkinPaths, ctx); })
        .Copy([](const ViewAnimatorConfig& from, ViewAnimatorConfig& to) { to.m_SkinPaths = from.m_SkinPaths; })
        .Field("m_CollectState", &ViewAnimatorConfig::m_CollectState)
        .Field("m_CollectFlyState", &ViewAnimatorConfig::m_CollectFlyState)
        .Field("m_CollectEffect", &ViewAnimatorConfig::m_CollectEffect)
        .Field("m_SpawnAnimation", &ViewAnimatorConfig::m_SpawnAnimation);
}

// --- skins ---

void ViewSpriteSkin::Apply(EColor color) const {
    if (Renderer == nullptr) {
        return;
    }
    // Colour 3 takes Sprites[2]. A number outside 1 to 5 removes the sprite instead of leaving the
    // previous one.
    const int number = ColorNumber(color);
    Renderer->SetSprite(number >= 1 && number <= 5 ? Sprites[number - 1] : nullptr);
}

void ViewColorSkin::Apply(EColor color) const {
    if (Renderer == nullptr) {
        return;
    }
    const int number = ColorNumber(color);
    // White is the fallback because it leaves the sprite untinted.
    Renderer->SetColor(number >= 1 && number <= 5 ? Colors[number - 1] : platform::ui::Color::White());
}

// --- hashes ---

int ViewAnimatorConfig::AnimatorHash::Get(std::string_view name) {
    return platform::ui::Animator::StringToHash(name);
}

// Grade 2 with colour number 3 hashes "grade2_3"; without a colour it hashes "grade2". The
// animator's states must be named this way for SetGrade to find them.
int ViewAnimatorConfig::AnimatorHash::GetGrade(int32_t grade, EColor color) {
    // "grade{n}" or "grade{n}_{colour}", written into a buffer on the stack.
    char name[48];
    const auto written = color != config::EColor_None
                             ? fmt::format_to_n(name, sizeof(name), "grade{}_{}", grade, ColorNumber(color))
                             : fmt::format_to_n(name, sizeof(name), "grade{}", grade);
    // format_to_n reports the length the whole text would need, which can exceed the buffer, hence
    // the minimum. It writes no terminator either, so the length has to be passed along.
    return platform::ui::Animator::StringToHash(std::string_view(name, std::min(written.size, sizeof(name))));
}

// --- set-up ---

void ViewAnimatorConfig::Awake() {
    ViewConfig::Awake();
    Init();
}

void ViewAnimatorConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Animator = m_AnimatorPath.empty() ? nullptr : Resolve<platform::ui::Animator>(m_AnimatorPath, "m_Animator");
    // Rebuilt from the paths each time, so resolving again does not double the skins.
    m_Skins.clear();
    auto* ui = platform::ui::UISystem::Current();
    for (const auto& [path, sprites] : m_SkinPaths) {
        ViewSpriteSkin skin;
        skin.Renderer = Resolve<platform::ui::SpriteRenderer>(path, "m_Skins");
        for (size_t i = 0; i < sprites.size(); ++i) {
            // An empty address leaves the slot null, and that colour then shows no sprite.
            if (!sprites[i].empty()) {
                skin.Sprites[i] =
                    ui != nullptr ? ui->ResolveSprite(sprites[i]) : platform::ui::Sprite::Create(sprites[i]);
            }
        }
        m_Skins.push_back(std::move(skin));
    }
}

// Falls are animated only if the controller has a Bool parameter called "falling"; one of that
// name with another type does not count. Without it OnBeginFalling and OnEndFalling do nothing.
void ViewAnimatorConfig::Init() {
    m_HasFallingAnimation = false;
    if (m_Animator == nullptr || m_Animator->GetController() == nullptr) {
        return;
    }
    // States set by SetGrade stay when the animator is enabled again.
    m_Animator->SetKeepStateOnDisable(true);
    const int falling = AnimatorHash::Get("falling");
    for (const auto& parameter : m_Animator->GetController()->parameters) {
        if (parameter.type == platform::ui::AnimatorController::ParameterType::Bool && parameter.hash == falling) {
            m_HasFallingAnimation = true;
        }
    }
}

// --- states ---

const ViewAnimatorGrade* ViewAnimatorConfig::TryGetGradeConfig(int32_t grade, EColor color) const {
    // Grade and colour must both match, with no fallback to an uncoloured entry as SetGrade has
    // for its states. Of duplicate entries the first wins.
    for (const ViewAnimatorGrade& entry : m_Grades) {
        if (entry.Grade == grade && entry.Color == color) {
            return &entry;
        }
    }
    return nullptr;
}

void ViewAnimatorConfig::Play(int stateNameHash) {
    if (m_Animator == nullptr || m_Animator->GetController() == nullptr) {
        return;
    }
    // An unknown hash returns before the animator is enabled, so a resting animator keeps its
    // pose.
    const int state = m_Animator->GetController()->FindStateByHash(stateNameHash);
    if (state < 0) {
        return;
    }
    m_Animator->SetEnabled(true);
    m_Animator->Play(m_Animator->GetController()->states[static_cast<size_t>(state)].name, 0, 0.0f);
}

// The result says that a name was given and an animator exists, not that something played: a name
// the controller lacks still returns true. OnCollect uses it to decide whether to go on to the fly
// state.
bool ViewAnimatorConfig::Play(std::string_view stateName) {
    if (stateName.empty() || m_Animator == nullptr) {
        return false;
    }
    // A state the asset does not have plays nothing (the animator would log every call of it).
    const auto& controller = m_Animator->GetController();
    if (controller != nullptr && controller->FindState(stateName) >= 0) {
        m_Animator->SetEnabled(true);
        m_Animator->Play(stateName, 0, 0.0f);
    }
    return true;
}

// The empty check keeps entries without an authored state from matching. Otherwise the names are
// compared by hash.
bool ViewAnimatorConfig::IsState(const AnimatorStateInfo& stateInfo, std::string_view stateName) {
    return !stateName.empty() && stateInfo.nameHash == AnimatorHash::Get(stateName);
}

// Looks through the entries of all grades, not just the one the view has now.
bool ViewAnimatorConfig::IsDestroyState(const AnimatorStateInfo& stateInfo) const {
    for (const ViewAnimatorGrade& entry : m_Grades) {
        if (IsState(stateInfo, entry.DestroyState)) {
            return true;
        }
    }
    return false;
}

bool ViewAnimatorConfig::IsClickState(const AnimatorStateInfo& stateInfo) const {
    for (const ViewAnimatorGrade& entry : m_Grades) {
        if (IsState(stateInfo, entry.ClickState)) {
            return true;
        }
    }
    return false;
}

// A disabled animator gives false even when it was stopped inside a destroy state.
bool ViewAnimatorConfig::IsCurrentDestroyState() const {
    if (m_Animator == nullptr || !m_Animator->IsEnabled()) {
        return false;
    }
    return IsDestroyState(m_Animator->GetCurrentAnimatorStateInfo(0));
}

void ViewAnimatorConfig::SetMatchEffectLayer() {
    if (ViewOwner != nullptr) {
        ViewOwner->SetSortingLayerID(ViewSortingLayerID::MatchEffect());
    }
}

// --- grades ---

void ViewAnimatorConfig::SetGrade(EColor color, uint32_t, int32_t grade) {
    if (m_Animator != nullptr && m_Animator->GetController() != nullptr) {
        const platform::ui::AnimatorController& controller = *m_Animator->GetController();
        int hash = AnimatorHash::GetGrade(grade, color);
        // A controller may have one state for all colours: if "grade2_3" is missing, "grade2" is
        // tried. If that is missing too, the animator is left as it is.
        if (color != config::EColor_None && controller.FindStateByHash(hash) < 0) {
            hash = AnimatorHash::GetGrade(grade, config::EColor_None);
        }
        const int state = controller.FindStateByHash(hash);
        if (state >= 0) {
            // The end pose of the grade state, then the animator rests.
            m_Animator->SetEnabled(true);
            m_Animator->Play(controller.states[static_cast<size_t>(state)].name, 0, 1.0f);
            // A step of zero time makes the animator take the pose now; it is disabled on the next
            // line and would have no later update in which to do so.
            m_Animator->Update(0.0f);
            m_Animator->SetEnabled(false);
        }
    }
    // Applied even without an animator or a matching state, so a view can show its colour through
    // skins alone.
    for (const ViewSpriteSkin& skin : m_Skins) {
        skin.Apply(color);
    }
}

// The entry is looked up by the grade being lost: going from 2 to 1 plays the DestroyState of
// grade 2. Without an entry nothing changes, neither pose nor skins.
void ViewAnimatorConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    const ViewAnimatorGrade* entry = TryGetGradeConfig(prevGrade, color);
    if (entry == nullptr) {
        return;
    }
    if (entry->DestroyState.empty()) {
        // A negative currGrade means that no grade is left; there is no pose for it, so the
        // previous one stays.
        SetGrade(color, patternId, currGrade < 0 ? prevGrade : currGrade);
    } else {
        // Traced with one holder: the count goes from 1 to 2 here, back to 1 when the holder lets
        // go, and to 0 when OnStateExit drops this reference. OnStateEnter sees the flag and does
        // not add another.
        if (currGrade < 0 && !entry->DestroyState.starts_with("grade") && ViewOwner != nullptr) {
            // The holder drops its reference in this frame; the animator enters the state only at its next
            // update.
            m_HasAddReference = true;
            ViewOwner->AddReference();
        }
        Play(entry->DestroyState);
    }
    if (!entry->DestroyEffect.empty()) {
        SpawnEffect(entry->DestroyEffect, {entry->DestroyEffectOffset.x, entry->DestroyEffectOffset.y, 0.0f},
                    entry->DestroyEffectDelay);
    }
}

// Looked up by the grade gained, unlike OnMinusGrade. When an UpdateAddState is played, SetGrade
// is not called, so the skins are not applied again.
void ViewAnimatorConfig::OnAddGrade(EColor color, uint32_t patternId, int32_t, int32_t currGrade) {
    const ViewAnimatorGrade* entry = TryGetGradeConfig(currGrade, color);
    if (entry != nullptr && !entry->UpdateAddState.empty()) {
        Play(entry->UpdateAddState);
        return;
    }
    SetGrade(color, patternId, currGrade);
}

void ViewAnimatorConfig::OnClick(EColor color, int32_t grade) {
    const ViewAnimatorGrade* entry = TryGetGradeConfig(grade, color);
    if (entry == nullptr) {
        return;
    }
    Play(entry->ClickState);
    if (!entry->ClickEffect.empty()) {
        SpawnEffect(entry->ClickEffect, {}, 0.0f);
    }
}

// The position is worked out now, not when the delay ends, so an effect with a delay appears where
// the view was at the time of the call. The offset is added in world axes, without the view's
// rotation or scale.
void ViewAnimatorConfig::SpawnEffect(const std::string& asset, platform::ui::Vector3 offset, float delay) {
    if (m_EffectSpawner == nullptr) {
        return;
    }
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject());
    platform::ui::Vector3 position = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    position = {position.x + offset.x, position.y + offset.y, position.z + offset.z};
    // A timed spawn: the effect ends after its own duration.
    m_EffectSpawner->DelaySpawn(asset, position, delay, config::EColor_None, -1);
}

// --- collect, spawn, fades, falls ---

void ViewAnimatorConfig::OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                                   IFlyGoalAction* flyAction) {
    // Init prepares the view before any state is played or flight started below.
    if (flyAction != nullptr && ViewOwner != nullptr) {
        flyAction->Init(*ViewOwner, flyParam);
    }
    ViewConfig::OnCollect(color, prevGrade, currGrade, flyParam, flyAction);
    if (m_Animator != nullptr) {
        m_Animator->SetInteger(AnimatorHash::Get("state"), static_cast<int>(EState::Collect));
    }
    // The fly state is played directly only when no collect state is authored.
    if (!Play(m_CollectState)) {
        Play(m_CollectFlyState);
    }
    if (!m_CollectEffect.empty()) {
        SpawnEffect(m_CollectEffect, {}, 0.0f);
    }
    // Without a fly state the flight starts here and lasts CollectDuration, or 0 without tuning.
    // With one, OnStateEnter starts it when the animator reaches that state, so only one of the
    // two places launches it.
    if (m_CollectFlyState.empty() && flyAction != nullptr && ViewOwner != nullptr) {
        const Match3ViewConfig* tuning = Config();
        flyAction->Fly(*ViewOwner, tuning != nullptr ? tuning->CollectDuration : 0.0f, flyParam);
    }
}

void ViewAnimatorConfig::OnSpawn(EColor, uint32_t, int32_t) {
    Play(m_SpawnAnimation);
}

// Stopped so that a running animation cannot write its own values over those of the fade.
void ViewAnimatorConfig::OnBeginFadeOut() {
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(false);
    }
}

void ViewAnimatorConfig::OnBeginFalling() {
    if (!m_HasFallingAnimation || m_Animator == nullptr) {
        return;
    }
    // SetGrade leaves the animator disabled, so it has to be woken before the parameters can have
    // an effect.
    m_Animator->SetEnabled(true);
    m_Animator->SetInteger(AnimatorHash::Get("state"), static_cast<int>(EState::Falling));
    m_Animator->SetBool(AnimatorHash::Get("falling"), true);
}

// The animator stays enabled, as it needs further updates to leave the falling state.
void ViewAnimatorConfig::OnEndFalling() {
    if (!m_HasFallingAnimation || m_Animator == nullptr) {
        return;
    }
    m_Animator->SetInteger(AnimatorHash::Get("state"), static_cast<int>(EState::Normal));
    m_Animator->SetBool(AnimatorHash::Get("falling"), false);
}

void ViewAnimatorConfig::PlayAnimation(std::string_view animName, bool, float) {
    Play(animName);
}

void ViewAnimatorConfig::OnStateEnter(const AnimatorStateInfo& stateInfo, int) {
    // The flight takes as long as the state, so the two end together.
    if (IsState(stateInfo, m_CollectFlyState) && m_CollectFlyAction != nullptr && ViewOwner != nullptr) {
        m_CollectFlyAction->Fly(*ViewOwner, stateInfo.length, m_CollectFlyParam);
    }
    if (IsDestroyState(stateInfo)) {
        // Either way the entry accounts for one reference, which OnStateExit removes: the one
        // OnMinusGrade took early, or a new one when the view loses a grade but lives on.
        if (m_HasAddReference) {
            m_HasAddReference = false;
        } else if (ViewOwner != nullptr) {
            ViewOwner->AddReference();
        }
    }
}

// Nothing may touch the view or this instance after the reference is dropped, because that can
// recycle both.
void ViewAnimatorConfig::OnStateExit(const AnimatorStateInfo& stateInfo, int) {
    if (IsDestroyState(stateInfo) && ViewOwner != nullptr) {
        // The last reference recycles the view (and parks this instance).
        ViewOwner->RemoveReference();
    }
}

void ViewAnimatorConfig::Recycle() {
    // A flag left over from this life would make the next destroy state skip its own reference,
    // and its exit would then remove one that belongs to a holder.
    m_HasAddReference = false;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
