#pragma once
// The back-end kinds of the SDK facade and the offers a store purchase can start from.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::sdk {

// Fills tell only ThinkingAnalytics apart from every other kind.
enum class ESDKType : int32_t {
    Default = 0,
    Facebook = 1,
    Google = 2,
    Appsflyer = 3,
    ThinkingAnalytics = 4,
    Firebase = 5,
    LunarConsole = 6,
    Adjust = 7,
    Apple = 8,
    AIHelp = 9,
};

enum class EPaymentSource : int32_t {
    None = 0,
    LifeGiftPack = 1,
    NoviceGiftPack = 2,
    TimeLimitedPack = 3,
    ExtraStep = 4,
    Prop_HRocket = 5,
    Prop_VRocket = 6,
    Prop_Bomb = 7,
    Prop_Rainbow = 8,
    Prop_Hammer = 9,
    Prop_Refresh = 10,
    Prop_Dart = 11,
    Prop_Bowling = 12,
    Betting = 13,
    Battlepass = 14,
    StageGiftPack = 15,
    WeekGiftPack = 16,
    LimitedRoom = 17,
    EndlessGiftPack = 18,
    MAKE_UP_STORE = 19,
    TriggerGiftPack = 20,
    MakeUpGiftPack = 21,
    BigExchange = 22,
    LimitedThemePack = 23,
    NewPlayerGiftPack = 24,
    NewLevelGiftPack = 25,
    FlipCard = 26,
};

// The kind's enumeration name ("ThinkingAnalytics"); the decimal text for a value without one.
std::string ToString(ESDKType type);
// The source's enumeration name ("Prop_VRocket"); empty for a value without one.
std::string_view EnumName(EPaymentSource source);

} // namespace orvel::sdk
