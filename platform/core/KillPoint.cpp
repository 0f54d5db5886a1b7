/*
 * Parses the environment variable once into a single static target, which starts armed unless it
 * names a point to pass first. Each call then compares its name with that target, arms it or
 * counts the pass, and raises the signal at the chosen count.
 */
#include "platform/core/KillPoint.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string>

namespace orvel::platform {
namespace {

struct Target {
    std::string after; // a point that must be passed first; empty: none
    std::string name;
    int pass = 1;
    std::atomic<bool> armed{false};
    std::atomic<int> seen{0};
};

// The point ORVEL_KILL_AT names ("[after>]name[:N]"), or null.
Target* Named() {
    static Target* target = []() -> Target* {
        const char* text = std::getenv("ORVEL_KILL_AT");
        if (text == nullptr || *text == '\0') {
            return nullptr;
        }
        static Target named;
        std::string_view spec(text);
        if (const size_t arrow = spec.find('>'); arrow != std::string_view::npos) {
            named.after = std::string(spec.substr(0, arrow));
            spec = spec.substr(arrow + 1);
        }
        // "purchase.granting:2" gives that name and pass 2. A suffix that is not wholly a number
        // of at least 1, such as ":0" or ":2x", stays part of the name.
        if (const size_t colon = spec.rfind(':'); colon != std::string_view::npos) {
            int pass = 0;
            const std::string_view count = spec.substr(colon + 1);
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), pass);
            if (error == std::errc() && end == count.data() + count.size() && pass >= 1) {
                named.pass = pass;
                spec = spec.substr(0, colon);
            }
        }
        named.name = std::string(spec);
        named.armed = named.after.empty();
        return &named;
    }();
    return target;
}

} // namespace

void KillPoint(std::string_view name) {
    Target* target = Named();
    if (target == nullptr) {
        return;
    }
    // The arming pass returns without counting, so "a>a" stops at the second pass.
    if (!target->armed && name == target->after) {
        target->armed = true;
        return;
    }
    if (!target->armed || name != target->name) {
        return;
    }
    // fetch_add gives each thread a different count, so one pass matches.
    if (target->seen.fetch_add(1) + 1 == target->pass) {
        std::raise(SIGKILL);
    }
}

} // namespace orvel::platform
