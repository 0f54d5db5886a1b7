#pragma once
// The social features of one list, made in list order and gone in reverse, so that what a later feature
// installs over an earlier one (the level screens' and main screen's seams) is taken off first.
//
//   SocialModuleList::RegisterTypes(entries);            // once, before any prefab is read
//   SocialModuleList list(entries, context);             // each entry's module, in order
//   list.AddFactories(factories);                        // in order
//   services = list.WithHooks(std::move(services));      // the first entry's hooks innermost
//   list.EnterGame();                                    // in order, as the game is entered
//
// Main thread only.

#include "social/modules/SocialModule.h"

#include <span>

namespace orvel::social::modules {

using SocialModuleEntry = platform::ModuleEntry<SocialModule, SocialContext>;

class SocialModuleList : public platform::ModuleList<SocialModule, SocialContext> {
public:
    // The context must outlive the list.
    SocialModuleList(std::span<const SocialModuleEntry> entries, const SocialContext& context)
        : ModuleList(entries, context, "[Social]", "feature") {}

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);
    void EnterGame();
};

} // namespace orvel::social::modules
