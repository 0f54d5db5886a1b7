#pragma once
// A reward tooltip: a box next to an anchor with a grid of reward cells (icon and "x" count) and a title,
// or a plain text. Instances come from TooltipManager; the close button releases them.
//
//   tooltip->OnShowRewards({11, 12}, {50, 3}, anchor, 3, 50, 100, 0, 1.0f, "Rewards");
//   tooltip->DisplayText(anchor, 400, 200, "Collect stars in levels.");
//
// Box size for n rewards: cols = min(n, limitW), rows = ceil(n / limitW); the grid's cell size, spacing
// (counted once per column and once per row) and padding, plus the offsets. A `limitW` below 1 counts as 1.
// A single gift-bundle id shows the bundle's contents. References are set in the tooltip's prefab; reward
// cells are pooled per instance. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/UIMath.h"
#include "schema/config/TableText.h"

#include <span>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class Button;
class GridLayoutGroup;
class RectTransform;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class Tooltip : public platform::Component {
public:
    using ItemCount = schema::config::ItemCount;

    platform::ObjectRef<platform::ui::Text> titleText;
    platform::ObjectRef<platform::ui::RectTransform> scRect;
    platform::ObjectRef<platform::GameObject> detailRoot;
    platform::ObjectRef<platform::GameObject> showRoot;
    platform::ObjectRef<platform::GameObject> rewardItem;
    platform::ObjectRef<platform::GameObject> rewardRoot;
    platform::ObjectRef<platform::ui::Button> closeBtn;
    platform::ObjectRef<platform::ui::GridLayoutGroup> layout;
    float tipOffset = 45.0f;

    void OnShowRewards(std::span<const int> ids, std::span<const int> nums, const platform::GameObject* root,
                       int limitW, int offsetW, int offsetH, int constraintCount, float scale,
                       const std::string& title);
    void DisplayText(const platform::GameObject* root, int w, int h, const std::string& text);
    void ShowTitle(const std::string& title);
    void ShowReward(const std::vector<ItemCount>& rewards, const platform::GameObject* root, int limitW, int offsetW,
                    int offsetH, float scale, int constraintCount);

    // The rewards to show: a single gift bundle's contents, else the ids paired with their counts.
    static std::vector<ItemCount> ExtractRewards(std::span<const int> ids, std::span<const int> nums);
    static platform::ui::Vector2 BoxSize(int count, int limitW, int offsetW, int offsetH,
                                         platform::ui::Vector2 cellSize, platform::ui::Vector2 spacing,
                                         platform::ui::RectOffset padding);

    size_t PoolSize() const { return _itemPool.size(); }

protected:
    void Awake() override;

private:
    void Place(const platform::GameObject* root);

    std::vector<platform::ObjectRef<platform::GameObject>> _itemPool;
};

} // namespace orvel::ui
