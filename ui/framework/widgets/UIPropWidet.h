#pragma once
// The item cell many panels use: an item's icon with its count, the time left of a time-limited item, or
// the text of a badge item, and a click callback.
//
//   cell->RefreshUI(11, "x50", nullptr);     // diamonds, count text "x50"
//   cell->RefreshUI(13);                     // lives as the player holds them (count or time left)
//
// Children bound by name: "PropNum" (count text), "PropImg" (icon SpriteLoader), "BadgeText", "TimeRemaining"
// (text), "TimeObj", "InfiniteObj", "PropButton". A time value above 0 shows "TimeRemaining" in the
// duration format (with leading zeros) instead of the count. Every RefreshUI with a callback adds it;
// "PropButton" runs them all with the shown row. Reads the config tables and player state installed in
// UIServices. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "shell/config/ItemIcon.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvel::Match3::Config {
class PBItem;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class SpriteLoader;

class UIPropWidet : public UIWidget {
public:
    using PBItem = ::Orvel::Match3::Config::PBItem;
    using ClickHandler = std::function<void(const PBItem&)>;

    void RefreshUI(int32_t propId, const std::string& propNum, ClickHandler onClick,
                   shell::EIconSize sizeType = shell::EIconSize::Default);
    void RefreshUI(const PBItem& item, const std::string& propNum, int64_t lastTimeTick,
                   shell::EIconSize sizeType = shell::EIconSize::Default);
    void RefreshUI(int32_t propId);
    // The running time-limited row of the item, or its own row; null for an id not in the table.
    static const PBItem* GetPropCfg(int32_t propId);

    const PBItem* cfg() const { return m_cfg; }

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void Click();

    bool m_IsInit = false;
    const PBItem* m_cfg = nullptr;
    std::vector<ClickHandler> OnClick;
    platform::ObjectRef<platform::ui::Text> PropNum;
    platform::ObjectRef<SpriteLoader> PropImg;
    platform::ObjectRef<platform::ui::Text> BadgeText;
    platform::ObjectRef<platform::ui::Text> TimeRemaining;
    platform::ObjectRef<platform::GameObject> TimeObj;
    platform::ObjectRef<platform::GameObject> InfiniteObj;
    platform::ObjectRef<platform::ui::Button> PropButton;
};

} // namespace orvel::ui
