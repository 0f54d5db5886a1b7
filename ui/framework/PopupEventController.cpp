/*
 * Measures how long the player stays in certain features and reports a start and an end event for
 * each visit. OnOpen maps a panel name to a feature, sends the start and records the time; OnClose
 * compares the records with the panel stack it is given and ends those whose panel has left it.
 * Names, events and duration members come from the kFeatures table.
 */
#include "ui/framework/PopupEventController.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::ui {

namespace {

struct Feature {
    PopupEventController::EventType type;
    std::string_view uiName;
    std::string_view startEvent;
    std::string_view endEvent;
    // Points to the PopupEventData member that receives this feature's duration, so one end-event
    // function serves every row without a switch.
    float PopupEventData::*seconds;
};

constexpr Feature kFeatures[] = {
    {PopupEventController::EventType::episode, "UI_TaskMap", "start_episode", "end_episode",
     &PopupEventData::session_episode},
    {PopupEventController::EventType::glamroom, "ui_glamroom", "start_glamroom", "end_glamroom",
     &PopupEventData::session_glamroom},
    {PopupEventController::EventType::pageant, "UI_SuitGamesMainPanel", "start_pageant", "end_pageant",
     &PopupEventData::session_pageant},
    {PopupEventController::EventType::live, "UI_PlayerLivePanel", "start_live", "end_live",
     &PopupEventData::session_live},
    {PopupEventController::EventType::arena, "UI_ActivityRankPVP", "start_arena", "end_arena",
     &PopupEventData::session_arena},
    {PopupEventController::EventType::mainlevel, "UI_Match3StartPanel", "start_mainlevel", "end_mainlevel",
     &PopupEventData::session_mainlevel},
};

const Feature& FeatureOf(PopupEventController::EventType type) {
    for (const Feature& feature : kFeatures) {
        if (feature.type == type) {
            return feature;
        }
    }
    // Reached for EventType::None, which has no row; OnOpen filters it out before any event is
    // built.
    throw std::logic_error("no popup event for this type");
}

} // namespace

PopupEventController::PopupEventController(IPopupEventSender* sender, std::function<double()> realtime)
    : m_sender(sender), m_realtime(std::move(realtime)) {}

PopupEventController::EventType PopupEventController::GetEventType(std::string_view uiName) {
    for (const Feature& feature : kFeatures) {
        if (feature.uiName == uiName) {
            return feature.type;
        }
    }
    return EventType::None;
}

bool PopupEventController::HasEventData(EventType type) const {
    return std::any_of(eventDatas.begin(), eventDatas.end(), [&](const EventData& e) { return e.EventType == type; });
}

bool PopupEventController::HasUI(const std::vector<UIStackEntry>& stackUIs, std::string_view uiName) {
    return std::any_of(stackUIs.begin(), stackUIs.end(), [&](const UIStackEntry& e) { return e.name == uiName; });
}

PopupEventData PopupEventController::GetStartPopupEventData(EventType type) {
    return {.EventName = std::string(FeatureOf(type).startEvent)};
}

PopupEventData PopupEventController::GetEndPopupEventData(EventType type, float startTime) const {
    const Feature& feature = FeatureOf(type);
    PopupEventData data{.EventName = std::string(feature.endEvent)};
    // Opened at 12.0 and closed at 42.5, the feature's own member gets 30.5.
    data.*feature.seconds = Now() - startTime;
    return data;
}

void PopupEventController::OnOpen(std::string_view uiName) {
    const EventType type = GetEventType(uiName);
    // A feature already recorded keeps its first start time, so opening its panel again while the
    // record lives sends no second start.
    if (type == EventType::None || HasEventData(type)) {
        return;
    }
    Send(GetStartPopupEventData(type));
    eventDatas.push_back({type, std::string(uiName), Now()});
}

void PopupEventController::OnClose(const std::vector<UIStackEntry>& stackUIs) {
    // Walks backwards because erase shifts the later records down, and those have been handled
    // already. When several features end together, the one opened last reports first.
    for (size_t i = eventDatas.size(); i-- > 0;) {
        // Presence anywhere in the stack counts, so a panel merely covered by another is still
        // being timed.
        if (!HasUI(stackUIs, eventDatas[i].UIName)) {
            Send(GetEndPopupEventData(eventDatas[i].EventType, eventDatas[i].StartTime));
            eventDatas.erase(eventDatas.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void PopupEventController::Send(const PopupEventData& data) {
    if (m_sender != nullptr) {
        m_sender->SendEvent(data);
    } else if (!m_loggedNoSender) {
        m_loggedNoSender = true;
        platform::log::Info("[PopupEvent] no analytics sender: '{}' and later time-in-feature events are dropped",
                            data.EventName);
    }
}

float PopupEventController::Now() const {
    // Without a clock each reading is 0, so the durations come out as 0 too.
    return m_realtime ? static_cast<float>(m_realtime()) : 0.0f;
}

} // namespace orvel::ui
