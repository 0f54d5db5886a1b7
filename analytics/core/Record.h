#pragma once
// The analytics records declared as data: an event name and its ordered typed keys, with one generic fill
// per container form. A record is a RecordSpec and the values of its fields, in the spec's order.
//
//   inline constexpr FieldSpec kSetFields[] = {{"action", FieldType::Text}};
//   inline constexpr RecordSpec kSetEvent{"set", kSetFields};
//   SDK::SendEvent(Record(kSetEvent, {std::string("level_music_off")}));
//
// A value of the wrong kind for its field is refused when the record is made (std::invalid_argument),
// so a fill never meets one. The common properties (unless
// `commonProperties` is off) come before the record's own fields.

#include "platform/core/DateTime.h"
#include "sdk/core/EventData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvel::analytics {

enum class FieldType : uint8_t { Int, Long, UInt, Float, Double, Text, DateTime };

struct FieldSpec {
    std::string_view key;
    FieldType type;
};

// One key list of several, for records that share runs of keys.
template <size_t... N>
constexpr std::array<FieldSpec, (N + ...)> ConcatFields(const std::array<FieldSpec, N>&... parts) {
    std::array<FieldSpec, (N + ...)> all{};
    size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + next), next += N), ...);
    return all;
}

// What the parameter list form of a record does.
enum class ListForm : uint8_t {
    Fill,           // like the maps
    Empty,          // writes nothing at all
    NotImplemented, // throws std::logic_error
};

struct RecordSpec {
    std::string_view eventName;
    std::span<const FieldSpec> fields;
    bool commonProperties = true;
    ListForm listForm = ListForm::Fill;
};

// A text field's absent value is std::monostate: empty text in the maps, an absent parameter in the list.
using FieldValue =
    std::variant<std::monostate, int32_t, int64_t, uint32_t, float, double, std::string, platform::DateTime>;

class Record : public sdk::IEventData {
public:
    Record(const RecordSpec& spec, std::vector<FieldValue> values);

    const RecordSpec& Spec() const { return *m_spec; }
    const std::vector<FieldValue>& Values() const { return m_values; }
    // The value of a key (the first field of that name); null when the record has none.
    const FieldValue* Find(std::string_view key) const;

    // The spec's name, unless one was set for this record.
    std::string EventName() const override;
    void SetEventName(std::string name) { m_eventName = std::move(name); }

    void Fill(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const override;
    void Fill(sdk::TextMap& dict, sdk::ESDKType sdkType) const override;
    void Fill(sdk::ParameterList& parameters, sdk::ESDKType sdkType) const override;

private:
    const RecordSpec* m_spec;
    std::vector<FieldValue> m_values;
    std::string m_eventName;
};

// True when the value may stand in a field of the type (absent is allowed only for texts).
bool FitsField(FieldType type, const FieldValue& value);

} // namespace orvel::analytics

namespace orvel::analytics {

// Builds the record and hands it to every analytics back end. Never throws: a failure (a bad value, a
// fill that throws) is logged, so analytics never interrupts the feature that reports.
void PostRecord(const RecordSpec& spec, std::vector<FieldValue> values, std::string eventName = {});

} // namespace orvel::analytics
