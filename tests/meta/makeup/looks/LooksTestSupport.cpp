/*
 * Builds a small world of make-up data in a temporary folder and runs the real tool code against
 * it. The constructor writes prefabs, pictures and profiles, opens a catalog over them, derives an
 * item table from the event table and installs services whose callbacks read the fixture's own
 * members. MakeTool then instantiates the template, and tests drive the result by event or item
 * number. StateOf, PictureOf and ProfileOn reduce a layer to short words that tests can compare.
 * The destructor removes the services before those members go.
 */
#include "LooksTestSupport.h"

#include "meta/makeup/looks/AvatarCustomization.h"
#include "meta/makeup/looks/AvatarProfile.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Image.h"
#include "support/AssetFixture.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <google/protobuf/text_format.h>

namespace orvel::test {
namespace {

namespace looks_ns = meta::makeup::looks;

// A layer object: a raw image and its loader, with extra children.
std::string Layer(const std::string& name, const std::string& key, const std::string& subKey, const std::string& slots,
                  const std::string& bare, const std::string& children, bool active = true) {
    // The image and loader references carry the layer's own name, a path from the prefab's root,
    // so a layer has to be a direct child of that root for them to resolve. The slots, bare and
    // children texts are pasted unescaped between brackets: each must be a comma-separated run of
    // JSON objects, and an empty string gives an empty array.
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "rect": {},
      "components": [ { "type": "RawImage" }, { "type": "Texture2DLoader" },
                      { "type": "MakeUpLoader", "key": ")" +
           key + R"(", "subKey": ")" + subKey + R"(",
                        "img": {"ref": ")" +
           name + R"(", "component": "RawImage"},
                        "sp": {"ref": ")" +
           name + R"(", "component": "Texture2DLoader"},
                        "layerObjs": [)" +
           slots + R"(], "oldMakeUp": [)" + bare + R"(] } ],
      "children": [)" +
           children + "] }";
}

// Slots start inactive, so a test that finds one active knows that a look turned it on.
std::string Slot(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "active": false, "rect": {},
      "components": [ { "type": "RawImage" }, { "type": "Texture2DLoader" } ] })";
}

std::string ToolPrefab() {
    // The order here is the slot's index: Back is slot 0 and Front slot 1, matched with the
    // event's first and second targetIcon. Event 3 names three, so its last one, "hair_extra", has
    // no slot to go to.
    const std::string slots = R"({"ref": "Hair/Back", "component": "Texture2DLoader"},
                                 {"ref": "Hair/Front", "component": "Texture2DLoader"})";
    // Only Skin and Hair name bare objects to cover. The other four layers have an empty oldMakeUp
    // list, a case StateOf has to treat separately. Eyes is the one layer that starts inactive.
    return R"({ "name": "makeuptool", "rect": {}, "components": [ { "type": "MakeUpTool" } ], "children": [
      { "name": "BareSkin", "rect": {} }, { "name": "BareHair", "rect": {} },)" +
           Layer("Skin", "base", "", "", R"({"ref": "BareSkin"})", "") + "," +
           Layer("Hair", "hair", "", slots, R"({"ref": "BareHair"})", Slot("Back") + "," + Slot("Front")) + "," +
           Layer("LeftHand", "lefthand", "", "", "", "") + "," + Layer("RightHand", "righthand", "", "", "", "") + "," +
           Layer("Lips", "lips", "story", "", "", "") + "," + Layer("Eyes", "eyes", "", "", "", "", false) + "] }";
}

