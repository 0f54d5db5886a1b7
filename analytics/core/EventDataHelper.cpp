/*
 * Writes analytics properties into the three containers the SDKs take: object map, text map and
 * parameter list. The Write templates hold the one list of properties, and a small writer per
 * container decides how a value is stored, so the three forms can't drift apart. A record fill
 * writes the common properties first if its spec asks for them, then the record's own values.
 * Everything is read from the shared sources during the fill, so SetSources has to run before the
 * first fill for real values to appear; an unset source gives a default.
 */
#include "analytics/core/EventDataHelper.h"

#include "analytics/core/AbTest.h"
#include "analytics/core/FormWriters.h"
#include "platform/core/Context.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace orvel::analytics {
namespace {

// Both ends of the range are cached, hence the + 1.
constexpr size_t kCacheSize = EventDataHelper::kCacheMax - EventDataHelper::kCacheMin + 1;

// Holds small integers ready-made in both stored forms. Slot i holds the value i + kCacheMin, and
// the lookups subtract kCacheMin again to find it.
struct NumberCaches {
    std::array<sdk::ObjectValue, kCacheSize> objects;
    std::array<std::string, kCacheSize> strings;
    NumberCaches() {
        for (size_t i = 0; i < kCacheSize; ++i) {
            const int32_t value = static_cast<int32_t>(i) + EventDataHelper::kCacheMin;
            objects[i] = value;
            strings[i] = std::to_string(value);
        }
    }
};

// Filled on the first lookup of a value within the range and kept until the program ends, so the
// pointers handed out stay valid.
const NumberCaches& Caches() {
    static const NumberCaches caches;
    return caches;
}

// A type of its own to name the context slot, so the sources don't collide with another user of
// the slots.
struct AnalyticsSourcesSeam {
    AnalyticsSources sources;
};
AnalyticsSources& MutableSources() {
    return platform::ContextSlot<AnalyticsSourcesSeam>().sources;
}

// value + 1 as unsigned: one test covers both ends of the range.
bool InCache(int32_t value) {
    // Widening to 64 bits before the subtraction avoids signed overflow near INT32_MIN. A value
    // just below the minimum becomes -1, which as unsigned is 4294967295 and fails the size test.
    return static_cast<uint32_t>(static_cast<int64_t>(value) - EventDataHelper::kCacheMin) < kCacheSize;
}

// The user property keys, in fill order, and the same with the "user_info_" prefix.
constexpr std::array<std::string_view, 36> kUserInfoKeys = {
    "uid",
    "life_li",
    "life_un",
    "user_gold",
    "bfgame_sparklingray_horizontal",
    "bfgame_sparklingray_vertical",
    "bfgame_energycube",
    "bfgame_iridescentcrystal",
    "ingame_hammer",
    "ingame_dart",
    "ingame_bowling",
    "ingame_refresh",
    "bonus_missile",
    "battlepass_exp",
    "battlepass_money",
    "infinity_money",
    "Pve_MakeUp_MoneyBig",
    "BG_TwoGay",
    "BG_Dudu_Zorid01",
    "BG_Kiss",
    "BG_Dudu_Zorid",
    "BattlePass_Checkerboard01_Big",
    "sound",
    "music",
    "click",
    "combination",
    "last_task",
    "user_star",
    "rate_score",
    "last_level",
    "user_installtime",
    "user_lastlogintime",
    "user_totalcharge",
    "user_name",
    "abtest",
    "game_version",
};

// The item ids of the properties 5 to 22, in fill order (hammer, dart, bowling, refresh).
constexpr std::array<int32_t, 18> kUserInfoItems = {1, 2, 3, 4, 5, 7, 8, 6, 15, 25, 26, 32, 56, 60, 61, 62, 63, 64};

// The prefixed keys are built once and kept, because the writers receive views into these strings.
const std::array<std::string, 36>& PrefixedUserInfoKeys() {
    static const std::array<std::string, 36> keys = [] {
        std::array<std::string, 36> result;
        for (size_t i = 0; i < kUserInfoKeys.size(); ++i) {
            result[i] = "user_info_" + std::string(kUserInfoKeys[i]);
        }
        return result;
    }();
    return keys;
}

// The one test for a loaded player in these functions: a player without its save record counts as
// none, so callers may use Data() without checking it again.
player::PlayerData* LoadedPlayer() {
    const auto& source = MutableSources().player;
    player::PlayerData* player = source ? source() : nullptr;
    return player != nullptr && player->Data() != nullptr ? player : nullptr;
}

// An empty std::function throws when called, so an unset source is turned into an absent value
// here and into empty text in the overload below.
std::optional<std::string> Call(const std::function<std::optional<std::string>()>& f) {
    return f ? f() : std::nullopt;
}
std::string Call(const std::function<std::string()>& f) {
    return f ? f() : std::string();
}

// The texts are data sent with the event, so changing one changes what is reported. A value
// outside the three named cases falls through to the last return.
std::string_view NetworkText(platform::device::NetworkReachability reachability) {
    switch (reachability) {
    case platform::device::NetworkReachability::NotReachable:
        return "断网";
    case platform::device::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "4G";
    case platform::device::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "WiFi";
    }
    return "其他";
}

// Uses whole seconds and drops the nanos part. A missing or unrepresentable time becomes the
// minimum date, so the property is written either way.
platform::DateTime InstallTime(const ::Orvel::Match3::Config::PBKxPlayer& data) {
    if (!data.has_install_time()) {
        return platform::DateTime::MinValue();
    }
    try {
        return platform::DateTime::FromUnixSeconds(data.install_time().seconds());
    } catch (const std::out_of_range&) {
        return platform::DateTime::MinValue();
    }
}

// Writes the 36 user properties in the order of kUserInfoKeys. Values and keys are matched purely
// by position, so a write added, removed or moved here needs the same change in the key array.
template <class W> void WriteUserInfo(W& w, bool prefixed) {
    const AnalyticsSources& sources = MutableSources();
    size_t index = 0;
    // Every call consumes one key, so it must be called exactly once per written value. The
    // prefixed form returns a view into the static key array, which outlives the write.
    auto key = [&]() -> std::string_view {
        const size_t i = index++;
        return prefixed ? std::string_view(PrefixedUserInfoKeys()[i]) : kUserInfoKeys[i];
    };
    player::PlayerData* player = LoadedPlayer();
    // Runs the reader just when a player is loaded, which lets the lambdas below dereference it
    // freely; without one the value is -1.
    auto playerInt = [&](auto&& read) { return player != nullptr ? static_cast<int32_t>(read()) : -1; };

    w.Text(key(), player != nullptr ? std::optional<std::string_view>(player->UserId()) : std::string_view());
    w.Int(key(), playerInt([&] { return player->Life(); }));
    w.Int(key(), -1);
    w.Int(key(), playerInt([&] { return player->Diamond(); }));
    // Fills the 18 keys from bfgame_sparklingray_horizontal to BattlePass_Checkerboard01_Big, so
    // kUserInfoItems must keep the order of those keys.
    for (const int32_t item : kUserInfoItems) {
        w.Int(key(), playerInt([&] { return UserInfoEventData::GetPropCount(item); }));
    }
    // The source says muted while the property says audible, hence the inversion. An unset source
    // counts as not muted and gives 1.
    w.Int(key(), sources.soundMute && sources.soundMute() ? 0 : 1);
    w.Int(key(), sources.musicMute && sources.musicMute() ? 0 : 1);
    w.Int(key(), playerInt([&] { return player->Data()->match_click() ? 1 : 0; }));
    w.Int(key(), playerInt([&] { return player->Data()->match_combination() ? 1 : 0; }));
    w.Int(key(), playerInt([&] { return player->Data()->last_task_id(); }));
    w.Int(key(), playerInt([&] { return player->Star(); }));
    // Negative scores are raised to 0, and a missing player gives 0 as well, unlike the -1 of the
    // integer properties.
    w.Float(key(), player != nullptr ? std::max(player->RateScore(), 0.0f) : 0.0f);
    w.Int(key(), playerInt([&] { return player->Level(); }));
    w.Date(key(), player != nullptr ? InstallTime(*player->Data()) : platform::DateTime::MinValue());
    // The login time is left at the minimum without a loaded player, even if the source could give
    // one.
    w.Date(key(), player != nullptr && sources.loginTime ? sources.loginTime() : platform::DateTime::MinValue());
    w.Float(key(), player != nullptr ? player->Data()->total_payment_prices() : -1.0f);
    // Held in a local because the writer is given a view, which must not outlive its string. The
    // same holds for the two texts below.
    const std::string name = player != nullptr ? player->UserName() : std::string();
    w.Text(key(), std::string_view(name));
    const std::string abtest = player != nullptr ? AbTest::GetStr() : std::string();
    w.Text(key(), std::string_view(abtest));
    const std::string version = Call(sources.platformVersion);
    w.Text(key(), std::string_view(version));
}

// Writes the properties shared by all events. Without a player the texts are empty and the level
// and charge are -1, so the set of keys doesn't depend on whether a save is loaded.
template <class W> void WriteCommon(W& w, sdk::ESDKType sdkType) {
    const AnalyticsSources& sources = MutableSources();
    player::PlayerData* player = LoadedPlayer();
    w.Text("uid", player != nullptr ? std::string_view(player->UserId()) : std::string_view());
    w.Date("ev_date", sources.localNow ? sources.localNow() : platform::DateTime::MinValue());
    const std::string abtest = player != nullptr ? AbTest::GetStr() : std::string();
    w.Text("abtest", std::string_view(abtest));
    const std::optional<std::string> gameVersion = Call(sources.gameVersion);
    // An absent version is passed on as no value, not as empty text, so the writer can tell the
    // two apart.
    w.Text("game_version", gameVersion ? std::optional<std::string_view>(*gameVersion) : std::nullopt);
    const std::string resVersion = Call(sources.resVersion);
    w.Text("res_version", std::string_view(resVersion));
    w.Int("level", player != nullptr ? player->Level() : -1);
    // The -1 for no player bypasses the conversion to cents, so it stays distinct from a real
    // charge of 0.
    w.Int("total_charge", player != nullptr ? sdk::SDK::Cents(player->Data()->total_payment_prices()) : -1);
    // With no reachability source the network is reported as not reachable.
    w.Text("network", NetworkText(sources.reachability ? sources.reachability()
                                                       : platform::device::NetworkReachability::NotReachable));
    const std::string country = player != nullptr ? player->GetCountry() : std::string();
    w.Text("ClientCountry", std::string_view(country));
    w.Int("timeout", sources.lastUseTime ? sources.lastUseTime() : 0);

    const sdk::IAdjust* adjust = sdk::SDK::Adjust();
    // Takes a pointer to one of the getters so that the null test and the fallback are written
    // once; a missing service and an identifier it doesn't have yet both give empty text.
    auto id = [&](std::optional<std::string> (sdk::IAdjust::*member)() const) {
        return adjust != nullptr ? (adjust->*member)().value_or(std::string()) : std::string();
    };
    // The returned string is a temporary, but it lives until the end of the full statement, so the
    // view is valid while Text runs.
    w.Text("adjust_id", std::string_view(id(&sdk::IAdjust::adjust_id)));
    w.Text("idfa", std::string_view(id(&sdk::IAdjust::idfa)));
    w.Text("idfv", std::string_view(id(&sdk::IAdjust::idfv)));
    w.Text("oaid", std::string_view(id(&sdk::IAdjust::oaid)));
    w.Text("msa_oaid", std::string_view(id(&sdk::IAdjust::msa_oaid)));
    w.Text("android_id", std::string_view(id(&sdk::IAdjust::android_id)));
    w.Text("advertising_id", std::string_view(id(&sdk::IAdjust::advertising_id)));
    w.Text("imei", std::string_view(id(&sdk::IAdjust::imei)));
    w.Text("adjust_sdk_version", std::string_view(id(&sdk::IAdjust::sdk_version)));

    // This SDK type also gets the user properties flat in the same container; the prefix keeps
    // "uid" and "abtest" from clashing with the common keys of the same name.
    if (sdkType == sdk::ESDKType::ThinkingAnalytics) {
        WriteUserInfo(w, /*prefixed=*/true);
    }
}

// Pairs the values with the keys of the spec by position and picks the writer call by the type
// actually held. The declared FieldType is not consulted here.
template <class W> void WriteValues(W& w, const RecordSpec& spec, std::span<const FieldValue> values) {
    // Checked before the loop, so a mismatch writes none of the record's own values. Common
    // properties may already be in the container by then, so a caller that catches this holds a
    // partial fill.
    if (values.size() != spec.fields.size()) {
        throw std::invalid_argument(
            fmt::format("record {}: {} values for {} keys", spec.eventName, values.size(), spec.fields.size()));
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view key = spec.fields[i].key;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An empty alternative is still written under its key, as a text without a value,
                // so the key doesn't vanish.
                if constexpr (std::is_same_v<V, std::monostate>) {
                    w.Text(key, std::nullopt);
                } else if constexpr (std::is_same_v<V, int32_t>) {
                    w.Int(key, v);
                } else if constexpr (std::is_same_v<V, int64_t>) {
                    w.Long(key, v);
                } else if constexpr (std::is_same_v<V, uint32_t>) {
                    w.UInt(key, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    w.Float(key, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    w.Double(key, v);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    w.Text(key, std::string_view(v));
                } else {
                    // Reached by whatever alternative is not named above, which has to be accepted
                    // by Date. A new alternative in FieldValue needs its own branch before this
                    // one.
                    w.Date(key, v);
                }
            },
            values[i]);
    }
}

} // namespace

