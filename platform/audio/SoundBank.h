#pragma once
// A sound bank: events (what a posted name does), buses (a mixing tree with volumes) and real-time
// parameters, read from JSON. The game only names events and parameters; what they do lives here.
//
//   {
//     "buses": {
//       "Master": {"volume": 1.0},
//       "Music":  {"parent": "Master"},
//       "SFX":    {"parent": "Master", "volume": 0.9}
//     },
//     "parameters": {
//       "Volume_BGM": {"default": 60, "min": 0, "max": 100, "bus": "Music"}
//     },
//     "events": {
//       "BGM_Scene":   [{"action": "stop", "bus": "Music"},
//                       {"action": "play", "sounds": ["Sounds/Bgm_Scene"], "bus": "Music", "loop": true}],
//       "SE_UI_Button": [{"action": "play", "sounds": ["Sounds/Click_A", "Sounds/Click_B"], "bus": "SFX"}],
//       "BGM_Mute_On": [{"action": "mute", "bus": "Music"}],
//       "Duck":        [{"action": "setVolume", "bus": "Music", "volume": 0.4}]
//     }
//   }
//
// Actions, run in order when the event is posted:
// - "play": plays on "bus" (default "Master") at "volume" (0..1, default 1), looping when "loop" is true.
//   With several "sounds", "mode" "sequence" (default) plays the next one on each post, round robin;
//   "all" plays them together. Sounds are asset addresses.
// - "stop": stops what plays on "bus" (and the buses below it), or the instances of "event"; with neither,
//   the instances on the posting object.
// - "setVolume": sets the volume (0..1) of "bus".
// - "mute", "unmute": mutes or unmutes "bus"; its volume is kept for the unmute.
// A parameter bound to a bus scales it by (value - min) / (max - min), clamped to 0..1, using the value the
// playing object sees (its own, else the global one, else the default).
//
// A bank that is not JSON or not of this shape is logged and read as empty; a single bad entry is logged
// and skipped, and the rest of the bank is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::audio {

struct BusDef {
    std::string name{};
    std::string parent{}; // empty for a root
    float volume = 1.0f;
};

struct ParameterDef {
    std::string name{};
    float defaultValue = 0.0f;
    float min = 0.0f;
    float max = 100.0f;
    std::string bus{}; // empty: not bound to a bus
};

enum class ActionType : uint8_t { Play = 0, Stop = 1, SetVolume = 2, Mute = 3, Unmute = 4 };
enum class PlayMode : uint8_t { Sequence = 0, All = 1 };

struct ActionDef {
    ActionType type = ActionType::Play;
    std::vector<std::string> sounds{};
    std::string bus{};
    std::string event{}; // Stop
    float volume = 1.0f;
    bool loop = false;
    PlayMode mode = PlayMode::Sequence;
};

struct EventDef {
    std::string name{};
    std::vector<ActionDef> actions{};
};

class SoundBank {
public:
    // `name` is the bank's name for logs and unloading ("Common.bnk").
    static SoundBank Parse(std::string_view name, std::string_view json);

    const std::string& Name() const { return m_name; }
    bool IsEmpty() const { return m_events.empty() && m_buses.empty() && m_parameters.empty(); }
    const std::vector<BusDef>& Buses() const { return m_buses; }
    const std::vector<ParameterDef>& Parameters() const { return m_parameters; }
    const std::vector<EventDef>& Events() const { return m_events; }
    const EventDef* FindEvent(std::string_view name) const;
    // Every sound address the bank's play actions name, once each, sorted.
    std::vector<std::string> SoundAddresses() const;

private:
    std::string m_name;
    std::vector<BusDef> m_buses;
    std::vector<ParameterDef> m_parameters;
    std::vector<EventDef> m_events;
};

} // namespace orvel::platform::audio
