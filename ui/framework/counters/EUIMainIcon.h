#pragma once
// Bit flags naming the main screen's icons, for the counters and the flyers that aim at them. `All` covers
// the sixteen lowest bits only (`Diamond` to `Pegeant`).

#include <cstdint>

namespace orvel::ui {

enum class EUIMainIcon : int32_t {
    None = 0,
    Diamond = 1,
    Life = 2,
    Setting = 4,
    Play = 8,
    Star = 16,
    Task = 32,
    Chapter = 64,
    Mail = 128,
    Collect = 256,
    LimitedRoomMoney = 512,
    Player = 1024,
    Live = 2048,
    MakeUpMoney = 4096,
    TopLeft = 8192,
    Glamroom = 16384,
    Pegeant = 32768,
    All = 65535,
    LuckyCharm = 65536,
    PurpleMoney = 131072,
    StarCoin = 262144,
    Ignore = INT32_MIN,
};

constexpr EUIMainIcon operator|(EUIMainIcon a, EUIMainIcon b) {
    return static_cast<EUIMainIcon>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// True when every flag of `flag` is set in `flags` (and `flag` is not None).
constexpr bool HasFlag(EUIMainIcon flags, EUIMainIcon flag) {
    const auto f = static_cast<int32_t>(flag);
    return f != 0 && (static_cast<int32_t>(flags) & f) == f;
}

} // namespace orvel::ui