// ----- sources and caches -----

void EventDataHelper::SetSources(AnalyticsSources sources) {
    // Replaces the whole set, so a source left out of the new one becomes unset and does not keep
    // its former function.
    MutableSources() = std::move(sources);
}
const AnalyticsSources& EventDataHelper::Sources() {
    return MutableSources();
}

// The range test comes first, as the index would otherwise lie outside the array. Null means not
// cached, and the caller has to build the value itself.
const sdk::ObjectValue* EventDataHelper::CachedIntObject(int32_t value) {
    return InCache(value) ? &Caches().objects[static_cast<size_t>(value - kCacheMin)] : nullptr;
}

const std::string* EventDataHelper::CachedIntString(int32_t value) {
    return InCache(value) ? &Caches().strings[static_cast<size_t>(value - kCacheMin)] : nullptr;
}

// Returns a copy in either case, so the caller needn't know whether the value was cached.
sdk::ObjectValue EventDataHelper::GetIntObject(int32_t value) {
    const sdk::ObjectValue* cached = CachedIntObject(value);
    return cached != nullptr ? *cached : sdk::ObjectValue(value);
}

std::string EventDataHelper::GetIntString(int32_t value) {
    const std::string* cached = CachedIntString(value);
    return cached != nullptr ? *cached : std::to_string(value);
}

