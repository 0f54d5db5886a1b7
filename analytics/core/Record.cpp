/*
 * Checks a record's values against its spec once, at construction, and afterwards only passes the
 * two on to EventDataHelper for the container asked for. Because the constructor has matched count
 * and kinds, later code can walk fields and values by the same index. PostRecord puts construction
 * and sending under one try, so a refused value and a failed send end in the same log line.
 */
#include "analytics/core/Record.h"

#include "analytics/core/EventDataHelper.h"
#include "platform/core/Log.h"
#include "sdk/core/SDK.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvel::analytics {

// The match is exact, with no widening: an int32_t 5 is refused for a Long field and must be
// passed as int64_t{5}, and a double is refused for a Float field.
bool FitsField(FieldType type, const FieldValue& value) {
    switch (type) {
    case FieldType::Int:
        return std::holds_alternative<int32_t>(value);
    case FieldType::Long:
        return std::holds_alternative<int64_t>(value);
    case FieldType::UInt:
        return std::holds_alternative<uint32_t>(value);
    case FieldType::Float:
        return std::holds_alternative<float>(value);
    case FieldType::Double:
        return std::holds_alternative<double>(value);
    case FieldType::Text:
        return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
    case FieldType::DateTime:
        return std::holds_alternative<platform::DateTime>(value);
    }
    // Reached only when the type holds a number outside the enumerators.
    return false;
}

// Only the address of the spec is kept, so the spec must outlive the record; the constexpr specs
// at namespace scope do.
Record::Record(const RecordSpec& spec, std::vector<FieldValue> values) : m_spec(&spec), m_values(std::move(values)) {
    // The count is compared first because the loop below indexes spec.fields by value position;
    // with three values for two keys it would read past the end.
    if (m_values.size() != spec.fields.size()) {
        throw std::invalid_argument(
            fmt::format("record {}: {} values for {} keys", spec.eventName, m_values.size(), spec.fields.size()));
    }
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (!FitsField(spec.fields[i].type, m_values[i])) {
            throw std::invalid_argument(
                fmt::format("record {}: value of the wrong kind for \"{}\"", spec.eventName, spec.fields[i].key));
        }
    }
}

// The pointer leads into the record's own values, so it is good only while the record lives.
const FieldValue* Record::Find(std::string_view key) const {
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_spec->fields[i].key == key) {
            return &m_values[i];
        }
    }
    return nullptr;
}

// An empty set name counts as none, so a record cannot be given an empty name this way.
std::string Record::EventName() const {
    return m_eventName.empty() ? std::string(m_spec->eventName) : m_eventName;
}

void Record::Fill(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const {
    EventDataHelper::FillRecordDictionary(*m_spec, m_values, dict, sdkType);
}

void Record::Fill(sdk::TextMap& dict, sdk::ESDKType sdkType) const {
    EventDataHelper::FillRecordDictionary(*m_spec, m_values, dict, sdkType);
}

void Record::Fill(sdk::ParameterList& parameters, sdk::ESDKType sdkType) const {
    EventDataHelper::FillRecordList(*m_spec, m_values, parameters, sdkType);
}

void PostRecord(const RecordSpec& spec, std::vector<FieldValue> values, std::string eventName) {
    try {
        Record record(spec, std::move(values));
        if (!eventName.empty()) {
            record.SetEventName(std::move(eventName));
        }
        sdk::SDK::SendEvent(record);
    } catch (const std::exception& e) {
        // The name comes from the spec because the record is out of scope here, or was never made.
        platform::log::Error("[Analytics] {} not sent: {}", spec.eventName, e.what());
    }
}

} // namespace orvel::analytics
