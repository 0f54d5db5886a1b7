#pragma once
// What the console's item pages read and change: the live player state and the config tables, found
// through getters (the default: the UI services' seams, so a page made before the player loads finds it
// later), and the view models of their rows, which follow one player state event while their row lives.
//
//   CheatPlayerSources sources = CheatPlayerSources::FromUIServices();
//   auto count = FollowEvent<int>([&p] { return p.GetProp(5); }, [&p](int v) { p.SetProp(5, v); },
//                                 p.OnPropChanged);
//   Input(row, count);      // the box shows the count again whenever OnPropChanged fires

#include "debug/content/UICheatBaseContent.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::debug {

struct CheatPlayerSources {
    std::function<player::PlayerData*()> player;
    std::function<shell::ConfigManager*()> configs;

    static CheatPlayerSources FromUIServices();
    player::PlayerData* Player() const { return player ? player() : nullptr; }
    shell::ConfigManager* Configs() const { return configs ? configs() : nullptr; }
};

// A view model over `get` and `set` that raises OnChanged on every `event` from the binding (Init) to the
// release (Destroy).
template <class T, class... Args>
std::shared_ptr<UICheatBaseContent::ViewModel<T>> FollowEvent(std::function<T()> get, std::function<void(T)> set,
                                                              player::Event<Args...>& event) {
    using Model = UICheatBaseContent::ViewModel<T>;
    auto model = std::make_shared<Model>();
    model->Get = std::move(get);
    model->Set = std::move(set);
    auto subscription = std::make_shared<platform::Subscription>();
    std::weak_ptr<Model> weak = model;
    model->Init = [&event, subscription, weak](Model&) {
        *subscription = event.Subscribe([weak](const Args&...) {
            if (auto vm = weak.lock()) {
                vm->OnChanged.Invoke();
            }
        });
    };
    model->Destroy = [subscription](Model&) { subscription->Reset(); };
    return model;
}

// A view model over `get` and `set` alone.
template <class T>
std::shared_ptr<UICheatBaseContent::ViewModel<T>> PlainModel(std::function<T()> get, std::function<void(T)> set) {
    auto model = std::make_shared<UICheatBaseContent::ViewModel<T>>();
    model->Get = std::move(get);
    model->Set = std::move(set);
    return model;
}

} // namespace orvel::debug