// The "{}" format gives the shortest text that reads back as the same number, so 0.1f becomes
// "0.1" and not a long expansion. It doesn't depend on the locale.
std::string EventDataHelper::DefaultText(float value) {
    return fmt::format("{}", value);
}
std::string EventDataHelper::DefaultText(double value) {
    return fmt::format("{}", value);
}
std::string EventDataHelper::DefaultText(const platform::DateTime& value) {
    // The slashes are quoted to make them literal characters of the format.
    return value.ToString("MM'/'dd'/'yyyy HH:mm:ss");
}

bool CommonEventData::HasPlayerData() {
    return LoadedPlayer() != nullptr;
}

int32_t UserInfoEventData::GetPropCount(int32_t propId) {
    player::PlayerData* player = LoadedPlayer();
    // Without a player the count is 0, the same as for an item not owned; WriteUserInfo tests the
    // player first and writes -1 instead.
    return player != nullptr ? player->GetProp(propId) : 0;
}

// ----- common properties -----

void EventDataHelper::FillCommonEventDataDictionary(const CommonEventData&, sdk::ObjectMap& dict,
                                                    sdk::ESDKType sdkType) {
    ObjectWriter w{dict};
    WriteCommon(w, sdkType);
    // For this SDK type the object map carries the user properties twice: flat with the prefix,
    // from WriteCommon, and here unprefixed in a map of their own under "user_info". The text map
    // and the list get just the flat form.
    if (sdkType == sdk::ESDKType::ThinkingAnalytics) {
        auto nested = std::make_shared<sdk::ObjectMap>();
        FillUserInfoEventDataDictionary(UserInfoEventData{}, *nested, sdkType);
        // Shared as const, so the nested map can't be changed through the stored pointer.
        dict.Set("user_info", std::shared_ptr<const sdk::ObjectMap>(std::move(nested)));
    }
}

