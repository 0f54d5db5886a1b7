#pragma once
// The registry of the config-driven client activities and the switchboard of the server's settlement
// results.
//
//   ActivityManager manager(player, configs);
//   manager.Init();                                    // at each entry into the game: one activity per row
//   manager.GetActivity(4)->IsRunning;                 // the puzzle event
//   manager.RegisterCaculateResultHandler(&contest);   // the first handler of an id stays
//   manager.TryHandleCaculateResult(result, CalculateType::Login);
//
// Init rebuilds the registry from scratch and disposes the activities of the previous build with their
// timers and level listeners; handlers survive it. A table row whose id repeats an earlier row is logged
// and skipped. A handler's exception is logged ("HandleCaculateResult Have Error:") and goes no further.
// Handlers are not owned: one unregisters before it goes. Main thread only.

#include "liveops/activity/ActivityBase.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBCommon.pb.h"

#include <cstdint>
#include <map>
#include <memory>

namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::activity {

// The moments at which settlement results are fetched, as bit flags.
enum class CalculateType : int32_t { ReturnMainPanel = 1, Login = 2 };

// A settlement handler of one server activity.
class ICaculateResult {
public:
    virtual ~ICaculateResult() = default;
    // The moments it wants results at (bits of CalculateType).
    virtual int32_t calculateType() const = 0;
    virtual ui::Activity_ID ID() const = 0;
    virtual void OnCaculateResult(const ::pb::CaculateResult& result) = 0;
};

class ActivityManager {
public:
    ActivityManager(player::PlayerData& playerData, shell::ConfigManager& configs);
    ~ActivityManager();
    ActivityManager(const ActivityManager&) = delete;
    ActivityManager& operator=(const ActivityManager&) = delete;

    void Init();
    // Null for an id the table lacks.
    ActivityBase* GetActivity(int32_t id) const;
    size_t ActivityCount() const { return _activityDic.size(); }

    void RegisterCaculateResultHandler(ICaculateResult* handler);
    void UnregisterCaculateResultHandler(const ICaculateResult* handler);
    void TryHandleCaculateResult(const ::pb::CaculateResult* result, CalculateType type);

private:
    player::PlayerData& _playerData;
    shell::ConfigManager& m_configs;
    std::map<int32_t, std::unique_ptr<ActivityBase>> _activityDic;
    std::map<int32_t, ICaculateResult*> CaculateResultHandlerList;
};

} // namespace orvel::liveops::activity
