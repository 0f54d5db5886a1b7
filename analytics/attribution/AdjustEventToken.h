#pragma once
// The table between the attribution events' names and the tokens the attribution service issued for
// this app, and the choosers that pick tokens. The tokens are deployment data: they are loaded from the
// content table "Analytics/AdjustEventTokens" ({"Login": "k2x9p4", ...}) and checked there; until a valid
// table is loaded every lookup gives "" and so nothing is sent.
//
//   AdjustEventToken::Load(json, &error);              // false: logged, the table stays empty
//   SDK::SendAdjustEvent(AdjustEventToken::GetToken("Gain_Gold"), false);
//
// "" stands for no token everywhere: the senders send nothing for it.

#include "platform/core/DateTime.h"
#include "shell/common/IAdjustEventNames.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::analytics {

class AdjustEventToken {
public:
    static constexpr size_t kEventCount = 129;
    static constexpr size_t kTokenLength = 6;
    static constexpr std::string_view kTableAddress = "Analytics/AdjustEventTokens";
    // Every event name of the table, by group.
    static const std::array<std::string_view, kEventCount>& EventNames();

    // Parses and checks a table: a JSON object from every event name to a token of 6 characters a-z or
    // 0-9, all distinct, and no other names. On success it replaces the table; otherwise the table is left
    // as it was and `error` says why.
    static bool Load(std::string_view json, std::string* error);
    static bool IsLoaded();
    static void ResetForTests();

    static std::string GetToken(std::string_view eventName);
    static std::string GetEventName(std::string_view token);

    // Login days 2..21, 28 and 30 reached on `day` (the creation day is day 1).
    static std::vector<std::string> GetLoginTokens(int32_t day);
    // The login days of today plus at most one return bucket; `utcNow` is the game clock's UTC now.
    static std::vector<std::string> GetSecondLoginToken(int64_t createUserIdUnixSeconds, platform::DateTime utcNow);
    static std::string GetAdStartToken(int32_t adRewardType);
    static std::string GetAdCompleteToken(int32_t adRewardType);
    // The cumulative-spend thresholds reached by `value` US dollars, in the ordinal order of their names.
    static std::vector<std::string> GetTotalPaymentTokens(float value);
    static std::string GetBeLevelToken(int32_t value);
    // Events no longer tracked: always "", so their senders send nothing. The level screens still ask for
    // them where the events happen: a gold level's diamonds, a main level's start, a booster bought in a
    // level, extra moves bought (by purchase number), pre-level boosters used (by count), in-level
    // boosters, taps, combinations and moves left at quitting, and each diamond payment, what is left after
    // it and a store purchase's price.
    static std::string GetPayToken(int32_t) { return {}; }
    static std::string GetPayLeftToken(int32_t) { return {}; }
    static std::string GetBonusLevelDiamondToken(int32_t) { return {}; }
    static std::string GetLevelStartToken(int32_t) { return {}; }
    static std::string GetPayPropToken(int32_t) { return {}; }
    static std::string GetPayStepsToken(int32_t) { return {}; }
    static std::string GetUseFrontPropToken(int32_t) { return {}; }
    static std::string GetUseInGamePropToken(int32_t) { return {}; }
    static std::string GetMatchClickToken(int32_t) { return {}; }
    static std::string GetMatchCombinationToken(int32_t) { return {}; }
    static std::string GetMatchLeftStepsToken(int32_t) { return {}; }
    static std::string GetRechargeToken(float) { return {}; }
};

// The table as the local save's once-only bookkeeping reads it.
class AdjustEventNames : public shell::IAdjustEventNames {
public:
    std::string GetEventName(std::string_view token) const override { return AdjustEventToken::GetEventName(token); }
};

} // namespace orvel::analytics