void EventDataHelper::FillCommonEventDataDictionary(const CommonEventData&, sdk::TextMap& dict, sdk::ESDKType sdkType) {
    TextWriter w{dict};
    WriteCommon(w, sdkType);
}

void EventDataHelper::FillCommonEventDataList(const CommonEventData&, sdk::ParameterList& parameters,
                                              sdk::ESDKType sdkType) {
    ListWriter w{parameters};
    WriteCommon(w, sdkType);
}

// ----- user properties -----

void EventDataHelper::FillUserInfoEventDataDictionary(const UserInfoEventData&, sdk::ObjectMap& dict, sdk::ESDKType) {
    ObjectWriter w{dict};
    // False selects the plain keys: here the user properties stand alone, with no common
    // properties to collide with.
    WriteUserInfo(w, false);
}

void EventDataHelper::FillUserInfoEventDataDictionary(const UserInfoEventData&, sdk::TextMap& dict, sdk::ESDKType) {
    TextWriter w{dict};
    WriteUserInfo(w, false);
}

void EventDataHelper::FillUserInfoEventDataList(const UserInfoEventData&, sdk::ParameterList& parameters,
                                                sdk::ESDKType) {
    ListWriter w{parameters};
    WriteUserInfo(w, false);
}

// ----- records declared as data -----

