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

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::social::modules {

struct SocialModuleEntry {
    std::string_view folder;
    SocialModuleMaker maker;
};

class SocialModuleList {
public:
    // Each entry's prefab types, in order.
    static void RegisterTypes(std::span<const SocialModuleEntry> entries);

    // The context must outlive the list.
    SocialModuleList(std::span<const SocialModuleEntry> entries, const SocialContext& context);
    ~SocialModuleList();
    SocialModuleList(const SocialModuleList&) = delete;
    SocialModuleList& operator=(const SocialModuleList&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);
    void EnterGame();

    std::size_t Size() const { return m_modules.size(); }

private:
    std::vector<std::unique_ptr<SocialModule>> m_modules;
};

} // namespace orvel::social::modules
