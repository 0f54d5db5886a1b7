/*
 * Puts the free-lives gift into the player state: AddFactories installs the gift's slot factory,
 * and WithHooks places a hook object in front of the existing game hooks to route the manual open
 * to the current player's gift. The returned services hold a raw pointer to that hook object, so
 * this composition must outlive them.
 */
#include "liveops/free_lives/FreeLivesComposition.h"

#include "liveops/free_lives/UIGetPhysicalStrength.h"
#include "liveops/free_lives/ZoridGift.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"

namespace orvel::liveops::free_lives {

void RegisterFreeLivesTypes() {
    UIGetPhysicalStrength::RegisterTypes();
}

// The manual open of the gift panel, in front of the hooks the player state had.
class FreeLivesComposition::Hooks final : public player::ForwardingGameHooks {
public:
    explicit Hooks(const FreeLivesComposition& owner) : m_owner(owner) {}
    void PushPowerGiftUI() override {
        // Looked up on each call, so the same hook object works before and after a player or gift
        // exists.
        player::PlayerData* player = m_owner.m_options.player ? m_owner.m_options.player() : nullptr;
        ZoridGift* gift = player != nullptr ? ZoridGift::Of(*player) : nullptr;
        if (gift == nullptr) {
            platform::log::Info("[PowerGift] no gift before the game is entered");
            return;
        }
        gift->PushPowerGiftUI();
    }

private:
    const FreeLivesComposition& m_owner;
};

FreeLivesComposition::FreeLivesComposition(FreeLivesCompositionOptions options)
    : m_options(std::move(options)), m_hooks(std::make_unique<Hooks>(*this)) {}

// Defined here because unique_ptr needs the complete Hooks type to delete it.
FreeLivesComposition::~FreeLivesComposition() = default;

void FreeLivesComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr || m_options.prefs == nullptr) {
        return;
    }
    ZoridGift::Install(factories,
                       {.configs = *m_options.configs, .prefs = *m_options.prefs, .screens = m_options.screens});
}

player::PlayerDataServices FreeLivesComposition::WithHooks(player::PlayerDataServices services) {
    // Saved before the slot is overwritten; in the reverse order the hook would become its own
    // inner.
    m_hooks->inner = services.hooks;
    services.hooks = m_hooks.get();
    return services;
}

} // namespace orvel::liveops::free_lives
