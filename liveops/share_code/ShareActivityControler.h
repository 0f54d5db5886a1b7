#pragma once
// The share codes' poller and entry red dot: a scene component placed with the entry's asset. It polls the
// player's share data every 300 s of frame time (the first poll on its first frame) and shows `red` exactly
// while the player state says some stage can be claimed.
//
//   ShareActivityControler::SetSource([&] { return composition.State(); }, [&] { return player.ShareActShowRed(); });
//   ShareActivityControler::OnUpdateShareFriendActivityAction.Invoke();   // the player state's data changed
//
// Main thread only.

#include "liveops/share_code/ShareCodeState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "player/Event.h"

#include <functional>

namespace orvel::liveops::share_code {

class ShareActivityControler final : public platform::Component {
public:
    static constexpr const char* kClassName = "ShareActivityControler";
    static void RegisterType();

    inline static player::Event<> OnUpdateShareFriendActivityAction;
    // The share state the pollers use (null: nothing is polled) and whether the dot shows.
    static void SetSource(std::function<ShareCodeState*()> state, std::function<bool()> showRed);
    // The installed share state (null: none); the panels use it too.
    static ShareCodeState* Source();

    void UpdateActivityData();
    void UpdateActivityRed();

    platform::ObjectRef<platform::GameObject> red;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    ShareInfoPollTimer timer;
    platform::Subscription m_listener;
};

} // namespace orvel::liveops::share_code
