#pragma once
// The pictures the dressed make-up layers under an object load (main and slot pictures), in layer order:
// what a screen's figures need in memory when it opens.

#include "meta/makeup/looks/MakeUpLoader.h"
#include "platform/core/GameObject.h"
#include "ui/framework/loaders/Texture2DLoader.h"

#include <string>
#include <vector>

namespace orvel::test {

inline std::vector<std::string> LoadedLookPictures(platform::GameObject& root) {
    std::vector<std::string> loaded;
    for (auto* layer : root.GetComponentsInChildren<meta::makeup::looks::MakeUpLoader>()) {
        if (layer->CurrentMakeUp() == nullptr) {
            continue;
        }
        for (const ui::Texture2DLoader* picture :
             {layer->sp.Get(), layer->Slot(0), layer->Slot(1), layer->Slot(2), layer->Slot(3)}) {
            if (picture != nullptr && !picture->Key().empty()) {
                loaded.push_back(picture->Key());
            }
        }
    }
    return loaded;
}

} // namespace orvel::test
