// Special chips and their combinations: the engine sends each visible step of a special at its frame; this
// handler turns the steps into effects, flights, sounds, haptics and screen shakes. A few maps join the
// steps of one special: a rainbow's effects from its begin to its end, a kite from its start to its flight
// and from its flight to its landing.

#include "match3/view/actions/ChipTable.h"
#include "match3/view/animation/ViewFlyKite.h"
#include "match3/view/animation/ViewMotion.h"
#include "match3/view/animation/ViewMove.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/FlatMap.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/specials/ViewLightningRushConfig.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

// Turns one bonus message at a time into what the player sees. Execute converts the cell to a view
// position, narrows the payload by dynamic_cast and hands both to the helper for that step. Steps
// that end later come back through three tick structs, which carry the controller or handler and a
// key instead of a view pointer, so a late call looks its entry up again. A chip view that joins a
// special or launches as a kite first leaves the controller's chip table; from then on the maps or
// its running animation answer for it. Lightning, by contrast, is only scheduled here and spawned
// when its delay ends.
class ViewBonusAction final : public ViewActionBase<BonusActionParam> {
public:
    // (controller, chip key): a gathering chip arrived at its special; its view goes.
    struct SpawnBonusCallback final : ITick<view::ViewController*, int32_t> {
        // The key is looked up on arrival instead of a view being kept, so a call for an entry
        // that is already gone does nothing.
        void OnTick(view::ViewController* controller, int32_t key) override {
            auto it = controller->SpawnBonusChips.find(key);
            if (it == controller->SpawnBonusChips.end()) {
                return;
            }
            // The handle is copied out before the erase, because the iterator and the handle it
            // points to end with the entry. The reference is dropped last, so the map never holds
            // a released view.
            const ViewChipHandle chip = it->second.first;
            controller->SpawnBonusChips.erase(it);
            chip.RemoveReference();
        }
    };
    // (handler, from cell, to cell, move frames): one lightning strike of a rainbow.
    struct LightningTick final : ITick<ViewBonusAction*, int2, int2, int32_t> {
        void OnTick(ViewBonusAction* action, int2 from, int2 to, int32_t moveFrame) override {
            action->OnLightningTick(from, to, moveFrame);
        }
    };
    // (handler, kite key): a kite landed.
    struct KiteFlyCallback final : ITick<ViewBonusAction*, int32_t> {
        // Erases the entry without releasing the view, since the flight was started with
        // CompleteRecycleView and deals with the view itself. After this a KiteRefly for the same
        // key finds nothing and is ignored.
        void OnTick(ViewBonusAction* action, int32_t kiteKey) override { action->m_FlyKites.erase(kiteKey); }
    };

    // The three argument lists reserved below are those of the three tick structs above. If a
    // struct's arguments change, its Reserve line has to change with them, or the calls made ahead
    // are of a type nobody asks for.
    explicit ViewBonusAction(view::ViewController& controller) : ViewActionBase(controller) {
        m_RainbowEffects.reserve(16);
        m_Kites.reserve(16);
        m_FlyKites.reserve(16);
        m_RushCounters.reserve(16);
        // The delayed calls of a board full of specials, made ahead.
        Pool.Reserve<RecycleTick<view::ViewController*, int32_t>>(48);
        Pool.Reserve<RecycleTick<ViewBonusAction*, int2, int2, int32_t>>(48);
        Pool.Reserve<RecycleTick<ViewBonusAction*, int32_t>>(16);
    }

