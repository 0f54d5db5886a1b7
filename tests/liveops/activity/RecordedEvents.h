#pragma once
// The analytics records sent while it lives, through the SDK facade: each record's event name with its
// fields in the text map form. One at a time; it empties the facade when it goes.
//
//   RecordedEvents events;
//   ...                                           // the feature sends
//   EXPECT_EQ(events.Fields("ev_LR_start", {"activityId", "activityVersion"}), "23 1");

#include "sdk/core/EventData.h"
#include "sdk/core/SDK.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::liveops::activity::test {

class RecordedEvents {
public:
    struct Sent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    RecordedEvents() { sdk::SDK::Register<BackEnd>(m_sent); }
    ~RecordedEvents() { sdk::SDK::ResetForTests(); }
    RecordedEvents(const RecordedEvents&) = delete;
    RecordedEvents& operator=(const RecordedEvents&) = delete;

    const std::vector<Sent>& All() const { return m_sent; }
    size_t Count(std::string_view name) const {
        size_t count = 0;
        for (const Sent& sent : m_sent) {
            count += sent.name == name ? 1 : 0;
        }
        return count;
    }
    // The values of `keys` in the last record named `name`, joined by spaces ("?" for a missing key); empty
    // when none was sent.
    std::string Fields(std::string_view name, std::initializer_list<std::string_view> keys) const {
        for (auto it = m_sent.rbegin(); it != m_sent.rend(); ++it) {
            if (it->name != name) {
                continue;
            }
            std::string joined;
            for (std::string_view key : keys) {
                std::string value = "?";
                for (const auto& [k, v] : it->fields) {
                    if (k == key) {
                        value = v;
                    }
                }
                joined += (joined.empty() ? "" : " ") + value;
            }
            return joined;
        }
        return {};
    }

private:
    class BackEnd final : public sdk::ISDKWrapper, public sdk::IBI {
    public:
        explicit BackEnd(std::vector<Sent>& sent) : m_sent(sent) {}
        sdk::ESDKType Type() const override { return sdk::ESDKType::Default; }
        void SendEvent(const sdk::IEventData& eventData) override {
            sdk::TextMap map;
            eventData.Fill(map, sdk::ESDKType::Default);
            Sent sent{eventData.EventName(), {}};
            for (const auto& entry : map.Entries()) {
                sent.fields.emplace_back(entry.key, entry.value);
            }
            m_sent.push_back(std::move(sent));
        }
        void SendUserInfo(const sdk::IEventData&) override {}
        void SendLogin(std::string_view) override {}

    private:
        std::vector<Sent>& m_sent;
    };

    std::vector<Sent> m_sent;
};

} // namespace orvel::liveops::activity::test
