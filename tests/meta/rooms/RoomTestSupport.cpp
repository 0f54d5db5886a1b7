/*
 * Builds the small world in which the room tests run: an asset folder written from JSON strings, a
 * catalog over it, a character table and the shared room services. The constructor writes the
 * assets before it opens the catalog, ties loading to the frame loop and installs the services
 * last; the destructor takes them away again. The other helpers count frames until a task ends and
 * create world objects.
 */
#include "RoomTestSupport.h"

#include "meta/rooms/RoomTypes.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "support/AssetFixture.h"

namespace orvel::test {
namespace {

std::string Effect(const std::string& name, float duration) {
    // A raw string ends at a closing parenthesis followed by a quote, so the quote just before
    // that parenthesis still belongs to the JSON. The null in m_ParticleSystems makes the effect
    // cope with an empty entry in its list.
    return R"({ "name": ")" + name + R"(", "transform": {},
      "components": [ { "type": "RoomFurnitureEffect", "m_Duration": )" +
           std::to_string(duration) + R"(,
                        "m_ParticleSystems": [ { "ref": "Sparks", "component": "ParticleSystem" }, null ] } ],
      "children": [ { "name": "Sparks", "transform": {}, "components": [ { "type": "ParticleSystem" } ] } ] })";
}

std::string Visitor(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "transform": {},
      "components": [ { "type": "SpriteRenderer", "sprite": {"texture": "Room/)" +
           name + R"(", "rect": [0, 0, 100, 200]} },
                      { "type": "BoxCollider2D", "size": [1, 2] },
                      { "type": "CharacterRoomAction" } ],
      "children": [ { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ],
                      "children": [ { "name": "MainCity_Dialoge", "active": false, "rect": {},
                                      "children": [ { "name": "Line", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] } ] })";
}

// The clips have no curves, so just their lengths matter. The furniture tests derive frame counts
// from them, such as 0.5 x 60 = 30 for Build, and have to change along with them.
const char* kPieceController = R"({
  "name": "Piece",
  "defaultState": "Idle",
  "states": [ { "name": "Idle" }, { "name": "Build", "clip": "Build" }, { "name": "Remove", "clip": "Remove" },
              { "name": "Tiny", "clip": "Tiny" } ],
  "clips": [ { "name": "Build", "length": 0.5, "curves": [] }, { "name": "Remove", "length": 1.2, "curves": [] },
             { "name": "Tiny", "length": 0.0001, "curves": [] } ]
})";

std::string Piece(const std::string& name, bool active) {
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": {}, "components": [ { "type": "RoomFurniture" } ] })";
}

// Rooms for the room manager: "Room_Test" with pieces X, Y, Z (authored shown), W (authored hidden) and an
// inactive review timeline of 2 s; "Room_Plain" with a Lamp and no timeline; "Room_Broken" is no prefab.
std::string TestRoom() {
    // The timeline sits on an inactive object and does not play on awake, so it rests until it is
    // shown and played. The room manager tests expect its 2 s as a result and as a wait.
    return R"({ "name": "Room_Test", "transform": {}, "children": [ )" + Piece("X", true) + ", " + Piece("Y", true) +
           ", " + Piece("Z", true) + ", " + Piece("W", false) + R"(,
      { "name": "Review", "active": false, "transform": {},
        "components": [ { "type": "TimelinePlayer", "duration": 2.0, "playOnAwake": false,
                          "timeline": { "name": "Review", "length": 2.0, "curves": [] } } ] } ] })";
}

std::string PlainRoom() {
    return R"({ "name": "Room_Plain", "transform": {}, "children": [ )" + Piece("Lamp", true) + " ] }";
}

} // namespace

RoomTest::RoomTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
    // The prefabs name components such as RoomFurniture by string, so the types are registered
    // before a prefab is instantiated.
    meta::rooms::RegisterRoomTypes();
    // The failure tests rely on the gaps in this list: with an entry for the ladder effect or
    // Room_Gone, those loads could succeed.
    WriteAssetFolder(
        m_dir.Path() / "assets",
        {
            {"Room/vfx_furniture", Effect("vfx_furniture", 3.0f), {}, "Room/vfx_furniture.json"},
            {"Room/vfx_furniture_somke", Effect("vfx_furniture_somke", 0.5f), {}, "Room/vfx_furniture_somke.json"},
            {"Room/Visitor_A", Visitor("Visitor_A"), {}, "Room/Visitor_A.json"},
            {"Room/Visitor_B", Visitor("Visitor_B"), {}, "Room/Visitor_B.json"},
            {"Animations/Piece", kPieceController, {}, "Animations/Piece.json"},
            {"Room/Room_Test", TestRoom(), {}, "Room/Room_Test.json"},
            {"Room/Room_Plain", PlainRoom(), {}, "Room/Room_Plain.json"},
            {"Room/Room_Broken", "not a prefab", {}, "Room/Room_Broken.json"},
        });
    m_catalog = std::make_unique<platform::assets::AssetCatalog>(
        platform::assets::AssetCatalogOptions{.assetFolder = m_dir.Path() / "assets", .cacheFolder = {}});
    EXPECT_TRUE(m_catalog->Initialize());
    m_catalog->SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(*m_catalog));
    // Loads are pumped here once a frame, so a test has to run frames before an effect or a room
    // appears; the upper frame bounds leave room for that.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });

    // Group 3: one row; group 4: two rows; group 5: a row with the same prefab as group 3's.
    const struct {
        int32_t group;
        const char* prefab;
        std::vector<std::string> lines;
    } rows[] = {
        {3, "Visitor_A", {"Meta_a_1", "Meta_a_2", "Meta_a_3"}},
        {4, "Visitor_B", {"Meta_b_1"}},
        {4, "Visitor_B", {"Meta_b_1"}},
        {5, "Visitor_A", {}},
    };
    for (const auto& r : rows) {
        cfg::PBKxTaskCharacterDetail* row = m_characters.add_characterdetails();
        row->set_group(r.group);
        row->set_prefab(r.prefab);
        for (const auto& line : r.lines) {
            row->add_dialog(line);
        }
    }
    meta::rooms::RoomServices::Install(
        {.catalog = m_catalog.get(), .characters = [this] { return &m_characters; }, .random = &m_random});
}

RoomTest::~RoomTest() {
    // The installed services point to this fixture's catalog, character table and random source,
    // so they are replaced by an empty set before those members are destroyed.
    meta::rooms::RoomServices::Install({});
}

int RoomTest::FramesUntil(const platform::Task<void>& task, int limit) {
    // The task is checked before a frame is run: one already complete gives 0, one that ends
    // during the second frame gives 2. When the limit is passed the result is -1, which cannot be
    // a real count.
    for (int i = 0; i <= limit; ++i) {
        if (task.IsCompleted()) {
            return i;
        }
        m_engine.RunFrame();
    }
    return -1;
}

platform::GameObject* RoomTest::World(const std::string& name, platform::GameObject* parent) {
    platform::GameObject* object = parent != nullptr ? parent->CreateChild(name) : Scene().CreateObject(name);
    object->AddComponent<platform::ui::Transform>();
    return object;
}

platform::GameObject* RoomTest::MakeCamera() {
    platform::GameObject* object = World("Main Camera");
    // World has already added the Transform, so GetComponent finds one here.
    object->GetComponent<platform::ui::Transform>()->SetLocalPosition({0, 0, -10});
    auto* camera = object->AddComponent<platform::ui::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(5.0f);
    object->AddComponent<platform::ui::Physics2DRaycaster>();
    return object;
}

} // namespace orvel::test
