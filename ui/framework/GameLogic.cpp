/*
 * Keeps the flows in one map keyed by exact dynamic type, so adding and finding must agree on the
 * concrete class: a flow added as a derived type is not found through its base.
 */
#include "ui/framework/GameLogic.h"

#include "platform/core/Log.h"

#include <stdexcept>
#include <string>

namespace orvel::ui {

std::unordered_map<std::type_index, std::unique_ptr<GameFlow>>& GameLogic::Flows() {
    static std::unordered_map<std::type_index, std::unique_ptr<GameFlow>> gameFlows;
    return gameFlows;
}

void GameLogic::AddFlow(std::unique_ptr<GameFlow> flow) {
    if (flow == nullptr) {
        return;
    }
    const GameFlow& instance = *flow;
    auto [it, added] = Flows().try_emplace(std::type_index(typeid(instance)), nullptr);
    if (!added) {
        platform::log::Warning("[GameLogic] the flow {} was added again: the new instance replaces it",
                               typeid(instance).name());
    }
    // The replaced instance is destroyed here, so a reference fetched earlier with GetFlow must
    // not be kept across a second AddFlow of that type.
    it->second = std::move(flow);
}

GameFlow& GameLogic::Find(const std::type_info& type) {
    auto it = Flows().find(std::type_index(type));
    if (it == Flows().end()) {
        throw std::out_of_range(std::string("GameLogic.GetFlow: no flow of type ") + type.name());
    }
    return *it->second;
}

} // namespace orvel::ui