    // A payload that is missing or of another type becomes null through dynamic_cast, and each
    // helper decides what that means: most return, while SpawnBonus and RainbowEnd still show
    // their closing effect.
    void Execute(BonusActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        const platform::ui::Vector3 p = GetPos(param->Pos);
        switch (param->BonusActionType) {
        case EBonusActionType::SpawnBonus:
            SpawnBonus(dynamic_cast<SpawnBonusParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::StepSpawnBonus:
            StepSpawnBonus(p);
            break;
        case EBonusActionType::FireBomb: {
            auto* bomb = dynamic_cast<BombParam*>(param->BonusParam);
            SpawnBonusEffect(Config.SpecialBombFireEffect, p);
            Play(Config.SoundBomb, Config.HapticBomb);
            // A bomb without a payload counts as an ordinary one and shakes the screen. Bombs set
            // off by a rainbow stay still one by one; RainbowEnd sends a single FireShake2 when
            // the rainbow's BonusType is a bomb.
            if (bomb == nullptr || !bomb->IsRainbowBomb) {
                ViewController.ExecuteMatchAction(EMatchActionType::FireShake1, nullptr);
            }
            break;
        }
        case EBonusActionType::FireBeforeBombBomb:
            Play(Config.SoundSwapBombomb, Config.HapticSwapBombomb);
            // This form of Spawn gives back no handle, so nothing here has to keep or remove the
            // effect. The handle form is used where the effect must be moved, collected or removed
            // later.
            EffectSpawner->Spawn(Config.SpecialBombAddBombEffect, p, config::EColor_None, -1);
            break;
        case EBonusActionType::FireBombBomb:
            Play(Config.SoundBombBomb, Config.HapticBombBomb);
            ViewController.ExecuteMatchAction(EMatchActionType::FireShake2, nullptr);
            break;
        case EBonusActionType::FireBeforeBombRocket:
            Play(Config.SoundSwapBombLine, Config.HapticSwapBombLine);
            EffectSpawner->Spawn(Config.SpecialBombAddVHEffect, p, config::EColor_None, -1);
            break;
        case EBonusActionType::FireBombRocket:
            Play(Config.SoundBombLine, Config.HapticBombLine);
            break;
        case EBonusActionType::FireRocket:
            FireRocket(param->Pos, dynamic_cast<RocketParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireRainbowBegin:
            RainbowBegin(param->Pos, dynamic_cast<RainbowBeginParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireRainbowLightningReach:
            RainbowReach(dynamic_cast<RainbowLightningReachParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireRainbowEnd:
            RainbowEnd(dynamic_cast<RainbowEndParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireRainbowRainbow:
            ViewController.ExecuteMatchAction(EMatchActionType::FireShake2, nullptr);
            break;
        case EBonusActionType::FireKiteStart:
            KiteStart(dynamic_cast<KiteParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireKiteFly:
            KiteFly(dynamic_cast<KiteParam*>(param->BonusParam), p);
            break;
        case EBonusActionType::FireKiteRefly:
            KiteRefly(dynamic_cast<KiteParam*>(param->BonusParam));
            break;
        // Accepted on purpose without any effect, sound or haptic.
        case EBonusActionType::FireHighlightCell:
            break;
        }
    }

    // Views in the air and rainbows still running (tests and diagnostics).
    size_t FlyingKiteCount() const { return m_FlyKites.size(); }
    size_t RainbowCount() const { return m_RainbowEffects.size(); }

private:
    static inline SpawnBonusCallback s_SpawnBonusCallback;
    static inline LightningTick s_LightningTick;
    static inline KiteFlyCallback s_KiteFlyCallback;

    // The two systems are tested separately, so a missing sound system does not silence the
    // haptics, nor the other way round.
    void Play(const std::string& sound, const std::string& haptic) {
        if (SoundSystem != nullptr) {
            SoundSystem->PlaySound(sound);
        }
        if (HapticSystem != nullptr) {
            HapticSystem->Play(haptic);
        }
    }

    // With a handle; during the settlement every renderer of the effect moves to the "UI" layer.
    bool SpawnBonusEffect(std::string_view asset, platform::ui::Vector3 position, EffectHandle& handle) {
        // On false the handle must not be used. On true the caller has to arrange the end of the
        // effect, by a delayed removal or by an animation that recycles it, as nothing is
        // scheduled here.
        if (!EffectSpawner->Spawn(asset, position, handle)) {
            return false;
        }
        if (ViewController.IsEnterSettlement) {
            const std::string& layer = ViewSortingLayerID::NameOf(ViewSortingLayerID::UI());
            handle.Get()->GetGameObject()->ForEachComponentInChildren<platform::ui::WorldRenderer>(
                [&layer](platform::ui::WorldRenderer& renderer) { renderer.SetSortingLayerName(layer); }, true);
        }
        return true;
    }
    // For effects that nobody follows: the removal is scheduled at once for the effect's own
    // Duration(), and a failed spawn schedules nothing.
    void SpawnBonusEffect(std::string_view asset, platform::ui::Vector3 position) {
        EffectHandle handle;
        if (SpawnBonusEffect(asset, position, handle)) {
            EffectSpawner->DelayRemove(*handle.Get(), handle.Get()->Duration());
        }
    }

    // Pulls the chips that form a special into its cell. Keys without a valid view are skipped,
    // and the merge effect and sound play even when no chip moves or the payload is null.
    void SpawnBonus(const SpawnBonusParam* bonus, platform::ui::Vector3 p) {
        if (bonus != nullptr) {
            for (int32_t key : bonus->ChipKeys) {
                ViewChipHandle handle;
                ViewChip* chip = FindChip(ViewController, key, &handle);
                if (chip == nullptr) {
                    continue;
                }
                // Taking the key out of the table before the move keeps ViewChipDestroyAction from
                // finding the view and releasing it in mid-flight. The reference now belongs to
                // SpawnBonusChips, and SpawnBonusCallback drops it on arrival.
                ViewController.RemoveChip(key);
                ViewController.SpawnBonusChips[key] = {handle, p};
                ViewController.PlayAnimation(chip, ViewMove(float2{p.x, p.y}, kGatherSeconds, nullptr,
                                                            Pool.GetTick(s_SpawnBonusCallback, &ViewController, key)));
            }
        }
        EffectSpawner->Spawn(Config.ChipCompEffect, p, config::EColor_None, -1);
        Play(Config.SoundEffectMix, Config.HapticEffectMix);
    }

    // Sends a trail from the step counter's anchor to the cell where a leftover step makes a
    // special. Without an anchor, the start is a default Vector3.
    void StepSpawnBonus(platform::ui::Vector3 p) {
        EffectHandle trail;
        platform::ui::Vector3 from;
        if (const auto* anchor = platform::ui::Transform::Of(ViewController.StepTransform)) {
            from = anchor->GetPosition();
        }
        // The anchor's depth is dropped so that the trail starts in the plane z = 0, whatever
        // depth the anchor sits at.
        from.z = 0.0f;
        if (!EffectSpawner->Spawn(Config.VfxFlyStepTrailEffect, from, trail)) {
            return;
        }
        ViewMove move(float2{from.x, from.y}, float2{p.x, p.y}, GetTime(Config.SettlementStepFlyFrame), nullptr,
                      nullptr);
        // No delayed removal is set for the trail, so the end of the move has to recycle it.
        move.CompleteRecycleView = true;
        ViewController.PlayAnimation(trail.Get(), move);
    }

    // Any type but Horizontal and Vertical is refused first, which lets the choices below read
    // "not horizontal" as vertical.
    void FireRocket(int2 pos, const RocketParam* rocket, platform::ui::Vector3 p) {
        if (rocket == nullptr ||
            (rocket->RocketType != ERocketType::Horizontal && rocket->RocketType != ERocketType::Vertical)) {
            return;
        }
        const bool horizontal = rocket->RocketType == ERocketType::Horizontal;
        // IntervalFame is the frames spent on one cell, and the trails cross 20 cells at 60 frames
        // a second. An interval of 3 gives 3 * 20 / 60 = 1 second.
        const float duration = static_cast<float>(rocket->IntervalFame) * 20.0f / 60.0f;
        // For a pair of rockets only the horizontal message brings the fire effect and the cross
        // sound; the vertical one adds just its trails, so the sound is not doubled. Other sources
        // also get trails alone, such as a bomb with a rocket, whose sound comes from
        // FireBombRocket.
        if (rocket->RocketSource == ERocketSource::Rocket) {
            EffectSpawner->Spawn(Config.BombRowFireEffect, p, config::EColor_None, -1);
            Play(Config.SoundLine, Config.HapticLine);
        } else if (rocket->RocketSource == ERocketSource::RocketRocket && horizontal) {
            EffectSpawner->Spawn(Config.BombRowFireEffect, p, config::EColor_None, -1);
            Play(Config.SoundCross, Config.HapticCross);
        }
        // Two trails fly 20 cells out to both sides.
        const int2 targetA = horizontal ? int2{pos.x - 20, pos.y} : int2{pos.x, pos.y + 20};
        const int2 targetB = horizontal ? int2{pos.x + 20, pos.y} : int2{pos.x, pos.y - 20};
        // The unturned trail points right, so the angles run counterclockwise: 0 right, 90 up, 180
        // left and 270 down. Each angle has to stay with the target of the same letter.
        const float turnA = horizontal ? 180.0f : 90.0f;
        const float turnB = horizontal ? 0.0f : 270.0f;
        FlyTrail(p, targetA, turnA, duration);
        FlyTrail(p, targetB, turnB, duration);
    }

    // Uses the handle form of SpawnBonusEffect, so trails fired during the settlement move to the
    // "UI" layer too. That form sets no removal, hence CompleteRecycleView on the move.
    void FlyTrail(platform::ui::Vector3 from, int2 target, float turnDegrees, float duration) {
        EffectHandle trail;
        if (!SpawnBonusEffect(Config.SpecialRocketTrailEffect, from, trail)) {
            return;
        }
        if (auto* transform = trail.Get()->GetTransform()) {
            transform->SetLocalRotation(turnDegrees);
        }
        const platform::ui::Vector3 to = GetPos(target);
        ViewMove move(float2{to.x, to.y}, duration, nullptr, nullptr);
        move.CompleteRecycleView = true;
        ViewController.PlayAnimation(trail.Get(), move);
    }

    // Opens the records of one rainbow under its RainbowKey: a list of effects to recycle at the
    // end and a counter view. RainbowReach adds to both, and RainbowEnd closes them.
    void RainbowBegin(int2 pos, const RainbowBeginParam* rainbow, platform::ui::Vector3 p) {
        if (rainbow == nullptr) {
            return;
        }
        ListHandle<EffectHandle> effects = Pool.GetList<EffectHandle>();
        // If the key is still in use, its old effects are recycled before the new list replaces
        // them; otherwise nothing would refer to them any more and they would stay on screen.
        if (auto old = m_RainbowEffects.find(rainbow->RainbowKey); old != m_RainbowEffects.end()) {
            ReleaseEffects(old->second);
            old->second = effects;
        } else {
            m_RainbowEffects.insert(rainbow->RainbowKey, effects);
        }
        ViewLightningRushConfig* counter = nullptr;
        // When no counter comes back, no entry is made. RainbowReach and RainbowEnd both look the
        // key up first, so the rainbow simply runs without a number.
        if (Handle<View> view = ViewLightningRushConfig::Spawn(ViewController, counter); counter != nullptr) {
            if (auto old = m_RushCounters.find(rainbow->RainbowKey); old != m_RushCounters.end()) {
                old->second.RemoveReference();
                old->second = view;
            } else {
                m_RushCounters.insert(rainbow->RainbowKey, view);
            }
            counter->InitRainbow(pos);
        }
        // The looping ball stands in for the rainbow's chip, so it is spawned only when there was
        // a chip view to take away. Adding it to effects also reaches the map, whose handle refers
        // to the same list, and RainbowEnd can recycle it.
        if (ReleaseChip(ViewController, rainbow->RainbowChipKey)) {
            EffectHandle loop;
            if (EffectSpawner->Spawn(Config.SpecialColoredBallsLoopEffect, p, loop)) {
                effects.Add(loop);
            }
        }
        // Strikes start one interval apart: with an IntervalFame of 6, cells 0, 1 and 2 are struck
        // after 0, 0.1 and 0.2 seconds. Cells beyond the end of MoveFrames get a move time of 0
        // frames.
        for (size_t i = 0; i < rainbow->SelectCells.size(); ++i) {
            const int32_t moveFrames = i < rainbow->MoveFrames.size() ? rainbow->MoveFrames[i] : 0;
            ViewController.RegisterDelayTick(
                static_cast<float>(i) * static_cast<float>(rainbow->IntervalFame) / 60.0f,
                Pool.GetTick(s_LightningTick, this, pos, rainbow->SelectCells[i], moveFrames));
            if (HapticSystem != nullptr) {
                HapticSystem->Play(Config.HapticBallPiece);
            }
        }
        if (SoundSystem != nullptr) {
            SoundSystem->PlaySound(Config.SoundBallPiece);
        }
    }

    void OnLightningTick(int2 from, int2 to, int32_t moveFrame) {
        EffectHandle claw;
        if (!EffectSpawner->Spawn(Config.ClawsPathEffect, GetPos(from), claw)) {
            return;
        }
        const platform::ui::Vector3 target = GetPos(to);
        const float duration = GetTime(moveFrame);
        ViewController.PlayAnimation(claw.Get(), ViewMove(float2{target.x, target.y}, duration, nullptr, nullptr));
        // The strike outlives its flight by one second, so that it does not vanish at the moment
        // it reaches the cell.
        EffectSpawner->DelayRemove(*claw.Get(), duration + 1.0f);
    }

    // Counter, hit effect and shaking chip are handled separately, so one that is missing does not
    // hold back the others.
    void RainbowReach(const RainbowLightningReachParam* reach, platform::ui::Vector3 p) {
        if (reach == nullptr) {
            return;
        }
        if (auto it = m_RushCounters.find(reach->RainbowKey); it != m_RushCounters.end() && it->second.IsVaild()) {
            if (auto* counter = dynamic_cast<ViewLightningRushConfig*>(it->second.Item->GetViewConfig())) {
                counter->AddNumber();
            }
        }
        // A hit is spawned only while the rainbow has a list, because the list is what gets it
        // recycled. A strike that arrives after RainbowEnd shows none.
        if (auto it = m_RainbowEffects.find(reach->RainbowKey); it != m_RainbowEffects.end()) {
            EffectHandle hit;
            if (EffectSpawner->Spawn(Config.ClawsHitBlueEffect, p, hit)) {
                it->second.Add(hit);
            }
        }
        if (ViewChip* chip = FindChip(ViewController, reach->ChipKey)) {
            chip->PlayAnimation("shake", true, 0.0f);
        }
    }

    // Both records are released before they are erased, as erasing an entry does not release what
    // it refers to. The end effect does not need them and plays even for an unknown key or a null
    // payload.
    void RainbowEnd(const RainbowEndParam* end, platform::ui::Vector3 p) {
        if (end != nullptr) {
            if (auto it = m_RainbowEffects.find(end->RainbowKey); it != m_RainbowEffects.end()) {
                ReleaseEffects(it->second);
                m_RainbowEffects.erase(it);
            }
            if (auto it = m_RushCounters.find(end->RainbowKey); it != m_RushCounters.end()) {
                it->second.RemoveReference();
                m_RushCounters.erase(it);
            }
        }
        EffectSpawner->Spawn(Config.ClawsEndEffect, p, config::EColor_None, -1);
        if (end != nullptr && end->BonusType == config::EBonusType_Bomb) {
            ViewController.ExecuteMatchAction(EMatchActionType::FireShake2, nullptr);
        }
    }

    static void ReleaseEffects(const ListHandle<EffectHandle>& effects) {
        if (!effects.IsVaild()) {
            return;
        }
        for (int i = 0; i < effects.Count(); ++i) {
            effects[i].Recycle();
        }
        // The list's own reference goes last, since the loop above still reads the effects from
        // it.
        effects.GetHandle().RemoveReference();
    }

    // Takes the kite's view off the board and parks it in m_Kites until KiteFly asks for it under
    // the same KiteChipKey. Without a view on the board only the launch effect is shown.
    void KiteStart(const KiteParam* kite, platform::ui::Vector3 p) {
        if (kite == nullptr) {
            return;
        }
        ViewChipHandle handle;
        if (ViewChip* chip = FindChip(ViewController, kite->KiteChipKey, &handle)) {
            // A view still parked under this key never took off; it is released here, because the
            // new entry would otherwise hide the last handle to it.
            if (auto old = m_Kites.find(kite->KiteChipKey); old != m_Kites.end()) {
                old->second.RemoveReference();
                m_Kites.erase(old);
            }
            m_Kites.insert(kite->KiteChipKey, handle);
            chip->PlayAnimation("fire", false, 0.0f);
            // The reference moves from the chip table to m_Kites, which keeps chip usable in the
            // lines below and out of reach of a later destroy message.
            ViewController.RemoveChip(kite->KiteChipKey);
            if (SoundSystem != nullptr) {
                SoundSystem->PlaySound(Config.SoundPlaneStart, chip->GetGameObject());
            }
            if (HapticSystem != nullptr) {
                HapticSystem->Play(Config.HapticPlaneStart);
            }
            chip->SetSortingLayerID(ViewSortingLayerID::MatchEffect());
            chip->SetSortingOrder(kLaunchedSortingOrder);
        }
        // Kites launched by a pair of kites share one big effect, shown by the message with Index
        // 0. Any other kite shows its own smaller one.
        if (kite->BonusType == config::EBonusType_Kite) {
            if (kite->Index == 0) {
                EffectSpawner->Spawn(Config.KiteFireBigEffect, p, config::EColor_None, -1);
            }
        } else {
            SpawnBonusEffect(Config.KiteFireEffect, p);
        }
    }

    // Flies the view parked by KiteStart or, when none is parked under KiteChipKey, a newly
    // spawned one. The view is then listed under KiteKey, the key that KiteRefly and the landing
    // use.
    void KiteFly(const KiteParam* kite, platform::ui::Vector3 p) {
        if (kite == nullptr) {
            return;
        }
        ViewChipHandle flying;
        if (auto it = m_Kites.find(kite->KiteChipKey); it != m_Kites.end()) {
            flying = it->second;
            m_Kites.erase(it);
            // By now the view is in neither the chip table nor m_Kites, so without a flight this
            // is the last place that can release it.
            if (kite->FlyPath == nullptr) {
                flying.RemoveReference(); // nothing to fly to
                return;
            }
        }
        if (kite->FlyPath == nullptr) {
            return;
        }
        if (!flying.IsVaild()) {
            Handle<ViewChip> boomerang = ViewSpawner->SpawnViewByReference<ViewChip>(Config.SpecialBoomerangView);
            if (!boomerang.IsVaild()) {
                return;
            }
            flying = ViewChipHandle(boomerang);
            boomerang.Item->SetPosition(p);
            boomerang.Item->SetSortingLayerID(ViewSortingLayerID::MatchEffect());
            boomerang.Item->SetSortingOrder(kLaunchedSortingOrder);
        }
        if (!flying.IsVaild()) {
            return;
        }
        ViewChip* view = flying.ViewChip();
        // An older entry is overwritten without a release: m_FlyKites only serves to find a flying
        // view again, and each flight recycles its own.
        if (auto old = m_FlyKites.find(kite->KiteKey); old != m_FlyKites.end()) {
            old->second = flying;
        } else {
            m_FlyKites.insert(kite->KiteKey, flying);
        }
        ListHandle<platform::ui::Vector3> path = Pool.GetList<platform::ui::Vector3>();
        // The path begins at the launch cell, so path[0] exists even when FlyPath is empty. Three
        // points in FlyPath make a path of four.
        path.Add(p);
        for (const float3& cell : *kite->FlyPath) {
            path.Add(GetPos(cell.x, cell.y));
        }
        view->SetPosition(path[0]);
        const float t = GetTime(kite->FlyFrame);
        ViewController.PlayAnimation(view, ViewFlyKite{.BonusType = kite->BonusType,
                                                       .FlyPath = path,
                                                       .TargetCell = kite->TargetCell,
                                                       .FlyTime = t,
                                                       .Curve = &Config.BonusKiteFlyCurve,
                                                       .IsFirst = true,
                                                       .Callback = Pool.GetTick(s_KiteFlyCallback, this, kite->KiteKey),
                                                       .CompleteRecycleView = true});
        // Runs alongside the flight with the same duration, so the scale curve ends as the kite
        // lands.
        ViewController.PlayAnimation(view, ViewScaleClip{.Duration = t, .Curve = &Config.BonusKiteScaleCurve});
        const char* animation =
            kite->BonusType == config::EBonusType_H_Rocket || kite->BonusType == config::EBonusType_V_Rocket
                ? "fly_addVH"
            : kite->BonusType == config::EBonusType_Bomb ? "fly_addbomb"
                                                         : "fly";
        view->PlayAnimation(animation, false, t);
    }

    // Sends a kite that is still in the air to a new target. Once it has landed its entry is gone
    // and the message is dropped.
    void KiteRefly(const KiteParam* kite) {
        if (kite == nullptr || kite->FlyPath == nullptr) {
            return;
        }
        auto it = m_FlyKites.find(kite->KiteKey);
        if (it == m_FlyKites.end() || !it->second.IsVaild()) {
            return;
        }
        ViewChip* view = it->second.ViewChip();
        const platform::ui::Transform* transform = view->GetTransform();
        // An empty path is refused here, so BendReflyPath gets at least one point to lead the kite
        // to.
        if (transform == nullptr || kite->FlyPath->empty()) {
            return;
        }
        ListHandle<platform::ui::Vector3> path = Pool.GetList<platform::ui::Vector3>();
        for (const float3& cell : *kite->FlyPath) {
            path.Add(GetPos(cell.x, cell.y));
        }
        // Starts where the kite is now; a one-point path becomes a straight flight to that point.
        BendReflyPath(path.List(), transform->GetPosition());
        const float t = GetTime(kite->FlyFrame);
        // Unlike the first flight, this one has no curve and IsFirst is false. It carries the
        // landing callback and the recycling again, so the kite ends the same way on either route.
        ViewController.PlayAnimation(view, ViewFlyKite{.BonusType = kite->BonusType,
                                                       .FlyPath = path,
                                                       .TargetCell = kite->TargetCell,
                                                       .FlyTime = t,
                                                       .Curve = nullptr,
                                                       .IsFirst = false,
                                                       .Callback = Pool.GetTick(s_KiteFlyCallback, this, kite->KiteKey),
                                                       .CompleteRecycleView = true});
        ViewController.PlayAnimation(view, ViewScaleClip{.Duration = t, .Curve = &Config.BonusKiteScaleCurve});
    }

    static constexpr float kGatherSeconds = 0.2f;
    static constexpr int kLaunchedSortingOrder = 10000;

    // Effects to recycle when the rainbow ends, by rainbow key.
    FlatMap<int32_t, ListHandle<EffectHandle>> m_RainbowEffects;
    // Kites between start and flight, by the key of their chip. An entry holds the reference taken
    // over from the chip table.
    FlatMap<int32_t, ViewChipHandle> m_Kites;
    // Kites in the air, by KiteKey, which is not the chip key used in m_Kites.
    FlatMap<int32_t, ViewChipHandle> m_FlyKites;
    // The lightning rush counter of each firing rainbow, by rainbow key.
    FlatMap<int32_t, Handle<View>> m_RushCounters;
};

ORVEL_VIEW_ACTION(EActionType::BonusAction, ViewBonusAction)

} // namespace orvel::match3::view
