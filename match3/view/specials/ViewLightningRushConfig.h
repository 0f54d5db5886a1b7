#pragma once
// The lightning rush counter (view key "lightning_rush"): shown beside a firing rainbow while the level
// has the LightningRust activity, it counts the chips the rainbow's lightning reaches and reports each as
// a score of 1. After a swap of two rainbows it scores the whole board at once and only counts the number
// up over m_RRDuration seconds, then gives its owner's reference back.
//
// Prefab form (beside the ViewConfig fields; "m_Text" is a child path to a WorldText):
//   { "type": "ViewLightningRushConfig", "m_RRDuration": 1.2, "m_Text": "Count" }

#include "match3/view/views/ViewConfig.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class WorldText;
}

namespace orvel::match3::view {

class ViewLightningRushConfig : public ViewConfig {
public:
    static void RegisterType();
    static constexpr std::string_view Key = "lightning_rush";
    // A counter view when the level has the LightningRust activity and the asset is loaded, else an
    // empty handle; `counter` is its configuration.
    static Handle<View> Spawn(ViewController& controller, ViewLightningRushConfig*& counter);

    // A single rainbow at `pos` starts firing: the counter stands one cell above it (below on the top row).
    void InitRainbow(int2 pos);
    // Two rainbows swapped: the board's cell count is scored at once and counted up on screen.
    void InitRainbowRainbow(int2 pos1, int2 pos2);
    // One lightning reached a chip.
    void AddNumber();
    // The count-up step for `deltaTime` seconds (Update runs it with the frame time).
    void Step(float deltaTime);
    void Recycle() override;

    int32_t Number() const { return m_Num; }
    int32_t TargetNumber() const { return m_TargetNum; }

    float m_RRDuration = 0.0f;
    std::string m_TextPath;

protected:
    void ResolveReferences() override;
    void Update() override;

private:
    void ShowNumber();
    void PlaceAt(int2 cell);

    platform::ui::WorldText* m_Text = nullptr;
    int32_t m_Num = 0;
    int32_t m_TargetNum = -1;
    float m_RunTime = 0.0f;
};

} // namespace orvel::match3::view
