/*
 * Feeds a recording back into a level, one tick at a time. The constructor copies the records
 * whose frames never go backwards, and Feed then walks that copy with a single cursor, handing
 * each record due at the context's current frame to Apply. Apply maps a record's type to one input
 * field of the context. Feed must run before the tick it feeds, because it compares against the
 * frame count as it stands then.
 */
#include "tools/m3sim/ReplayDriver.h"

#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"

namespace orvel::tools::m3sim {

namespace log = platform::log;
using match3::PBLevelReplayDef;

ReplayDriver::ReplayDriver(const PBLevelReplayDef& replay) {
    m_Records.reserve(static_cast<size_t>(replay.records_size()));
    int32_t last = 0;
    for (const Record& record : replay.records()) {
        // Equal frames are kept, since one tick may have several inputs. Frames 3, 5, 4, 5 keep 3,
        // 5, 5: the 4 is dropped and `last` stays at 5. A negative first frame is dropped too, as
        // `last` starts at 0.
        if (record.frame() < last) {
            log::Warning("[m3sim] replay record of frame {} after frame {} dropped: records play in frame order",
                         record.frame(), last);
            continue;
        }
        last = record.frame();
        m_Records.push_back(record);
    }
}

bool ReplayDriver::Feed(match3::Context& context) {
    const int32_t frame = context.GetTickSchedule().Frame();
    bool fed = false;
    // The cursor moves past a record whether it is played or skipped, so none is looked at twice.
    // The loop stops at the first later frame, which is enough because the copy is in frame order.
    while (m_Next < m_Records.size() && m_Records[m_Next].frame() <= frame) {
        const Record& record = m_Records[m_Next++];
        if (record.frame() < frame) {
            log::Warning("[m3sim] replay record of frame {} skipped: the level is at frame {}", record.frame(), frame);
            continue;
        }
        Apply(record, context);
        fed = true;
    }
    return fed;
}

void ReplayDriver::Apply(const Record& record, match3::Context& context) {
    switch (record.type()) {
    case PBLevelReplayDef::TouchCell:
        // Touches and cheat cells are appended, so several in one tick all arrive; the inputs set
        // by assignment below keep only the last record's value.
        context.TouchCells.push_back({record.x1(), record.y1(), record.x2(), record.y2()});
        break;
    case PBLevelReplayDef::CheatCell:
        context.CheatCells.push_back({record.x1(), record.y1(), record.x2()});
        break;
    case PBLevelReplayDef::CheatState:
        context.CheatState = record.x1();
        break;
    case PBLevelReplayDef::TouchThisFrame:
        context.IsTouchThisFrame = true;
        break;
    case PBLevelReplayDef::AddStep:
        // The continue as the runner makes it; the boosters bought with it were never recorded.
        context.ContinueWithSteps(static_cast<uint32_t>(record.x1()), {});
        break;
    case PBLevelReplayDef::UseProp:
        if (!match3::IsInLevelTool(static_cast<match3::EPropId>(record.x1()))) {
            log::Warning("[m3sim] replay record at frame {} selects {}, which is not a tool: ignored", record.frame(),
                         record.x1());
            break;
        }
        context.UseProp = static_cast<match3::EPropId>(record.x1());
        break;
    case PBLevelReplayDef::ClickMaskThisFrame:
        context.IsClickMaskThisFrame = true;
        break;
    case PBLevelReplayDef::SkipTutorialThisFrame:
        context.IsSkipTutorialThisFrame = true;
        break;
    case PBLevelReplayDef::ReleaseUseProp:
        context.ReleaseUseProp = true;
        break;
    case PBLevelReplayDef::FlyGoal:
        context.FlyGoalCountThisFrame = record.x1();
        break;
    case PBLevelReplayDef::WinningStreak:
        context.WinningStreakCompetedThisFrame = true;
        break;
    default:
        log::Warning("[m3sim] replay record of type {} at frame {} has no input: ignored",
                     static_cast<int32_t>(record.type()), record.frame());
        break;
    }
}

} // namespace orvel::tools::m3sim
