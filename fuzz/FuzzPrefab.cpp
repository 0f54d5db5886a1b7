// UI prefabs (JSON object trees) built into a scene; nested prefabs and other assets they name cannot be
// loaded here, which is one of the errors a hostile prefab must survive.

#include "fuzz/FuzzInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/UISystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    using namespace orvel::platform;
    static Engine* engine = new Engine();
    static ui::UISystem* system = new ui::UISystem(*engine);
    (void)system;
    const ui::PrefabResult result = ui::PrefabBuilder::Instantiate("UI/Fuzz", orvel::fuzz::Text(data, size), nullptr);
    if (result.root != nullptr) {
        Destroy(result.root);
        engine->RunFrame(); // a frame runs the built components once, then the destroy
    }
    return 0;
}
