/*
 * Turns each call into one PostRecord call with a spec from the header. The values line up by
 * position with that spec's field array, so a changed field order must be changed in both places.
 */
#include "analytics/records/OnboardingEvents.h"

namespace orvel::analytics {

void OnboardingEvents::SendLogin(bool success, int32_t loginMilliseconds) {
    PostRecord(kLoginEvent, {std::string(success ? "success" : "fail"), loginMilliseconds});
}

void OnboardingEvents::SendNewbie(std::string_view guideName, std::string_view language, float fps) {
    // The order follows the fields, not the parameters: language first, guide name last. The cast
    // drops the fraction, so 59.9 is sent as 59.
    PostRecord(kNewbieEvent, {std::string(language), static_cast<int32_t>(fps), std::string(guideName)});
}

void OnboardingEvents::SendNewbieClick(std::string_view guideName, float clickX, float clickY, float minX, float minY,
                                       float maxX, float maxY) {
    PostRecord(kNewbieClickEvent, {std::string(guideName), clickX, clickY, minX, minY, maxX, maxY});
}

void OnboardingEvents::SendSet(std::string_view action) {
    PostRecord(kSetEvent, {std::string(action)});
}

void OnboardingEvents::SendMetaSkip(int32_t storyId, int32_t skipNumber, std::string_view skipId,
                                    int32_t skipMilliseconds) {
    // The two literal zeros fill auto_number and stay_time, keeping the later values in their
    // places.
    PostRecord(kMetaEvent,
               {storyId, std::string(Action_Skip), 0, skipNumber, std::string(skipId), skipMilliseconds, 0});
}

void OnboardingEvents::SendTask(int32_t taskId, std::string_view action, int32_t star) {
    PostRecord(kTaskEvent, {taskId, std::string(action), star});
}

void OnboardingEvents::SendPopup(std::string_view eventName, const float (&sessions)[6]) {
    // One spec serves many pop-up names, so the name travels as the third argument.
    PostRecord(kPopupEvent, {sessions[0], sessions[1], sessions[2], sessions[3], sessions[4], sessions[5]},
               std::string(eventName));
}

} // namespace orvel::analytics
