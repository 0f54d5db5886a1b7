/*
 * Owns the share code objects and ties their lifetimes together. The constructor installs
 * callbacks through which the poller and the panels reach this object, WithHooks puts its change
 * hook in front of the player's existing hooks, and State makes the share state on demand for the
 * current player. A changed player means a new state, while the server adapter and the hooks stay
 * the same.
 */
#include "liveops/share_code/ShareCodeComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/share_code/ShareActivityControler.h"
#include "liveops/share_code/ShareCodeNetwork.h"
#include "liveops/share_code/ShareCodePanels.h"
#include "liveops/share_code/ShareCodeState.h"
#include "player/PlayerData.h"

namespace orvel::liveops::share_code {

void RegisterShareCodeTypes() {
    ShareActivityControler::RegisterType();
    RegisterShareCodePanelTypes();
}

// The player state's share data changed: the entries and the entry panel refresh their red dot.
class ShareCodeComposition::Hooks final : public player::ForwardingGameHooks {
public:
    void OnShareFriendActivityChanged() override {
        // The red dots refresh first, then the call goes on to the hooks that were there before;
        // without that second call they would miss the change.
        ShareActivityControler::OnUpdateShareFriendActivityAction.Invoke();
        Inner().OnShareFriendActivityChanged();
    }
};

// The installed callbacks capture `this`, so the object must stay at its address. The network
// callback is asked again at each use, so a connection made later is picked up.
ShareCodeComposition::ShareCodeComposition(ShareCodeCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_unique<ShareCodeNetwork>(
                                         [this] { return m_options.network ? m_options.network() : nullptr; })),
      m_hooks(std::make_unique<Hooks>()) {
    ShareActivityControler::SetSource([this] { return State(); },
                                      [this] {
                                          player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
                                          return player != nullptr && player->ShareActShowRed();
                                      });
}

ShareCodeComposition::~ShareCodeComposition() {
    // Clears the callbacks that capture `this`, so that a component outliving this object finds no
    // source.
    ShareActivityControler::SetSource({}, {});
}

player::PlayerDataServices ShareCodeComposition::WithHooks(player::PlayerDataServices services) {
    m_hooks->inner = services.hooks;
    // The services carry a raw pointer to hooks owned here, so this object must outlive their use.
    services.hooks = m_hooks.get();
    return services;
}

ShareCodeState* ShareCodeComposition::State() {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    if (player != m_madeFor || !m_state) {
        // The old state refers to the previous player, so it goes before anything new is made. If
        // player A is replaced by B, the next call drops A's state and builds B's; with no player
        // it returns null.
        m_state.reset();
        m_madeFor = player;
        if (player != nullptr && m_options.configs != nullptr) {
            m_state = std::make_unique<ShareCodeState>(ShareCodeContext{
                .player = *player,
                .configs = *m_options.configs,
                .server = m_server.get(),
                .screens = m_options.activities != nullptr ? &m_options.activities->Screens() : nullptr});
        }
    }
    return m_state.get();
}

} // namespace orvel::liveops::share_code
