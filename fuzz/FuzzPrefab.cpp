// UI prefabs (JSON object trees) built into a scene; nested prefabs and other assets they name cannot be
// loaded here, which is one of the errors a hostile prefab must survive.
//
// An input may start with a line "nest N": the rest is then wrapped in N levels of children
// ({"children": [ ... ]}), so that a short input reaches nestings far deeper than the length cap allows.

#include "fuzz/FuzzInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr int kMaxNest = 100000;

// The input with its "nest N" line applied; the input as it is without one.
std::string Expand(std::string_view input) {
    constexpr std::string_view kNest = "nest ";
    const size_t end = input.find('\n');
    if (input.substr(0, kNest.size()) != kNest || end == std::string_view::npos) {
        return std::string(input);
    }
    int levels = 0;
    const std::string_view number = input.substr(kNest.size(), end - kNest.size());
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), levels);
    if (error != std::errc() || levels < 0) {
        return std::string(input);
    }
    levels = std::min(levels, kMaxNest);
    constexpr std::string_view kOpen = R"({"children":[)";
    const std::string_view body = input.substr(end + 1);
    std::string out;
    out.reserve(static_cast<size_t>(levels) * (kOpen.size() + 2) + body.size());
    for (int i = 0; i < levels; ++i) {
        out += kOpen;
    }
    out += body;
    for (int i = 0; i < levels; ++i) {
        out += "]}";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    using namespace orvel::platform;
    static Engine* engine = new Engine();
    static ui::UISystem* system = new ui::UISystem(*engine);
    (void)system;
    const std::string prefab = Expand(orvel::fuzz::Text(data, size));
    const ui::PrefabResult result = ui::PrefabBuilder::Instantiate("UI/Fuzz", prefab, nullptr);
    if (result.root != nullptr) {
        Destroy(result.root);
    }
    // A frame runs the built components once, then the destroy (also of what a refused prefab left).
    engine->RunFrame();
    return 0;
}
