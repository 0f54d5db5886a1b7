/*
 * Keeps one process-wide map from name to shared picture, which Acquire fills or resizes, Get
 * reads and Release empties name by name.
 */
#include "platform/render/RenderTextures.h"

#include <algorithm>
#include <map>
#include <string>

namespace orvel::platform::render {
namespace {

// Made on first use, so it does not depend on the order of static initialisation. The transparent
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Pictures() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> pictures;
    return pictures;
}

} // namespace

std::shared_ptr<Texture2D> RenderTextures::Get(std::string_view name) {
    auto& pictures = Pictures();
    const auto it = pictures.find(name);
    return it != pictures.end() ? it->second : nullptr;
}

std::shared_ptr<Texture2D> RenderTextures::Acquire(std::string_view name, int width, int height) {
    if (name.empty()) {
        return nullptr;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto& pictures = Pictures();
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        auto picture = std::make_shared<Texture2D>(width, height, false, std::string(name));
        picture->SetFilterMode(FilterMode::Bilinear);
        it = pictures.emplace(std::string(name), std::move(picture)).first;
    } else if (it->second->Width() != width || it->second->Height() != height) {
        // Resizes the same object, so everyone already holding the pointer sees the new size too.
        it->second->Reinitialize(width, height);
    }
    return it->second;
}

void RenderTextures::Release(std::string_view name) {
    auto& pictures = Pictures();
    if (const auto it = pictures.find(name); it != pictures.end()) {
        // Drops the map's reference alone; the picture is destroyed when the last holder lets go.
        pictures.erase(it);
    }
}

size_t RenderTextures::Count() {
    return Pictures().size();
}

} // namespace orvel::platform::render
