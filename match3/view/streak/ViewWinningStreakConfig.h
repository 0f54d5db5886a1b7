#pragma once
// The winning-streak plate: it carries the level's free boosters on one of its tiers (one tier per streak
// step), plays its open animation, then flies each booster to its cell, where the booster takes the place of
// the chip that stood there; the first landing reports the streak complete to the engine. The plate goes
// after its close animation (at once without one).
//
//   plate->OnOpen(param.WinningStreak, param.WinningStreakPropIds, param.ReplaceChipKeys, param.SpawnChipInfos);
//   // the open animation's end calls OnOpenCompleted (at once without an open animation), the close
//   // animation's end OnCloseCompleted, as animation events of those names
//
// Prefab form (beside the ViewConfig fields; paths are child paths):
//   { "type": "ViewWinningStreakConfig", "m_Animator": ".", "m_OpenAnimation": "open",
//     "m_CloseAnimation": "close",
//     "m_PropRoots": [ { "Parent": "Tier1", "Roots": ["Tier1/Slot1"] }, ... ] }

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/ui/animation/AnimationClip.h"

#include <span>
#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animator;
}

namespace orvel::match3::view {

// A booster landed on its cell: the chip it replaces goes, the booster plays its spawn, and the first one
// tells the engine that the streak boosters are in place.
struct DelayRemoveChipAction final : ITick<ViewController*, ViewChipHandle, ViewChipHandle, bool> {
    static DelayRemoveChipAction Instance;
    void OnTick(ViewController* viewController, ViewChipHandle viewChipHandle, ViewChipHandle spawnViewChip,
                bool isFirst) override;
};

class ViewWinningStreakConfig : public ViewConfig, public platform::ui::IAnimationEventReceiver {
public:
    static void RegisterType();
    // Seconds a booster flies from the plate to its cell.
    static constexpr float kFlySeconds = 0.5f;

    // One tier: its container, shown or hidden as a whole, and the slots its boosters sit in.
    struct PropConfigs {
        platform::GameObject* Parent = nullptr;
        std::vector<platform::GameObject*> Roots;
    };

    // The tier of a streak: 1 the first, 2 the second, 3 and more the third; below 1 the first.
    static int TierOf(int32_t winningStreak, size_t tierCount);

    void OnOpen(int32_t winningStreak, std::span<const EPropId> winningStreakPropIds,
                std::span<const int32_t> replaceChipKeys, std::span<const ChipInfo> spawnChipInfos);
    // The boosters take off (once per open); the plate closes, or goes at once without a close animation.
    void OnOpenCompleted();
    // The plate goes.
    void OnCloseCompleted();
    void OnAnimationEvent(const platform::ui::AnimationEvent& event) override;
    void Recycle() override;

    int ShownTier() const { return m_ShownTier; }
    bool HasTakenOff() const { return m_HasTakenOff; }
    const PoolVector<ViewChipHandle>* SpawnViewChips() const {
        return m_SpawnViewChips.IsVaild() ? &m_SpawnViewChips.List() : nullptr;
    }
    const std::vector<PropConfigs>& PropRoots() const { return m_PropRoots; }

    std::string m_OpenAnimation;
    std::string m_CloseAnimation;
    std::string m_AnimatorPath;
    struct PropConfigPaths {
        std::string Parent;
        std::vector<std::string> Roots;
    };
    std::vector<PropConfigPaths> m_PropRootPaths;

protected:
    void ResolveReferences() override;

private:
    void PlayState(const std::string& state);
    void ReleaseLists();

    platform::ui::Animator* m_Animator = nullptr;
    std::vector<PropConfigs> m_PropRoots;
    ListHandle<ViewChipHandle> m_ReplaceViewChips;
    ListHandle<ViewChipHandle> m_SpawnViewChips;
    ListHandle<int2> m_SpawnPoses;
    int m_ShownTier = -1;
    bool m_HasTakenOff = false;
};

} // namespace orvel::match3::view
