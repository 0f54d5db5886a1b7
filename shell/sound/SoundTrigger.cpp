/*
 * Keeps the event name in a public field and passes the delay to a routine, which sleeps and then
 * hands the name to SoundSystem.
 */
#include "shell/sound/SoundTrigger.h"

#include "platform/core/GameObject.h"
#include "shell/sound/SoundSystem.h"

namespace orvel::shell {

void SoundTrigger::StartPlaySound(std::string_view sound, float soundDelay) {
    soundName = sound;
    delay = soundDelay;
    StartRoutine(PlayAfterDelay(soundDelay));
}

platform::Routine SoundTrigger::PlayAfterDelay(float seconds) {
    co_await platform::Seconds{seconds};
    SoundSystem::Post(soundName, GetGameObject());
}

} // namespace orvel::shell
