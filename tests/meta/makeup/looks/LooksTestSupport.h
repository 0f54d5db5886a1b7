#pragma once
// A running engine with a UI system, an asset loader over a small tool template ("UI/makeuptool": skin,
// hair with two slots, two hands, a lips layer with a sub key and a hidden eyes layer), its pictures, two
// colour profiles and a capture rig, and the looks' services over a small catalogue of make-up events.
//
// Items: 100 + n draws event n (table below); 199 has no event; 198 is not in the catalogue.

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/scene/UISystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvel::test {

namespace cfg = ::Orvel::Match3::Config;

// Make-up events of the fixture.
namespace looks {
inline constexpr int32_t kSkinWarm = 1;    // base, profile "warm"
inline constexpr int32_t kSkinPlain = 2;   // base, no profile
inline constexpr int32_t kHairLong = 3;    // hair, slots "hair_back", "", "hair_extra"
inline constexpr int32_t kHairShort = 4;   // hair, slot "hair_back"
inline constexpr int32_t kLeftHand = 5;    // lefthand, follows the skin
inline constexpr int32_t kRightHand = 6;   // righthand, keeps its own profile "cool"
inline constexpr int32_t kStoryLips = 7;   // lips_story
inline constexpr int32_t kNoLayer = 8;     // a key no layer has
inline constexpr int32_t kEyes = 9;        // eyes (a hidden layer of the template)
inline constexpr int32_t kNoIcon = 10;     // hair with an empty picture name
inline constexpr int32_t kMissing = 11;    // hair whose picture is not in the catalog
inline constexpr int32_t kRightPlain = 12; // righthand, follows the skin
inline constexpr int32_t Item(int32_t event) {
    return 100 + event;
}
} // namespace looks

class LooksTest : public ::testing::Test {
protected:
    LooksTest();
    ~LooksTest() override;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_engine.RunFrame();
        }
    }
    // A tool from the template under the canvas.
    meta::makeup::looks::MakeUpTool* MakeTool();
    const cfg::PBKxMakeUpEvent& Event(int32_t id) const;

    // The layer's state in words: "bare", "shown", "hidden" or "loading", with its picture's address.
    static std::string StateOf(meta::makeup::looks::MakeUpLoader& layer);
    static std::string PictureOf(meta::makeup::looks::MakeUpLoader& layer);
    // "warm", "cool", "-" (no profile on the image) or "?" (a profile the fixture does not know).
    static std::string ProfileOn(meta::makeup::looks::MakeUpLoader& layer);

    TempDir m_dir;
    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_loader;
    platform::GameObject* m_canvas = nullptr;
    cfg::PBItems m_items;
    cfg::PBKxMakeUpEvents m_events;
    cfg::PveConfigs m_pve;
};

} // namespace orvel::test
