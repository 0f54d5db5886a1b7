#pragma once
// Time spent in six main features, as analytics events: a visit starts when the feature's panel opens and
// ends at the first change of the push stack that leaves the panel's name off the stack.
//
//   PopupEventController popups(sender, [&] { return engine.GetTime().realtimeSinceStartup; });
//   popups.OnOpen("UI_TaskMap");          // sends "start_episode"
//   popups.OnClose(manager.StackUIs());   // "end_episode" with session_episode = seconds, once off the stack
//
// The records leave through IPopupEventSender, which the analytics side implements; without one nothing
// is sent (logged once). Visits live in memory only. Main thread only.

#include "ui/framework/UIManagerStack.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui {

// The analytics record of a visit's start or end: only the visit's own seconds field is set on an end.
struct PopupEventData {
    std::string EventName;
    float session_episode = 0.0f;
    float session_glamroom = 0.0f;
    float session_pageant = 0.0f;
    float session_live = 0.0f;
    float session_arena = 0.0f;
    float session_mainlevel = 0.0f;
};

class IPopupEventSender {
public:
    virtual ~IPopupEventSender() = default;
    virtual void SendEvent(const PopupEventData& data) = 0;
};

class PopupEventController {
public:
    enum class EventType : uint8_t {
        None = 0,
        episode = 1,
        glamroom = 2,
        pageant = 3,
        live = 4,
        arena = 5,
        mainlevel = 6
    };

    struct EventData {
        PopupEventController::EventType EventType = PopupEventController::EventType::None;
        std::string UIName;
        float StartTime = 0.0f;
    };

    // `realtime`: seconds since start-up; null reads 0.
    explicit PopupEventController(IPopupEventSender* sender = nullptr, std::function<double()> realtime = {});

    void SetSender(IPopupEventSender* sender) { m_sender = sender; }
    void SetRealtime(std::function<double()> realtime) { m_realtime = std::move(realtime); }

    // A panel loaded and opened.
    void OnOpen(std::string_view uiName);
    // The push stack after a change: visits whose panel is off it end.
    void OnClose(const std::vector<UIStackEntry>& stackUIs);

    static EventType GetEventType(std::string_view uiName);
    bool HasEventData(EventType type) const;
    static bool HasUI(const std::vector<UIStackEntry>& stackUIs, std::string_view uiName);
    // Throw std::logic_error for None.
    static PopupEventData GetStartPopupEventData(EventType type);
    PopupEventData GetEndPopupEventData(EventType type, float startTime) const;

    const std::vector<EventData>& EventDatas() const { return eventDatas; }

private:
    void Send(const PopupEventData& data);
    float Now() const;

    IPopupEventSender* m_sender = nullptr;
    std::function<double()> m_realtime;
    bool m_loggedNoSender = false;
    std::vector<EventData> eventDatas;
};

} // namespace orvel::ui
