#pragma once
// What the make-up play panels reach beyond the task bubbles' services (BubbleServices: the task manager,
// the chain table, the player, the catalog, the task map, sounds and the room's close action): the chapter
// settlement, the make-up tables, the "Meta" texts and the claim-reward flow. The composition root installs
// them once the story's managers exist:
//
//   ChainPlayServices::Install({.chapters = &chapters, .episodes = episodes, .gifts = gifts,
//                               .localize = [&](auto table, auto key) { return texts.Get(table, key); }});
//   ChainPlayServices::Install({});        // before the managers go
//
// Empty slots: no settlement (nothing settled), no phases or gifts (no phase list, no gift icon), texts
// are their keys, and the group gift goes through GameLogic's ClaimReward flow. Main thread only.

#include "platform/core/Task.h"
#include "player/ItemEnums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxMakeUpEpisode;
class PBKxTaskGifts;
} // namespace Orvel::Match3::Config
namespace orvel::meta::story::tasks {
class ChapterManager;
}

namespace orvel::meta::makeup::play {

struct ChainPlayServices {
    story::tasks::ChapterManager* chapters = nullptr;
    const ::Orvel::Match3::Config::PBKxMakeUpEpisode* episodes = nullptr;
    // The group gifts (their icons); null: no icon.
    const ::Orvel::Match3::Config::PBKxTaskGifts* gifts = nullptr;
    std::function<std::string(std::string_view table, std::string_view key)> localize{};
    // Grants the items with their reward pop-up titled by `titleKey`; completes once the pop-up closed.
    std::function<platform::Task<void>(std::vector<std::pair<int32_t, int32_t>> items, player::EItemReason reason,
                                       std::string titleKey)>
        claimReward{};

    static void Install(ChainPlayServices services);
    static const ChainPlayServices& Current();

    // The defaults above, applied.
    static std::string Localize(std::string_view table, std::string_view key);
    static platform::Task<void> ClaimReward(std::vector<std::pair<int32_t, int32_t>> items, player::EItemReason reason,
                                            std::string titleKey);
};

} // namespace orvel::meta::makeup::play
