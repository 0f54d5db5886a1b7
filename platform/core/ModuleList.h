#pragma once
// The modules of one list of folders: each folder's types registered in list order, its module made over a
// shared context in list order, a folder without a module logged once and left out, and the modules gone in
// reverse, so that what a later module installs over an earlier one is taken off first. A subsystem keeps
// its own module interface, context and steps, and walks them with ForEach / ForEachReversed.
//
// Main thread only.

#include "platform/core/Log.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform {

// What a listed folder gives: its types (null: none; each runs once per walk of the list, and a registration
// again replaces the same types) and its module over the context.
template <class Module, class Context> struct ModuleMaker {
    void (*registerTypes)() = nullptr;
    std::unique_ptr<Module> (*make)(const Context& context) = nullptr;
};

template <class Module, class Context> struct ModuleEntry {
    std::string_view folder;
    ModuleMaker<Module, Context> maker;
};

template <class Module, class Context> class ModuleList {
public:
    using Entry = ModuleEntry<Module, Context>;

    // Each entry's types, in order.
    static void RegisterTypes(std::span<const Entry> entries) {
        for (const Entry& entry : entries) {
            if (entry.maker.registerTypes != nullptr) {
                entry.maker.registerTypes();
            }
        }
    }

    // The context must outlive the list. `logTag` and `kind` name the list in the line a left-out folder
    // gets, e.g. "[LiveOps]" and "event".
    ModuleList(std::span<const Entry> entries, const Context& context, std::string_view logTag, std::string_view kind) {
        m_modules.reserve(entries.size());
        for (const Entry& entry : entries) {
            std::unique_ptr<Module> made = entry.maker.make != nullptr ? entry.maker.make(context) : nullptr;
            if (made == nullptr) {
                log::Error("{} the {} '{}' gave no module: it is left out", logTag, kind, entry.folder);
                continue;
            }
            m_modules.push_back(std::move(made));
        }
    }

    // The order a vector destroys its elements in is not given; the modules go last to first.
    ~ModuleList() {
        while (!m_modules.empty()) {
            m_modules.pop_back();
        }
    }
    ModuleList(const ModuleList&) = delete;
    ModuleList& operator=(const ModuleList&) = delete;

    template <class Step> void ForEach(Step&& step) {
        for (const std::unique_ptr<Module>& each : m_modules) {
            step(*each);
        }
    }
    template <class Step> void ForEachReversed(Step&& step) {
        for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it) {
            step(**it);
        }
    }

    std::size_t Size() const { return m_modules.size(); }

private:
    std::vector<std::unique_ptr<Module>> m_modules;
};

} // namespace orvel::platform
