/*
 * Turns the SDK kind and the payment source into text by using the enum value as an index into a
 * fixed name table. The two differ on values outside their table: the kind falls back to its
 * number, the source to an empty view. The tables are positional, so their order has to follow the
 * enum values.
 */
#include "sdk/core/SDKTypes.h"

#include <array>

namespace orvel::sdk {

// Gives a readable text for any value, which suits the error messages built from it: 4 gives
// "ThinkingAnalytics", 12 gives "12".
std::string ToString(ESDKType type) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "Default",  "Facebook",     "Google", "Appsflyer", "ThinkingAnalytics",
        "Firebase", "LunarConsole", "Adjust", "Apple",     "AIHelp"};
    // A negative value becomes a large unsigned one, so the single size check covers both ends.
    // For -1 the index is 4294967295, and the signed cast below prints "-1".
    const auto value = static_cast<uint32_t>(type);
    return value < kNames.size() ? std::string(kNames[value]) : std::to_string(static_cast<int32_t>(type));
}

std::string_view EnumName(EPaymentSource source) {
    // Inserting a name in the middle shifts every later one. The size is explicit: an extra name
    // fails to compile, but a missing one leaves an empty view at the end.
    static constexpr std::array<std::string_view, 27> kNames = {"None",
                                                                "LifeGiftPack",
                                                                "NoviceGiftPack",
                                                                "TimeLimitedPack",
                                                                "ExtraStep",
                                                                "Prop_HRocket",
                                                                "Prop_VRocket",
                                                                "Prop_Bomb",
                                                                "Prop_Rainbow",
                                                                "Prop_Hammer",
                                                                "Prop_Refresh",
                                                                "Prop_Dart",
                                                                "Prop_Bowling",
                                                                "Betting",
                                                                "Battlepass",
                                                                "StageGiftPack",
                                                                "WeekGiftPack",
                                                                "LimitedRoom",
                                                                "EndlessGiftPack",
                                                                "MAKE_UP_STORE",
                                                                "TriggerGiftPack",
                                                                "MakeUpGiftPack",
                                                                "BigExchange",
                                                                "LimitedThemePack",
                                                                "NewPlayerGiftPack",
                                                                "NewLevelGiftPack",
                                                                "FlipCard"};
    const auto value = static_cast<uint32_t>(source);
    // The view points at a string literal, so it stays valid after the call. Value 0 gives "None",
    // while 27 and above give an empty view, so callers can tell the two apart.
    return value < kNames.size() ? kNames[value] : std::string_view();
}

} // namespace orvel::sdk
