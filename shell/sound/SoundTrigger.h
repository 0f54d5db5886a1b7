#pragma once
// A scene component that posts one sound event on its own object after a delay, for animations:
//
//   trigger->StartPlaySound("SE_Star_Fly", 0.25f);   // 0.25 s of scaled game time later
//
// The wait is scaled game time and always ends on a later frame (a delay of 0 posts on the next frame). The
// event name is read when the wait ends, so a second call before the first wait ends makes both waits post
// the second name. Destroying the component, or deactivating its object, before the wait ends drops the
// post.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>

namespace orvel::shell {

class SoundTrigger : public platform::Component {
public:
    std::string soundName;
    float delay = 0.0f;

    void StartPlaySound(std::string_view sound, float soundDelay);

private:
    platform::Routine PlayAfterDelay(float seconds);
};

} // namespace orvel::shell
