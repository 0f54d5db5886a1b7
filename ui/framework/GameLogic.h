#pragma once
// The shared flows: one instance of each flow type for the process, fetched by its type.
//
//   GameLogic::AddFlow(std::make_unique<ClaimReward>());     // at start-up, once per type
//   co_await GameLogic::GetFlow<ClaimReward>().Execute(...);
//
// Asking for a type that was never added throws std::out_of_range (a start-up fault, not a player's).
// Adding a type again replaces its instance (one line of warning). Main thread only.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace orvel::ui {

// Base of every shared flow; it only gives the registry one common type.
class GameFlow {
public:
    virtual ~GameFlow() = default;
};

class GameLogic {
public:
    // Adds the flow under its own (dynamic) type.
    static void AddFlow(std::unique_ptr<GameFlow> flow);
    template <class T> static T& GetFlow() { return static_cast<T&>(Find(typeid(T))); }
    static bool HasFlow(const std::type_info& type) { return Flows().contains(std::type_index(type)); }
    // Drops every flow (tests, and the end of the process).
    static void Clear() { Flows().clear(); }

private:
    static std::unordered_map<std::type_index, std::unique_ptr<GameFlow>>& Flows();
    static GameFlow& Find(const std::type_info& type);
};

} // namespace orvel::ui
