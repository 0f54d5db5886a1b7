/*
 * Plays the picture of a swap and leaves the chip table alone, except when both chips are
 * rainbows. Execute reads the two bonus types and the success flag, settles on up to two clips and
 * a yes or no for the change effect, and then starts the clips on the chips it finds by key. A
 * rainbow pair leaves that path early: its chips are released, and a score counter and the claws
 * take their place. Nothing is remembered from one message to the next.
 */
#include "match3/view/actions/ChipTable.h"
#include "match3/view/animation/ViewClip.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/props/ViewSwapClawsConfig.h"
#include "match3/view/specials/ViewLightningRushConfig.h"

namespace orvel::match3::view {
namespace {

// Rainbow is not in this list because Execute tests for it before asking. A chip without a bonus
// gives false, so a bomb swapped with a plain chip is no combination.
bool IsCombinable(EBonusType type) {
    return type == config::EBonusType_Kite || type == config::EBonusType_H_Rocket ||
           type == config::EBonusType_V_Rocket || type == config::EBonusType_Bomb;
}

// Used just for claws without a ViewSwapClawsConfig; configured claws run for as long as their own
// state lasts.
constexpr float kClawsSeconds = 0.5f;

} // namespace

// A swap: the two cells' chips play their clips towards each other (back again for a failed swap). The
// chip table does not change; later messages move or remove the views. Two rainbows vanish into the claws.
class ViewChipSwapAction final : public ViewActionBase<ChipSwapParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipSwapParam* param) override {
        if (param == nullptr) {
            return;
        }
        const auto type1 = static_cast<EBonusType>(param->SwapType.x);
        const auto type2 = static_cast<EBonusType>(param->SwapType.y);
        const platform::ui::Vector3 pos1 = GetPos(param->Pos1);
        const platform::ui::Vector3 pos2 = GetPos(param->Pos2);
        // Halfway between the two cells: positions (1, 2) and (2, 2) give (1.5, 2). Both the
        // change effect and the claws appear here.
        const platform::ui::Vector3 middle = (pos1 + pos2) * 0.5f;
        // This test comes before the success flag is read, so two rainbows take this path whatever
        // the flag says and get neither clips nor the change effect.
        if (type1 == config::EBonusType_Rainbow && type2 == config::EBonusType_Rainbow) {
            PlayRainbowRainbow(*param, middle);
            return;
        }

        // A clip left null means that side gets no animation from this message.
        const ViewAnimationClip* clip1 = nullptr;
        const ViewAnimationClip* clip2 = nullptr;
        bool effect = false;
        if (!param->IsSuccess) {
            clip1 = &Config.SwapFail1Clip;
            clip2 = &Config.SwapFail2Clip;
            effect = true;
        } else if (type1 == config::EBonusType_Rainbow || type2 == config::EBonusType_Rainbow) {
            // One rainbow uses the same clips as an ordinary swap but leaves out the change
            // effect.
            clip1 = &Config.SwapSuccess1Clip;
            clip2 = &Config.SwapSuccess2Clip;
        } else if (IsCombinable(type1) && IsCombinable(type2)) {
            // With two combinable specials, a kite and a bomb for instance, just the first chip
            // moves; clip2 stays null and the second side is skipped below.
            clip1 = &Config.SwapSp1Clip;
        } else {
            clip1 = &Config.SwapSuccess1Clip;
            clip2 = &Config.SwapSuccess2Clip;
            effect = true;
        }
        const float duration = GetTime(param->Frame);
        const EDirection forward = GetDirection(param->Pos1, param->Pos2);
        // The second chip gets the reverse direction, so the two clips face each other.
        const EDirection back = GetDirection(param->Pos2, param->Pos1);
        if (clip1 != nullptr) {
            for (int32_t key : param->Chip1Keys) {
                // A key with no chip in the table is passed over, and the other keys still play.
                if (ViewChip* chip = FindChip(ViewController, key)) {
                    ViewController.PlayAnimation(chip, ViewClip(*clip1, pos1, forward, duration));
                }
            }
        }
        if (clip2 != nullptr) {
            for (int32_t key : param->Chip2Keys) {
                if (ViewChip* chip = FindChip(ViewController, key)) {
                    ViewController.PlayAnimation(chip, ViewClip(*clip2, pos2, back, duration));
                }
            }
        }
        if (effect) {
            EffectSpawner->Spawn(Config.ChipChangeEffect, middle, config::EColor_None, static_cast<int>(forward));
        }
    }

private:
    void PlayRainbowRainbow(const ChipSwapParam& param, platform::ui::Vector3 middle) {
        // Both sides are released before the counter and the claws are spawned.
        for (int32_t key : param.Chip1Keys) {
            ReleaseChip(ViewController, key);
        }
        for (int32_t key : param.Chip2Keys) {
            ReleaseChip(ViewController, key);
        }
        // The whole board scores at once; the counter releases itself when it has counted up.
        ViewLightningRushConfig* counter = nullptr;
        // The pointer starts null and is tested after the call, so without a counter the claws
        // still come up.
        ViewLightningRushConfig::Spawn(ViewController, counter);
        if (counter != nullptr) {
            counter->InitRainbowRainbow(param.Pos1, param.Pos2);
        }
        Handle<View> claws = ViewSpawner->SpawnViewByReference<View>(Config.SwapClawsView);
        if (claws.IsVaild()) {
            claws.Item->SetPosition(middle);
            if (auto* config = dynamic_cast<ViewSwapClawsConfig*>(claws.Item->GetViewConfig())) {
                // The claws go when their state ends.
                config->PlayAnimation(GetDirection(param.Pos1, param.Pos2));
            } else {
                // Other claws swell and go: the view is released when its scale animation ends.
                ViewController.PlayAnimation(claws.Item, ViewScale{.From = {1, 1, 1},
                                                                   .To = {1.25f, 1.25f, 1},
                                                                   .Duration = kClawsSeconds,
                                                                   .CompleteRecycleView = true});
            }
            // Sound and haptics sit inside the check for valid claws: if the claws fail to spawn,
            // neither plays. Either system may be absent.
            if (SoundSystem != nullptr) {
                SoundSystem->PlaySound(Config.SoundBallBall);
            }
            if (HapticSystem != nullptr) {
                HapticSystem->Play(Config.HapticBallBall);
            }
        }
    }
};

ORVEL_VIEW_ACTION(EActionType::ChipSwap, ViewChipSwapAction)

} // namespace orvel::match3::view
