#pragma once
// The live-stream speed a suit would bring against the current look: "+{0}%" twice.
//
//   view->SetScoreView({currentSpeed, suitSpeed});
//
// Registered in prefabs as "LivestreamScoreView" (`fromSpeedText`, `toSpeedText`). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::makeup_battle {

class LivestreamScoreView : public platform::Component {
public:
    static constexpr std::string_view kClassName = "LivestreamScoreView";
    static void RegisterType();

    void SetScoreView(std::pair<int32_t, int32_t> speeds);

    platform::ObjectRef<platform::ui::Text> fromSpeedText, toSpeedText;
};

} // namespace orvel::liveops::makeup_battle
