/*
 * Dresses a figure by sending each make-up event to the layer whose key equals the event's key. An
 * avatar, given as text or as ids, is turned into events through LooksServices and applied on top
 * of a full clear. Each layer then calls back into UpdateOtherProfile, which keeps skin and hands
 * on one colour profile. The layer list is collected on first use, so the public calls that need
 * it may come in any order.
 */
#include "meta/makeup/looks/MakeUpTool.h"

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace orvel::meta::makeup::looks {

namespace {

std::optional<std::string>& DefaultAvatarCache() {
    static std::optional<std::string> cache;
    return cache;
}

} // namespace

void MakeUpTool::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeUpTool>("MakeUpTool");
}

void MakeUpTool::Init() {
    // Set before the loop because Layer() calls EnsureInit; with the flag still false, Init would
    // call itself without end.
    _init = true;
    _makeUpLoaders.clear();
    for (MakeUpLoader* loader : GetGameObject()->GetComponentsInChildren<MakeUpLoader>(true)) {
        const std::string& key = loader->makeUpKey();
        // When two loaders share a key the first one found keeps it, and the later one is never
        // reached by an event.
        if (Layer(key) == nullptr) {
            _makeUpLoaders.emplace_back(key, loader);
        }
    }
}

void MakeUpTool::EnsureInit() {
    if (!_init) {
        Init();
    }
}

MakeUpLoader* MakeUpTool::Layer(std::string_view makeUpKey) {
    EnsureInit();
    for (const auto& [key, loader] : _makeUpLoaders) {
        if (key == makeUpKey) {
            return loader.Get();
        }
    }
    return nullptr;
}

size_t MakeUpTool::LayerCount() {
    EnsureInit();
    return _makeUpLoaders.size();
}

std::vector<int32_t> MakeUpTool::ParseAvatar(std::string_view avatar) {
    std::vector<int32_t> ids;
    while (true) {
        const size_t comma = avatar.find(',');
        const std::string_view part = avatar.substr(0, comma);
        int32_t id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // A part counts only if the number fills it completely: "12,,x7,5a,30" gives 12 and 30.
        // from_chars skips no leading spaces, so " 7" is dropped, as is a number too large for
        // int32_t.
        if (!part.empty() && error == std::errc() && end == part.data() + part.size()) {
            ids.push_back(id);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        avatar.remove_prefix(comma + 1);
    }
    return ids;
}

const std::string& MakeUpTool::DefaultAvatar() {
    std::optional<std::string>& cache = DefaultAvatarCache();
    if (!cache) {
        const cfg::PveConfigs* pve = LooksServices::Pve();
        // A missing table is not cached, so a later call tries again. Once a row has been read,
        // its text is kept and the table is not read again.
        if (pve == nullptr || pve->configs_size() == 0) {
            static const std::string none;
            return none;
        }
        cache = platform::Join(pve->configs(0).playerinitialappearance(), ",");
    }
    return *cache;
}

void MakeUpTool::SetAvatar(std::string_view avatar) {
    const std::vector<int32_t> ids = ParseAvatar(avatar.empty() ? std::string_view(DefaultAvatar()) : avatar);
    SetAvatar(ids);
}

void MakeUpTool::SetAvatar(std::span<const int32_t> items) {
    Apply(items, true);
}

void MakeUpTool::SetAvatarAsync(std::span<const int32_t> items) {
    Apply(items, false);
}

std::vector<std::string> MakeUpTool::LookPictures(std::span<const int32_t> items) {
    std::vector<std::string> pictures;
    const auto add = [&pictures](const std::string& icon) {
        if (icon.empty()) {
            return;
        }
        std::string address = MakeUpLoader::PictureAddress(icon);
        // Items may share a picture; each address is listed once, at the place where it first
        // appeared.
        if (std::ranges::find(pictures, address) == pictures.end()) {
            pictures.push_back(std::move(address));
        }
    };
    for (const int32_t id : items) {
        if (const cfg::PBKxMakeUpEvent* event = LooksServices::LookOfItem(id)) {
            add(event->eventicon());
            for (const std::string& icon : event->targeticon()) {
                add(icon);
            }
        }
    }
    return pictures;
}

void MakeUpTool::Apply(std::span<const int32_t> items, bool wait) {
    EnsureInit();
    GetGameObject()->SetActive(true);
    // Layers that the new list does not mention must go bare, so all are cleared first. Ids
    // without an event are skipped, and of two items for the same layer the later one wins.
    ClearAll();
    for (const int32_t id : items) {
        if (const cfg::PBKxMakeUpEvent* event = LooksServices::LookOfItem(id)) {
            MakeUp(*event, wait);
        }
    }
}

void MakeUpTool::MakeUp(const cfg::PBKxMakeUpEvent& event, bool wait) {
    EnsureInit();
    MakeUpLoader* loader = Layer(event.eventkey());
    // An event for a layer this figure does not have is ignored, so the same list can dress
    // different tools.
    if (loader == nullptr) {
        return;
    }
    loader->GetGameObject()->SetActive(true);
    loader->MakeUp(event, this, wait);
}

void MakeUpTool::UnMakeUp(const cfg::PBKxMakeUpEvent& event) {
    EnsureInit();
    if (MakeUpLoader* loader = Layer(event.eventkey())) {
        loader->UnMakeUp();
    }
}

void MakeUpTool::ClearAll() {
    EnsureInit();
    for (const auto& [key, loader] : _makeUpLoaders) {
        if (MakeUpLoader* layer = loader.Get()) {
            layer->Clear();
        }
    }
}

void MakeUpTool::UpdateOtherProfile(const cfg::PBKxMakeUpEvent* event, MakeUpLoader* loader) {
    if (event == nullptr || loader == nullptr) {
        return;
    }
    // The layers are told apart by their raw key (a hand layer with a sub key is still a hand).
    const std::string& layer = loader->key;
    if (layer == kLeftHandKey || layer == kRightHandKey) {
        // A non-zero applyprofile means the hand keeps its own profile. With 0 it takes the
        // profile of the skin's current event, or keeps its own while the skin is bare.
        if (event->applyprofile() != 0) {
            return;
        }
        for (const auto& [key, ref] : _makeUpLoaders) {
            MakeUpLoader* skin = ref.Get();
            if (skin != nullptr && skin->key == kSkinKey && skin->CurrentMakeUp() != nullptr) {
                loader->UpdateProfile(skin->CurrentMakeUp());
            }
        }
        return;
    }
    // The reverse direction: new skin updates the hands already made up. Together the two branches
    // give the same result whether skin or hand comes first in the list.
    if (layer == kSkinKey) {
        for (const auto& [key, ref] : _makeUpLoaders) {
            MakeUpLoader* hand = ref.Get();
            if (hand == nullptr || (hand->key != kLeftHandKey && hand->key != kRightHandKey)) {
                continue;
            }
            const cfg::PBKxMakeUpEvent* current = hand->CurrentMakeUp();
            if (current != nullptr && current->applyprofile() == 0) {
                // This calls UpdateProfile and not MakeUp, so the hand keeps its own event and
                // pictures and does not call back into this method.
                hand->UpdateProfile(event);
            }
        }
    }
}

} // namespace orvel::meta::makeup::looks
