/*
 * Builds one activity per config row, keyed by row id, and routes each settlement result to the
 * handler registered under its rank id. The two maps are independent: Init replaces the activities
 * and leaves the handlers alone. A result must match both a handler's id and its moment bits
 * before that handler runs.
 */
#include "liveops/activity/ActivityManager.h"

#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"

#include <exception>

namespace orvel::liveops::activity {

ActivityManager::ActivityManager(player::PlayerData& playerData, shell::ConfigManager& configs)
    : _playerData(playerData), m_configs(configs) {}

ActivityManager::~ActivityManager() = default;

void ActivityManager::Init() {
    // The old activities go first: their timers carry the same tags as the new ones of the same rows.
    _activityDic.clear();
    const auto* table = m_configs.Get<cfg::PBActivityBaseConfig>();
    if (table != nullptr) {
        for (const cfg::ActivityBaseConfig& row : table->activity()) {
            // Tested before CreateActivity: emplace alone would build the second activity first
            // and then discard it.
            if (_activityDic.contains(row.id())) {
                platform::log::Warning("[Activity] the activity table repeats id {}; the first row is kept", row.id());
                continue;
            }
            _activityDic.emplace(row.id(), ActivityFactory::CreateActivity(_playerData, row));
        }
    }
    platform::log::Debug("Success");
}

// The registry keeps ownership, so the pointer dies with the next Init.
ActivityBase* ActivityManager::GetActivity(int32_t id) const {
    const auto it = _activityDic.find(id);
    return it != _activityDic.end() ? it->second.get() : nullptr;
}

void ActivityManager::RegisterCaculateResultHandler(ICaculateResult* handler) {
    if (handler != nullptr) {
        CaculateResultHandlerList.try_emplace(static_cast<int32_t>(handler->ID()), handler);
    }
}

void ActivityManager::UnregisterCaculateResultHandler(const ICaculateResult* handler) {
    // Matches by pointer, so a handler refused for a taken id cannot remove the one that holds it.
    std::erase_if(CaculateResultHandlerList, [handler](const auto& entry) { return entry.second == handler; });
}

void ActivityManager::TryHandleCaculateResult(const ::pb::CaculateResult* result, CalculateType type) {
    if (result == nullptr) {
        return;
    }
    try {
        const auto it = CaculateResultHandlerList.find(static_cast<int32_t>(result->rankid()));
        if (it == CaculateResultHandlerList.end()) {
            return;
        }
        // A mask of 3 accepts both moments; a mask of 1 at Login gives 2 & 1 = 0 and is skipped.
        if ((static_cast<int32_t>(type) & it->second->calculateType()) != 0) {
            it->second->OnCaculateResult(*result);
        }
    } catch (const std::exception& e) {
        platform::log::Debug("HandleCaculateResult Have Error:{}", e.what());
    }
}

} // namespace orvel::liveops::activity
