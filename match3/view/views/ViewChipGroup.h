#pragma once
// The view of a multi-cell chip group (a path of linked pieces, a mat, a road): its member chip views by
// the engine's chip key. The controller keeps groups under (chip type, group id) and routes the messages of
// member chips here. Group kinds override what they show differently; the plain path group spawns one chip
// view per member.
//
//   std::unique_ptr<ViewChipGroup> group = spawner.SpawnChipGroup(type, groupId, infos);  // OnInit done
//   group->OnAction(key, EChipActionType::MinusGrade, param);
//   if (group->OnDestroy(key)) { /* the group showed it: play the destroy sound */ }

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/view/views/ViewChip.h"

#include <map>
#include <vector>

namespace orvel::match3::view {

class IView9GridContainer;
class Match3ViewConfig;
class ViewSpawner;

class ViewChipGroup : public IView {
public:
    ViewChipGroup(EChipType chipType, int32_t groupId, ViewSpawner& spawner);

    virtual void OnInit(const std::vector<ChipInfo>& chipInfos);
    // Whether the group showed the member's destruction (true plays the chip's destroy sound).
    virtual bool OnDestroy(int32_t key);
    // Whether the group took the member's collection over.
    virtual bool OnCollect(int32_t key, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                           IFlyGoalAction* flyAction);
    virtual void OnAction(int32_t key, EChipActionType chipActionType, IActionParam* chipActionParam);
    // The member's chip view while its handle is valid, else null.
    ViewChip* GetView(int32_t key) const;

    // --- IView: the group as a whole ---
    platform::ui::Transform* GetTransform() const override { return nullptr; }
    platform::GameObject* GetGameObject() const override { return nullptr; }
    int32_t Version() const override { return 1; }
    // Gives back every valid member view's reference and forgets them.
    void RemoveReference() override;
    void SetSortingOrder(int order) override;
    // Passed to each valid member view.
    void SetAlpha(float alpha) override;
    void SetVisible(bool visible) override;

    const std::map<int32_t, ViewChipHandle>& Views() const { return m_Views; }
    Match3ViewConfig& Config() const;

    const EChipType ChipType;
    const int32_t GroupId;

protected:
    // One chip view per chip info, at its cell, kept under its key (the container: null for the controller).
    void SpawnMembers(const std::vector<ChipInfo>& chipInfos, IView9GridContainer* view9GridContainer);
    // The same for one chip info; the handle is also returned.
    ViewChipHandle SpawnMember(const ChipInfo& chipInfo, IView9GridContainer* view9GridContainer);
    // Drops the member's reference and forgets it; false when the key is no member.
    bool RemoveMember(int32_t key);

    ViewSpawner& m_ViewSpawner;
    std::map<int32_t, ViewChipHandle> m_Views;
};

// One chip view per member, registered by key.
class ViewChipPathGroup : public ViewChipGroup {
public:
    using ViewChipGroup::ViewChipGroup;
    void OnInit(const std::vector<ChipInfo>& chipInfos) override;
    bool OnDestroy(int32_t key) override;
    bool OnCollect(int32_t, int32_t, int32_t, const FlyGoalParam&, IFlyGoalAction*) override { return false; }
};

} // namespace orvel::match3::view
