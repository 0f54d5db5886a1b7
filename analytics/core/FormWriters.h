/*
 * Gives three structs the same method names and parameter types, so a fill written against one
 * works with the others. ObjectWriter keeps the C++ type of each value, TextWriter turns each into
 * a string, and ListWriter reduces them to int64_t, double, string or an absent value. Each holds
 * only a reference to the caller's container, so a writer must not outlive it.
 */
#pragma once
// One writer per container form: how each value kind is put into it. The fills are written once, over a
// writer, so the three forms cannot drift apart.

#include "analytics/core/EventDataHelper.h"

#include <optional>
#include <string_view>

namespace orvel::analytics {

struct ObjectWriter {
    sdk::ObjectMap& map;
    void Int(std::string_view key, int32_t v) { map.Set(key, EventDataHelper::GetIntObject(v)); }
    void Long(std::string_view key, int64_t v) { map.Set(key, v); }
    void UInt(std::string_view key, uint32_t v) { map.Set(key, v); }
    void Float(std::string_view key, float v) { map.Set(key, v); }
    void Double(std::string_view key, double v) { map.Set(key, v); }
    // An absent text and an empty one look the same in the map: the key is set to an empty string
    // in both cases.
    void Text(std::string_view key, std::optional<std::string_view> v) {
        map.Set(key, std::string(v.value_or(std::string_view())));
    }
    void Date(std::string_view key, const platform::DateTime& v) { map.Set(key, v); }
};

struct TextWriter {
    sdk::TextMap& map;
    void Int(std::string_view key, int32_t v) { map.Set(key, EventDataHelper::GetIntString(v)); }
    void Long(std::string_view key, int64_t v) { map.Set(key, std::to_string(v)); }
    void UInt(std::string_view key, uint32_t v) { map.Set(key, std::to_string(v)); }
    void Float(std::string_view key, float v) { map.Set(key, EventDataHelper::DefaultText(v)); }
    void Double(std::string_view key, double v) { map.Set(key, EventDataHelper::DefaultText(v)); }
    void Text(std::string_view key, std::optional<std::string_view> v) {
        map.Set(key, std::string(v.value_or(std::string_view())));
    }
    void Date(std::string_view key, const platform::DateTime& v) { map.Set(key, EventDataHelper::DefaultText(v)); }
};

struct ListWriter {
    sdk::ParameterList& list;
    // Appends without looking at the keys already present, so a key written twice gives two
    // entries.
    void Add(std::string_view key, sdk::AnalyticsParameter::Value value) {
        list.push_back({std::string(key), std::move(value)});
    }
    void Int(std::string_view key, int32_t v) { Add(key, int64_t{v}); }
    void Long(std::string_view key, int64_t v) { Add(key, v); }
    // Widening to int64_t keeps the full unsigned range: 4294967295 stays positive, where an
    // int32_t would turn it into -1.
    void UInt(std::string_view key, uint32_t v) { Add(key, int64_t{v}); }
    void Float(std::string_view key, float v) { Add(key, double{v}); }
    void Double(std::string_view key, double v) { Add(key, v); }
    void Text(std::string_view key, std::optional<std::string_view> v) {
        // Unlike the maps, the list keeps absent and empty apart: no text gives a default-made
        // Value, "" gives an empty string.
        Add(key, v ? sdk::AnalyticsParameter::Value(std::string(*v)) : sdk::AnalyticsParameter::Value());
    }
    void Date(std::string_view key, const platform::DateTime& v) { Add(key, EventDataHelper::DefaultText(v)); }
};

} // namespace orvel::analytics
