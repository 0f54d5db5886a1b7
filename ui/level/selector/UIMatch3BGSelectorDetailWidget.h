#pragma once
// The selector's detail area: the highlighted background's picture and, while the player does not own it,
// one line per way of obtaining it (the ways of its item's `get_way` that "PBItemGetWay" lists, in order).
//
//   detail->RefreshUI(data);          // lines from the template "ConditionProto", reused across calls
//
// FirstUnlockTipsKey keeps the tips key of the first way the widget ever listed. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <optional>
#include <string>

namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

struct Match3BgData;

class UIMatch3BGSelectorDetailWidget : public UIWidget {
public:
    void RefreshUI(const Match3BgData& data);
    void RefreshLockCondition(const Match3BgData& data);

    const std::optional<std::string>& FirstUnlockTipsKey() const { return m_FirstUnlockTipsKey; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<std::string> m_FirstUnlockTipsKey;
    platform::ObjectRef<platform::GameObject> m_ConditionProto;
    platform::ObjectRef<SpriteLoader> m_Img;
};

} // namespace orvel::ui::level
