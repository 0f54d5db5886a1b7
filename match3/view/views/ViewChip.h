#pragma once
// The view of one engine chip: the chip's identity copied from its ChipInfo, and chip action messages
// turned into calls on the configuration. The controller holds chip views by the engine's chip key in
// ViewChipHandles.
//
//   ViewChipHandle chip = spawner.SpawnChip(info, nullptr);   // Init(info) done
//   controller.AddChip(info.Key, chip);
//   chip.ViewChip()->OnAction(EChipActionType::MinusGrade, gradeParam);

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/view/views/View.h"

namespace orvel::match3::view {

class ViewController;

class ViewChip : public View {
public:
    void Init(const ChipInfo& chipInfo);
    void SetGrade(int32_t grade);
    void SetPatternId(uint32_t patternId);
    // The cell the view reports; the picture does not move.
    void SetPos(int2 pos) { Pos = pos; }
    void UpdateGrade(int32_t currGrade);
    bool OnAppear(float& useTime);
    void OnBeginFadeOut();
    void PlayAnimation(std::string_view animName, bool loop, float length);
    void StopAnimation();
    void OnCollect(int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam);

    ChipInfo GetChipInfo() const;
    ViewController* GetViewController() const;
    void OnRecycle() override;

    int32_t Key = 0;
    uint32_t ChipId = 0;
    EChipType ChipType = config::EChipType_None;
    int32_t Grade = 0;
    EColor Color = config::EColor_None;
    int32_t GroupId = 0;
    int32_t GroupIndex = 0;
    uint32_t PatternId = 0;
    int2 Pos;
    bool IsFalling = false;
};

// A chip view with the version it had when the handle was made.
class ViewChipHandle {
public:
    ViewChipHandle() = default;
    explicit ViewChipHandle(Handle<view::ViewChip> handle) : m_Handle(handle), m_ViewChip(handle.Item) {}

    view::ViewChip* ViewChip() const { return m_ViewChip; }
    const Handle<view::ViewChip>& GetHandle() const { return m_Handle; }
    bool IsVaild() const { return m_Handle.IsVaild(); }
    void AddReference() const { m_Handle.AddReference(); }
    void RemoveReference() const { m_Handle.RemoveReference(); }

    // These expect a valid handle; a stale one logs and does nothing (Key answers 0).
    int32_t Key() const;
    void SetPosition(platform::ui::Vector3 position) const;
    void PlayAnimation(std::string_view animName, bool loop, float length) const;
    void StopAnimation() const;

    friend bool operator==(const ViewChipHandle& a, const ViewChipHandle& b) { return a.m_Handle == b.m_Handle; }

private:
    Handle<view::ViewChip> m_Handle;
    view::ViewChip* m_ViewChip = nullptr;
};

} // namespace orvel::match3::view
