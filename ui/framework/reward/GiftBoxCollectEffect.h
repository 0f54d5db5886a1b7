#pragma once
// The collect effect of a gift box of the reward pop-up ("GiftBox/" prefabs). The pop-up tells it which
// bundle it holds and itself when it builds the box; Play looks the gift pack up and ends 0.1 s later, and
// shows nothing: the box's own clips are its effect.
//
//   effect->_id = bundle.id(); effect->_rewardPopPanel = popup;   // done by the reward pop-up
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace orvel::ui {

class CommonRewardPopPanel;

class GiftBoxCollectEffect : public platform::Component {
public:
    static constexpr float kPlaySeconds = 0.1f;

    int32_t _id = 0;
    platform::ObjectRef<CommonRewardPopPanel> _rewardPopPanel;

    void Play();
    bool IsPlaying() const { return m_playing; }
    static void RegisterType();

private:
    platform::Routine PlayRoutine();

    bool m_playing = false;
};

} // namespace orvel::ui
