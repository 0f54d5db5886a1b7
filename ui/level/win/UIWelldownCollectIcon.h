#pragma once
// The collect event's pieces on the level-won panel: UIWelldownCollectIcon (the piece and the number
// collected, hidden until played) and the grid of collect rewards granted during the panel, whose diamond
// and make-up money cells fly to their counters. Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIWelldownCollectIcon : public UIWidget {
public:
    // `buffx2`: the win's points were doubled by the double-points buff (as its claim says).
    void Init(int32_t collectId, int32_t collectNum, match3::ELevelMode levelMode, bool buffx2);
    void Play();
    void UpdateCollectNumText();
    bool HasBuffx2 = false;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_CollectNum = 0;
    match3::ELevelMode m_LevelMode = match3::ELevelMode::Normal;
};

class UIWelldownCollectRewardWidget : public UIWidget {
public:
    void Init(int32_t itemId, int32_t itemNum);
    // Plays the fly clip; its length in seconds (0 without an animation).
    float PlayFly();
    int32_t ItemId = 0;
    int32_t ItemNum = 0;

    static void RegisterType();
};

class UIWelldownCollectRewardLayoutWidget : public UIWidget {
public:
    void Init(const std::vector<std::pair<int32_t, int32_t>>& rewards);
    int32_t GetItemNum(int32_t itemId) const;
    platform::Routine PlayFly();
    const std::vector<platform::ObjectRef<UIWelldownCollectRewardWidget>>& Items() const { return m_Items; }

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::vector<platform::ObjectRef<UIWelldownCollectRewardWidget>> m_Items;
};

} // namespace orvel::ui::level
