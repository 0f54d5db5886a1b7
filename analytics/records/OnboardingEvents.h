#pragma once
// The way into the game and the time spent in the main screens: "login", "newbie", "tutorials", "set",
// the pop-up visits (start_/end_ + the panel's kind), "meta" (a skipped story plot) and "task".
// Each send builds the record and never throws.

#include "analytics/core/Record.h"

#include <string_view>

namespace orvel::analytics {

inline constexpr FieldSpec kLoginFields[] = {{"connect", FieldType::Text}, {"login_time", FieldType::Int}};
inline constexpr RecordSpec kLoginEvent{"login", kLoginFields};

inline constexpr FieldSpec kNewbieFields[] = {
    {"lan", FieldType::Text}, {"fps", FieldType::Int}, {"guide_name", FieldType::Text}};
inline constexpr RecordSpec kNewbieEvent{"newbie", kNewbieFields};

inline constexpr FieldSpec kNewbieClickFields[] = {{"guide_name", FieldType::Text}, {"click_x", FieldType::Float},
                                                   {"click_y", FieldType::Float},   {"min_x", FieldType::Float},
                                                   {"min_y", FieldType::Float},     {"max_x", FieldType::Float},
                                                   {"max_y", FieldType::Float}};
inline constexpr RecordSpec kNewbieClickEvent{"tutorials", kNewbieClickFields};

inline constexpr FieldSpec kSetFields[] = {{"action", FieldType::Text}};
inline constexpr RecordSpec kSetEvent{"set", kSetFields};

// The name is set per record ("start_episode", "end_mainlevel", ...).
inline constexpr FieldSpec kPopupFields[] = {
    {"session_episode", FieldType::Float}, {"session_glamroom", FieldType::Float},
    {"session_pageant", FieldType::Float}, {"session_live", FieldType::Float},
    {"session_arena", FieldType::Float},   {"session_mainlevel", FieldType::Float}};
inline constexpr RecordSpec kPopupEvent{"", kPopupFields};

inline constexpr FieldSpec kMetaFields[] = {{"story_id", FieldType::Int},    {"action", FieldType::Text},
                                            {"auto_number", FieldType::Int}, {"skip_number", FieldType::Int},
                                            {"skip_id", FieldType::Text},    {"skip_time", FieldType::Int},
                                            {"stay_time", FieldType::Int}};
inline constexpr RecordSpec kMetaEvent{"meta", kMetaFields};

inline constexpr FieldSpec kTaskFields[] = {
    {"task_id", FieldType::Int}, {"action", FieldType::Text}, {"star", FieldType::Int}};
inline constexpr RecordSpec kTaskEvent{"task", kTaskFields};

struct OnboardingEvents {
    static constexpr std::string_view Action_Skip = "skip";
    static constexpr std::string_view Action_Start = "task_start";
    static constexpr std::string_view Action_Finish = "task_finish";

    // "success" or "fail" and the milliseconds since the attempt began.
    static void SendLogin(bool success, int32_t loginMilliseconds);
    // The device language's name and the frame rate (truncated).
    static void SendNewbie(std::string_view guideName, std::string_view language, float fps);
    static void SendNewbieClick(std::string_view guideName, float clickX, float clickY, float minX, float minY,
                                float maxX, float maxY);
    // One of "level_music_on", "level_music_off", ..., "scene_sound_off".
    static void SendSet(std::string_view action);
    // A plot sequence skipped at its `skipNumber`-th row (from 1).
    static void SendMetaSkip(int32_t storyId, int32_t skipNumber, std::string_view skipId, int32_t skipMilliseconds);
    static void SendTask(int32_t taskId, std::string_view action, int32_t star);
    // A visit's start (all six times 0) or end (its seconds in its own key).
    static void SendPopup(std::string_view eventName, const float (&sessions)[6]);
};

} // namespace orvel::analytics
