#pragma once
// The level and board records: "level" for every attempt's start, reshuffle and end and for an attempt cut
// off by a stop (with the whole level snapshot), "item_hint" for a booster hint, and the level editor's
// "level" record, which has no sender and no parameter list form.
//
//   LevelEvents::OnLevelEvent(ELevelEventType::Enter, snapshot, rateScore);   // writes the enter record
//   LevelEvents::SendInterruptedAttempt();                                    // once, at start-up
//
// An attempt ends once: a second end of the same attempt is dropped with a log line. Sends never throw.

#include "analytics/core/Record.h"
#include "match3/engine/core/interface/LevelEventData.h"
#include "match3/engine/core/util/Enums.h"

#include <array>
#include <string_view>

namespace orvel::analytics {

inline constexpr std::array<FieldSpec, 30> kLevelHeadFields = {{
    {"action", FieldType::Text},
    {"level_end_type", FieldType::Text},
    {"rate_score", FieldType::Float},
    {"fuuu", FieldType::Int},
    {"level_pos_id", FieldType::Int},
    {"seed_id", FieldType::UInt},
    {"level_type", FieldType::Text},
    {"level_version", FieldType::Text},
    {"step_remain", FieldType::Int},
    {"step_used", FieldType::Int},
    {"bfgame_sparklingray_horizontal", FieldType::Int},
    {"bfgame_sparklingray_vertical", FieldType::Int},
    {"bfgame_energycube", FieldType::Int},
    {"bfgame_iridescentcrystal", FieldType::Int},
    {"bfgame_paperplane", FieldType::Int},
    {"ingame_hammer", FieldType::Int},
    {"ingame_dart", FieldType::Int},
    {"ingame_bowling", FieldType::Int},
    {"ingame_refresh", FieldType::Int},
    {"ingame_hammer_p", FieldType::Int},
    {"ingame_dart_p", FieldType::Int},
    {"ingame_bowling_p", FieldType::Int},
    {"ingame_refresh_p", FieldType::Int},
    {"extra_move_times", FieldType::Int},
    {"challenge_times", FieldType::Int},
    {"trgt1_remain", FieldType::Int},
    {"trgt2_remain", FieldType::Int},
    {"trgt3_remain", FieldType::Int},
    {"trgt4_remain", FieldType::Int},
    {"coin_number", FieldType::Int},
}};
// The bonus pieces made, fired and combined; the level and the editor snapshot share them.
inline constexpr std::array<FieldSpec, 20> kProduceFields = {{
    {"initiative_produce_paperplane", FieldType::Int},
    {"initiative_produce_energycube", FieldType::Int},
    {"initiative_produce_sparklingray_horizontal", FieldType::Int},
    {"initiative_produce_sparklingray_vertical", FieldType::Int},
    {"initiative_produce_iridescentcrystal", FieldType::Int},
    {"passively_produce_paperplane", FieldType::Int},
    {"passively_produce_energycube", FieldType::Int},
    {"passively_produce_sparklingray_vertical", FieldType::Int},
    {"passively_produce_sparklingray_horizontal", FieldType::Int},
    {"passively_produce_iridescentcrystal", FieldType::Int},
    {"match_paperplane_paperplane", FieldType::Int},
    {"match_paperplane_sparklingray", FieldType::Int},
    {"match_paperplane_energycube", FieldType::Int},
    {"match_paperplane_iridescentcrystal", FieldType::Int},
    {"match_sparklingray_sparklingray", FieldType::Int},
    {"match_sparklingray_energycube", FieldType::Int},
    {"match_sparklingray_iridescentcrystal", FieldType::Int},
    {"match_energycube_energycube", FieldType::Int},
    {"match_energycube_iridescentcrystal", FieldType::Int},
    {"match_iridescentcrystal_iridescentcrystal", FieldType::Int},
}};
inline constexpr std::array<FieldSpec, 5> kLevelTailFields = {{
    {"guide", FieldType::Int},
    {"lv_tm", FieldType::Int},
    {"lv_AIhard", FieldType::Int},
    {"consecutiveChessNum", FieldType::Int},
    {"winstreak", FieldType::Int},
}};
// The nine step-progress snapshots, each with its four goal numbers.
inline constexpr std::array<FieldSpec, 45> kStepProgressFields = {{
    {"step_progress_1", FieldType::Int},
    {"step_progress_1_trgt1_remain", FieldType::Int},
    {"step_progress_1_trgt2_remain", FieldType::Int},
    {"step_progress_1_trgt3_remain", FieldType::Int},
    {"step_progress_1_trgt4_remain", FieldType::Int},
    {"step_progress_2", FieldType::Int},
    {"step_progress_2_trgt1_remain", FieldType::Int},
    {"step_progress_2_trgt2_remain", FieldType::Int},
    {"step_progress_2_trgt3_remain", FieldType::Int},
    {"step_progress_2_trgt4_remain", FieldType::Int},
    {"step_progress_3", FieldType::Int},
    {"step_progress_3_trgt1_remain", FieldType::Int},
    {"step_progress_3_trgt2_remain", FieldType::Int},
    {"step_progress_3_trgt3_remain", FieldType::Int},
    {"step_progress_3_trgt4_remain", FieldType::Int},
    {"step_progress_4", FieldType::Int},
    {"step_progress_4_trgt1_remain", FieldType::Int},
    {"step_progress_4_trgt2_remain", FieldType::Int},
    {"step_progress_4_trgt3_remain", FieldType::Int},
    {"step_progress_4_trgt4_remain", FieldType::Int},
    {"step_progress_5", FieldType::Int},
    {"step_progress_5_trgt1_remain", FieldType::Int},
    {"step_progress_5_trgt2_remain", FieldType::Int},
    {"step_progress_5_trgt3_remain", FieldType::Int},
    {"step_progress_5_trgt4_remain", FieldType::Int},
    {"step_progress_6", FieldType::Int},
    {"step_progress_6_trgt1_remain", FieldType::Int},
    {"step_progress_6_trgt2_remain", FieldType::Int},
    {"step_progress_6_trgt3_remain", FieldType::Int},
    {"step_progress_6_trgt4_remain", FieldType::Int},
    {"step_progress_7", FieldType::Int},
    {"step_progress_7_trgt1_remain", FieldType::Int},
    {"step_progress_7_trgt2_remain", FieldType::Int},
    {"step_progress_7_trgt3_remain", FieldType::Int},
    {"step_progress_7_trgt4_remain", FieldType::Int},
    {"step_progress_8", FieldType::Int},
    {"step_progress_8_trgt1_remain", FieldType::Int},
    {"step_progress_8_trgt2_remain", FieldType::Int},
    {"step_progress_8_trgt3_remain", FieldType::Int},
    {"step_progress_8_trgt4_remain", FieldType::Int},
    {"step_progress_9", FieldType::Int},
    {"step_progress_9_trgt1_remain", FieldType::Int},
    {"step_progress_9_trgt2_remain", FieldType::Int},
    {"step_progress_9_trgt3_remain", FieldType::Int},
    {"step_progress_9_trgt4_remain", FieldType::Int},
}};
inline constexpr std::array<FieldSpec, 8> kEditorHeadFields = {{
    {"level_end_type", FieldType::Text},
    {"level_name", FieldType::Text},
    {"user_name", FieldType::Text},
    {"fuuu", FieldType::Int},
    {"trgt1_remain", FieldType::Int},
    {"trgt2_remain", FieldType::Int},
    {"trgt3_remain", FieldType::Int},
    {"trgt4_remain", FieldType::Int},
}};
inline constexpr std::array<FieldSpec, 1> kEditorTimeFields = {{
    {"lv_tm", FieldType::Int},
}};

// "action", "level_end_type", "rate_score", then the 97 keys of the level snapshot.
inline constexpr auto kLevelFields =
    ConcatFields(kLevelHeadFields, kProduceFields, kLevelTailFields, kStepProgressFields);
inline constexpr RecordSpec kLevelEvent{"level", kLevelFields};

inline constexpr FieldSpec kLevelPropHintFields[] = {{"action", FieldType::Text}};
inline constexpr RecordSpec kLevelPropHintEvent{"item_hint", kLevelPropHintFields};

// No common properties; the parameter list form is refused.
inline constexpr auto kMatch3EditorFields =
    ConcatFields(kEditorHeadFields, kProduceFields, kEditorTimeFields, kStepProgressFields);
inline constexpr RecordSpec kMatch3EditorEvent{"level", kMatch3EditorFields, false, ListForm::NotImplemented};

struct LevelEvents {
    static constexpr std::string_view Action_Hammer = "lv_hint_hammer";
    static constexpr std::string_view Action_Dart = "lv_hint_dart";
    static constexpr std::string_view Action_Bowling = "lv_hint_bowling";

    // The record of an engine level event ("lv_entr", "lv_reshuffle", "lv_end"); null text for a kind
    // that is not an end. `rateScore` counts only at an end.
    static Record MakeLevelRecord(match3::ELevelEventType type, const match3::LevelEventData& snapshot,
                                  float rateScore);
    // "lv_interrupt": the attempt's level, seed and type, everything else 0 or null.
    static Record MakeInterruptRecord(int32_t levelPosId, uint32_t seedId, std::string levelType);
    static Record MakeEditorRecord(std::string_view levelEndType, std::string_view levelName, std::string_view userName,
                                   const match3::Match3EditorEventData& snapshot);

    // The level screen's provider: keeps the enter-level local record (written at Enter, deleted at the
    // first end) and sends the record.
    static void OnLevelEvent(match3::ELevelEventType type, const match3::LevelEventData& snapshot, float rateScore);
    // At start-up: "lv_interrupt" for an attempt that was entered and never ended, then the local record
    // is deleted. Nothing without one.
    static void SendInterruptedAttempt();
    static void SendPropHint(std::string_view action);

    static void ResetForTests();
};

} // namespace orvel::analytics
