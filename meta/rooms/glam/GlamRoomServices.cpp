/*
 * Keeps the installed set of service callbacks and two text helpers. Install replaces the whole
 * set, so a slot left out becomes empty, and Current refers to that same storage. CleanName uses
 * the set's filter, while Localize asks the player state and then the UI system instead.
 */
#include "meta/rooms/glam/GlamRoomServices.h"

#include "platform/core/Context.h"
#include "platform/core/Utf8.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include <cstddef>

namespace orvel::meta::rooms::glam {

namespace {

struct GlamRoomServicesInstalledSeam {
    GlamRoomServices value;
};
GlamRoomServices& Installed() {
    return platform::ContextSlot<GlamRoomServicesInstalledSeam>().value;
}

// The byte length of the first `count` UTF-8 code points of `text`.
size_t CodePointPrefix(const std::string& text, int count) {
    size_t at = 0;
    // Stops early on a shorter text: "né" is 3 bytes, so a count of 1 gives 1 and a count of 2 or
    // 5 gives 3.
    for (int n = 0; n < count && at < text.size(); ++n) {
        at = platform::utf8::NextBoundary(text, at);
    }
    return at;
}

} // namespace

void GlamRoomServices::Install(GlamRoomServices services) {
    Installed() = std::move(services);
}

const GlamRoomServices& GlamRoomServices::Current() {
    return Installed();
}

std::string GlamRoomServices::CleanName(std::string text, int characterLimit) {
    if (characterLimit > 0) {
        text.resize(CodePointPrefix(text, characterLimit));
    }
    if (const auto& filter = Current().filterWords) {
        filter(text);
    }
    return text;
}

std::string GlamRoomServices::Localize(std::string_view key) {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        std::string text = player->GetLocalize(key, key);
        // The key is also the default, so getting it back means the player state has no text for
        // it.
        if (text != key) {
            return text;
        }
    }
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry("Match3", key) != nullptr) {
        return localization->GetString("Match3", key);
    }
    return std::string(key);
}

} // namespace orvel::meta::rooms::glam
