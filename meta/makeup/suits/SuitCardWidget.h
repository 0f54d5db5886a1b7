#pragma once
// A collected suit's card: the suit item's icon, its name and a completed mark. The plain card that stands
// where the achievement's suit card would, with the same binding.
//
//   card->Init(3100, true, "UI_RewardShare");
//
// An id without a catalogue row leaves the icon and name as they are. Registered in prefabs as
// "SuitCardWidget" (icon, suitName, completedMark). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::makeup::suits {

class SuitCardWidget : public platform::Component {
public:
    static void RegisterType();

    void Init(int32_t suitId, bool completed, std::string_view panelName);
    int32_t SuitId() const { return m_suitId; }
    const std::string& PanelName() const { return m_panelName; }

    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Text> suitName;
    platform::ObjectRef<platform::GameObject> completedMark;

private:
    int32_t m_suitId = 0;
    std::string m_panelName;
};

} // namespace orvel::meta::makeup::suits