void EventDataHelper::FillRecordDictionary(const RecordSpec& spec, std::span<const FieldValue> values,
                                           sdk::ObjectMap& dict, sdk::ESDKType sdkType) {
    // Common properties go in before the record's own values, and the SDK type is handed on
    // because it decides whether user properties are added.
    if (spec.commonProperties) {
        FillCommonEventDataDictionary({}, dict, sdkType);
    }
    ObjectWriter w{dict};
    WriteValues(w, spec, values);
}

void EventDataHelper::FillRecordDictionary(const RecordSpec& spec, std::span<const FieldValue> values,
                                           sdk::TextMap& dict, sdk::ESDKType sdkType) {
    if (spec.commonProperties) {
        FillCommonEventDataDictionary({}, dict, sdkType);
    }
    TextWriter w{dict};
    WriteValues(w, spec, values);
}

void EventDataHelper::FillRecordList(const RecordSpec& spec, std::span<const FieldValue> values,
                                     sdk::ParameterList& parameters, sdk::ESDKType sdkType) {
    // Decided before anything is written, so an Empty record leaves the list untouched even if its
    // spec asks for common properties, as the attribution record's does.
    switch (spec.listForm) {
    case ListForm::Empty:
        return;
    case ListForm::NotImplemented:
        // Such a record can be filled as a dictionary but not as a list; asking for the list
        // throws instead of sending an incomplete event.
        throw std::logic_error(fmt::format("record {}: no parameter list form", spec.eventName));
    case ListForm::Fill:
        break;
    }
    if (spec.commonProperties) {
        FillCommonEventDataList({}, parameters, sdkType);
    }
    ListWriter w{parameters};
    WriteValues(w, spec, values);
}

} // namespace orvel::analytics
