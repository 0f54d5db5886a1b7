#pragma once
// One slot of the total-pass track: a reward's level count, its closed or open icon, the claim button while
// it is reached and unclaimed, the claimed mark, and a tooltip of what it holds.
//
//   item->SetData(row, [&](int32_t stage) { panel.OnClickReward(stage); }, pass.TotalPassLevel);
//   item->RefreshStatus(pass.TotalPassLevel);     // after a claim or while the bar fills
//
// A claim grants the reward and marks it in one save (a stopped process claims it at most once), then calls
// the click callback (the panel shows the reward pop-up). Reads the player state's total pass. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::shop::totalpass {

namespace cfg = ::Orvel::Match3::Config;

class TotalPassActivityData;

class TotalPassRewardItem : public platform::Component {
public:
    static void RegisterType();
    // The reward's items with their counts, index by index.
    static std::vector<std::pair<int32_t, int32_t>> RewardsOf(const cfg::PBKxRewardItem& reward);

    void Awake() override;
    void SetData(const cfg::PBKxRewardItem& config, std::function<void(int32_t)> clickCallBack, int32_t startValue);
    void RefreshStatus(float value);
    void OnClick();
    void OnShowDetail();

    bool Finish() const { return finish; }
    bool Recved() const { return recved; }
    const cfg::PBKxRewardItem* ItemData() const { return m_hasData ? &itemData : nullptr; }

    // --- set on the asset template ---
    platform::ObjectRef<platform::ui::Text> valueText;
    platform::ObjectRef<platform::GameObject> canRecvFx;
    platform::ObjectRef<platform::ui::Button> btn;
    platform::ObjectRef<platform::GameObject> line;
    platform::ObjectRef<platform::GameObject> detailRoot;
    platform::ObjectRef<ui::SpriteLoader> iconLoader;
    platform::ObjectRef<ui::SpriteLoader> iconOpenLoader;
    platform::ObjectRef<platform::GameObject> getedObj;
    platform::ObjectRef<platform::GameObject> countRoot;
    platform::ObjectRef<platform::ui::Button> detailBtn;

private:
    static TotalPassActivityData* Issue();

    bool finish = false;
    bool recved = false;
    int32_t startValue = 0;
    cfg::PBKxRewardItem itemData;
    bool m_hasData = false;
    bool m_bound = false;
    std::function<void(int32_t)> clickCallBack;
};

} // namespace orvel::shop::totalpass
