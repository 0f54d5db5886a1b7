#pragma once
// Tips over the board where pieces of the running collect event are gathered ("+n" for two seconds), the
// level screen's "CollectTipsPool". Which collect messages show a tip depends on the collect event: event
// 13 counts pieces as they appear (spawns), every other event as they go (removals, after the pieces' 2 s
// flight); combined bombs and rockets are summed and shown once per 6 (bomb with rocket) or 2 (two
// rockets) messages.
//
//   tips->PrepareTips(view->GetPos(cell), 3, match3::GenerateCollectType::Remove);   // a board position
//
// Tips are copies of the template child (at least two images and a text), pooled and reused once hidden.
// With `open` false no tip is ever made. Main thread only.

#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel::ui::level {

class CollectTips : public platform::Component {
public:
    struct TipInfo {
        int32_t TotalCollectNum = 0;
        int32_t Count = 0;
    };
    // The collect event whose pieces count as they appear.
    static constexpr int32_t kSpawnCountedCollectId = 13;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kDelaySeconds = 2.0f;

    bool open = false;
    platform::ObjectRef<platform::GameObject> tipTemplate;
    float offsetY = 1.0f;
    // From the board's world position of a tip to the tip's own world position (the level screen maps it
    // onto its overlay canvas; without a mapping the position is used as it stands).
    std::function<platform::ui::Vector3(platform::ui::Vector3)> toTipPosition;

    void PrepareTips(platform::ui::Vector3 pos, int32_t collectNum, match3::GenerateCollectType type);

    const std::vector<platform::ObjectRef<platform::GameObject>>& Pool() const { return pool; }
    static void RegisterType();

protected:
    void Start() override;

private:
    platform::GameObject* TakeTip();
    platform::Routine ShowAfter(platform::ObjectRef<platform::GameObject> tip, platform::ui::Vector3 pos,
                                int32_t number, float delay);
    void Show(platform::GameObject& tip, platform::ui::Vector3 pos, int32_t number);
    // Adds one message to a combination's sum; true (and the sum in `number`) on every `every`-th.
    static bool Combine(TipInfo& info, int32_t collectNum, int32_t every, int32_t& number);

    std::vector<platform::ObjectRef<platform::GameObject>> pool;
    int32_t _collectId = 0;
    TipInfo _bombRocketInfo;
    TipInfo _rocketRocketInfo;
};

// A tappable element that shows the "SymbolTips" toast.
class EndLevelClickEvent : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    void OnPointerClick(platform::ui::PointerEventData& data) override;
};

} // namespace orvel::ui::level
