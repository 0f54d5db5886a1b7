/*
 * Posts a named sound on this component's object after a delay, keeping the request in fields
 * while a routine waits.
 */
#include "app/sound/SoundTrigger.h"

#include "app/sound/SoundSystem.h"
#include "platform/core/GameObject.h"

namespace orvel::app {

void SoundTrigger::StartPlaySound(std::string_view sound, float soundDelay) {
    soundName = sound;
    delay = soundDelay;
    StartRoutine(PlayAfterDelay(soundDelay));
}

platform::Routine SoundTrigger::PlayAfterDelay(float seconds) {
    co_await platform::Seconds{seconds};
    SoundSystem::Post(soundName, GetGameObject());
}

} // namespace orvel::app