// The camera clears to a colour with zero alpha, so whatever the canvas leaves undrawn stays
// transparent in a capture. The canvas names that camera as its own; the two references must keep
// matching the object names below them.
std::string CaptureRig() {
    return R"({ "name": "CaptureCam", "transform": {},
      "components": [ { "type": "CaptureTool", "makeUpRoot": {"ref": "Canvas/Root"},
                        "shareContent": {"ref": "Canvas/Share"},
                        "codeContent": {"ref": "Canvas/Share/Code", "component": "Text"} } ],
      "children": [
        { "name": "Camera", "transform": {"localPosition": [0, 0, -10]},
          "components": [ { "type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0] } ] },
        { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera",
                                                          "worldCamera": {"ref": "Camera", "component": "Camera"} } ],
          "children": [ { "name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} },
                        { "name": "Share", "active": false, "rect": {},
                          "children": [ { "name": "Code", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] } ] })";
}

// One flat colour with alpha in the top byte, so 0xFFE0B090 is an opaque picture. The tests tell
// pictures apart by address and not by pixels, which is why 4 by 4 is enough.
std::string Png(uint32_t argb) {
    platform::render::Texture2D picture(4, 4, false);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.SetPixel(x, y, argb);
        }
    }
    return picture.EncodeToPNG();
}

// The address has no extension while the file does: Picture("skin", ...) is found as
// "MakeUp/skin", the text PictureOf returns for it.
FixtureAsset Picture(const std::string& name, uint32_t argb) {
    return {"MakeUp/" + name, Png(argb), {}, "MakeUp/" + name + ".png"};
}

// Rows are paired so that one difference shows at a time: 1 and 2 share key and picture and differ
// in the profile, as do 6 and 12 on the right hand. Row 10 has no eventIcon, and row 11 names a
// picture the constructor does not write. The row keys must stay equal to the constants in the
// header.
const char* kEvents = R"(
  makeupevents { key: 1 value { id: 1 eventkey: "base" eventIcon: "skin" profile: "warm" } }
  makeupevents { key: 2 value { id: 2 eventkey: "base" eventIcon: "skin" } }
  makeupevents { key: 3 value { id: 3 eventkey: "hair" eventIcon: "hair" targetIcon: "hair_back" targetIcon: ""
                                targetIcon: "hair_extra" } }
  makeupevents { key: 4 value { id: 4 eventkey: "hair" eventIcon: "hair2" targetIcon: "hair_back" } }
  makeupevents { key: 5 value { id: 5 eventkey: "lefthand" eventIcon: "hand" } }
  makeupevents { key: 6 value { id: 6 eventkey: "righthand" eventIcon: "hand" profile: "cool" applyprofile: 1 } }
  makeupevents { key: 7 value { id: 7 eventkey: "lips_story" eventIcon: "lips" } }
  makeupevents { key: 8 value { id: 8 eventkey: "nolayer" eventIcon: "skin" } }
  makeupevents { key: 9 value { id: 9 eventkey: "eyes" eventIcon: "eyes" } }
  makeupevents { key: 10 value { id: 10 eventkey: "hair" targetIcon: "hair_back" } }
  makeupevents { key: 11 value { id: 11 eventkey: "hair" eventIcon: "missing" targetIcon: "hair_back" } }
  makeupevents { key: 12 value { id: 12 eventkey: "righthand" eventIcon: "hand" } }
)";

} // namespace

LooksTest::LooksTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
    ui::RegisterFrameworkTypes();
    looks_ns::RegisterLooksTypes();
    // The profile cache is static and outlives a fixture; emptying it makes each test read the
    // profiles of its own folder.
    looks_ns::AvatarProfile::ClearCache();
    WriteAssetFolder(m_dir.Path() / "assets",
                     {
                         {"UI/makeuptool", ToolPrefab(), {}, "UI/makeuptool.json"},
                         {"UI/CaptureCam", CaptureRig(), {}, "UI/CaptureCam.json"},
                         {"UI/UI_Wardrobe",
                          R"({"name": "UI_Wardrobe", "rect": {}, "components": [{"type": "UIBase"}],
                              "children": [{"name": "Slot", "rect": {}}]})",
                          {},
                          "UI/UI_Wardrobe.json"},
                         Picture("skin", 0xFFE0B090),
                         Picture("hair", 0xFF603010),
                         Picture("hair2", 0xFF302010),
                         Picture("hair_back", 0xFF402010),
                         Picture("hair_extra", 0xFF402011),
                         Picture("hand", 0xFFE0B090),
                         Picture("lips", 0xFFC03040),
                         Picture("eyes", 0xFF204080),
                         {"AvatarProfile/warm", R"({"hue": 12, "saturation": 1.2})", {}, "AvatarProfile/warm.json"},
                         {"AvatarProfile/cool", R"({"hue": -30})", {}, "AvatarProfile/cool.json"},
                     });
    m_catalog = std::make_unique<platform::assets::AssetCatalog>(
        platform::assets::AssetCatalogOptions{.assetFolder = m_dir.Path() / "assets", .cacheFolder = {}});
    EXPECT_TRUE(m_catalog->Initialize());
    m_catalog->SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(*m_catalog));
    m_loader = std::make_unique<platform::ui::AssetLoader>(*m_catalog);
    // Loads nobody waits for complete as frames run. A test that uses SetAvatarAsync therefore
    // sees "loading" until it calls Frames.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });
    ui::LoaderServices::Install({.catalog = m_catalog.get(), .loader = m_loader.get()});

    // Parsing fails on an unknown field or a syntax slip, so a mistake in the table shows up here
    // and not as a puzzling layer state later.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(kEvents, &m_events));
    // Every event gets an item numbered 100 higher: event 3 becomes item 103 with makeupid 3. A
    // new event row needs no further entry here.
    for (const auto& entry : m_events.makeupevents()) {
        auto* row = m_items.add_items();
        row->set_key(looks::Item(entry.key()));
        row->mutable_value()->set_id(looks::Item(entry.key()));
        row->mutable_value()->set_type(cfg::EItemType_MakeUp);
        row->mutable_value()->set_makeupid(entry.key());
    }
    // Item 199 is of the make-up type but leaves makeupid unset, which gives avatar texts an item
    // without an event.
    auto* bare = m_items.add_items();
    bare->set_key(199);
    bare->mutable_value()->set_id(199);
    bare->mutable_value()->set_type(cfg::EItemType_MakeUp);
    // The order matters: MakeUpTool::DefaultAvatar joins these as "102,104", and a test compares
    // that text.
    m_pve.add_configs()->add_playerinitialappearance(looks::Item(looks::kSkinPlain));
    m_pve.mutable_configs(0)->add_playerinitialappearance(looks::Item(looks::kHairShort));
    // The callbacks capture this and hand out pointers into m_items, m_events and m_pve, so they
    // are valid only while the fixture lives. An id without a row, such as 198, gives null.
    looks_ns::LooksServices::Install({.item = [this](int32_t id) -> const cfg::PBItem* {
                                          for (const auto& row : m_items.items()) {
                                              if (row.key() == id) {
                                                  return &row.value();
                                              }
                                          }
                                          return nullptr;
                                      },
                                      .events = [this] { return &m_events; },
                                      .pve = [this] { return &m_pve; }});

    m_canvas = m_engine.GetScene().CreateObject("Canvas");
    m_canvas->AddComponent<platform::ui::RectTransform>();
    m_canvas->AddComponent<platform::ui::Canvas>();
}

LooksTest::~LooksTest() {
    // Services go first because they point into this object. The scene is cleared while the
    // catalog and loader still exist, since members are destroyed only after this body has run.
    looks_ns::LooksServices::Install({});
    ui::LoaderServices::Install({});
    m_engine.GetScene().Clear();
}

// Each call makes another tool under the canvas and leaves the earlier ones in place; the
// destructor clears them with the scene. The handle is released only after the prefab has been
// instantiated from its asset.
meta::makeup::looks::MakeUpTool* LooksTest::MakeTool() {
    platform::assets::AssetHandle handle = m_catalog->LoadAssetAsync("UI/makeuptool");
    const auto asset = handle.WaitForCompletion();
    platform::ui::UIPrefabInstantiator instantiator(*m_catalog);
    platform::GameObject* object = instantiator.Instantiate(*asset, m_canvas);
    m_catalog->Release(handle);
    return object != nullptr ? object->GetComponent<meta::makeup::looks::MakeUpTool>() : nullptr;
}

const cfg::PBKxMakeUpEvent& LooksTest::Event(int32_t id) const {
    for (const auto& entry : m_events.makeupevents()) {
        if (entry.key() == id) {
            return entry.value();
        }
    }
    // An unknown id is recorded as a failure, and the first row is returned so that the reference
    // still refers to something and the test can run on.
    ADD_FAILURE() << "no event " << id;
    return m_events.makeupevents(0).value();
}

std::string LooksTest::PictureOf(meta::makeup::looks::MakeUpLoader& layer) {
    const platform::ui::RawImage* image = layer.img.Get();
    if (image == nullptr || image->GetTextureObject() == nullptr) {
        return "";
    }
    return image->GetTextureObject()->Name();
}

// The words come from three facts: whether the layer's object is active, whether it remembers a
// make-up, and whether all its bare objects still show. After SetAvatarAsync with item 103, Hair
// is active and BareHair too, which reads "loading"; once the picture has arrived BareHair is off,
// which reads "shown".
std::string LooksTest::StateOf(meta::makeup::looks::MakeUpLoader& layer) {
    const bool active = layer.GetGameObject()->IsActiveSelf();
    bool bareShown = true;
    for (const auto& ref : layer.oldMakeUp) {
        if (auto* object = dynamic_cast<platform::GameObject*>(ref.Get())) {
            bareShown = bareShown && object->IsActiveSelf();
        }
    }
    if (!active) {
        return layer.CurrentMakeUp() != nullptr ? "hidden" : "bare";
    }
    // With no bare objects there is nothing to tell loading from shown, so an active hand, lips or
    // eyes layer reads "shown" even before its picture arrives.
    if (layer.oldMakeUp.empty() || !bareShown) {
        return "shown";
    }
    return "loading";
}

std::string LooksTest::ProfileOn(meta::makeup::looks::MakeUpLoader& layer) {
    const platform::ui::RawImage* image = layer.img.Get();
    if (image == nullptr || image->GetMaterial().name.empty()) {
        return "-";
    }
    // The fallback of 999 belongs to neither profile, so a material without a hue reads "?".
    // Comparing floats exactly works because 12 and -30 have exact float values.
    const float hue = image->GetMaterial().GetFloat("_Hue", 999.0f);
    return hue == 12.0f ? "warm" : hue == -30.0f ? "cool" : "?";
}

} // namespace orvel::test
