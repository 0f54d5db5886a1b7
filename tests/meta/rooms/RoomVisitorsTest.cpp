/*
 * Drives a Room through ended and begun tasks and checks which visitors stand in it, what a tap on
 * them says, and how they fade, hide and are cleared. Ended tasks carry group numbers; the room
 * turns them into visitors kept in a cache by asset name, with their objects under a character
 * root. The fixture reads that cache and taps visitors through the test input. Cache entries
 * change at once while fades take frames, so most tests run about 60 frames before they tap or
 * read a colour. The last test covers the room's index of furniture.
 */
#include "RoomTestSupport.h"

#include "meta/main_screen/main/UIMainBase.h"
#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace orvel::test {
namespace {

using meta::rooms::CharacterRoomAction;
using meta::rooms::Room;
using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class RoomVisitorsTest : public RoomTest {
protected:
    // The camera carries the world raycaster through which taps reach visitors, so it is made for
    // every test along with the room.
    RoomVisitorsTest() {
        MakeCamera();
        m_object = World("Room");
        m_room = m_object->AddComponent<Room>();
    }

    // Groups are kept as given, duplicates and order included, since how the room treats a
    // repeated group is part of what is tested.
    static cfg::PBKxTask TaskWith(std::initializer_list<int32_t> groups) {
        cfg::PBKxTask task;
        task.set_id(11101);
        for (int32_t g : groups) {
            task.add_appear_characters(g);
        }
        return task;
    }

    // Names come out in the iteration order of the cache, and the caller compares whole lists, so
    // that order counts.
    std::vector<std::string> Standing() const {
        std::vector<std::string> out;
        for (const auto& [prefab, character] : m_room->Characters()) {
            out.push_back(prefab);
        }
        return out;
    }

    // Null means either that the asset has no cache entry or that its load has no result. Tests
    // call this right after registering a visitor, with no frame in between, so the load has to be
    // complete by then.
    CharacterRoomAction* Visitor(const std::string& prefab) const {
        const auto it = m_room->Characters().find(prefab);
        if (it == m_room->Characters().end() || it->second.handler.Result().Get() == nullptr) {
            return nullptr;
        }
        return it->second.handler.Result()->GetComponent<CharacterRoomAction>();
    }

    // The line key of the bubble a tap on the visitor shows ("" when none is shown).
    std::string TapAndRead(CharacterRoomAction& visitor) {
        // One frame lies between the tap and the read, so the bubble found is the one that this
        // tap left.
        m_ui.GetTestInput().Tap(*visitor.GetGameObject());
        Frames(1);
        GameObject* bubble = visitor.ShownBubble();
        if (bubble == nullptr) {
            return "";
        }
        return bubble->GetComponentInChildren<platform::ui::Text>(true)->GetLocalizedString()->TableEntryReference();
    }

    GameObject* m_object = nullptr;
    Room* m_room = nullptr;
};

TEST_F(RoomVisitorsTest, AnEndedTaskBringsOneVisitorPerGroupAndEachAssetOnce) {
    struct Case {
        const char* name;
        std::initializer_list<int32_t> groups;
        std::vector<std::string> standing;
    };
    // One room runs all cases in order, so each also replaces the visitors of the one before. In
    // {3, 5, 4} groups 3 and 5 both draw Visitor_A, and 4 adds Visitor_B, which gives two names
    // for three groups.
    const Case cases[] = {
        {"the same group twice shows its visitor once", {3, 3}, {"Visitor_A"}},
        {"a group without rows adds nobody, the others still come", {9, 4}, {"Visitor_B"}},
        {"two groups drawing the same asset show it once", {3, 5, 4}, {"Visitor_A", "Visitor_B"}},
        {"no groups: the room empties", {}, {}},
    };
    for (const Case& c : cases) {
        m_room->OnEndTask(nullptr); // nothing happens without a task
        const cfg::PBKxTask task = TaskWith(c.groups);
        m_room->OnEndTask(&task);
        EXPECT_EQ(Standing(), c.standing) << c.name;
        // At least, not exactly: visitors of the previous case leave the cache at once but stay
        // under the root while they fade.
        EXPECT_EQ(m_room->CharacterRoot()->GetChildCount() >= c.standing.size(), true) << c.name;
        Frames(70); // the previous visitors fade out and go
    }
}

TEST_F(RoomVisitorsTest, TapsShowEveryLineOnceBeforeAnyRepeatsAndNothingDuringTheFadeIn) {
    const cfg::PBKxTask task = TaskWith({3});
    m_room->OnEndTask(&task);
    CharacterRoomAction* visitor = Visitor("Visitor_A");
    ASSERT_NE(visitor, nullptr);
    // This tap must not use up a line either, or the first three reads below could not hold all
    // three keys.
    EXPECT_EQ(TapAndRead(*visitor), "") << "a tap during the fade-in does nothing";
    Frames(60);

    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(TapAndRead(*visitor));
    }
    // Each half is compared without order, as only the absence of repeats within a cycle of three
    // is promised.
    const std::vector<std::string> firstCycle(shown.begin(), shown.begin() + 3);
    const std::vector<std::string> secondCycle(shown.begin() + 3, shown.end());
    EXPECT_THAT(firstCycle, UnorderedElementsAre("Meta_a_1", "Meta_a_2", "Meta_a_3"));
    EXPECT_THAT(secondCycle, UnorderedElementsAre("Meta_a_1", "Meta_a_2", "Meta_a_3"));
}

TEST_F(RoomVisitorsTest, ATapClosesTheShownBubbleAndOpensTheNextLineAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> taps; // what each of three taps shows
    };
    const Case cases[] = {
        {"one line: every tap shows it", {"Meta_only"}, {"Meta_only", "Meta_only", "Meta_only"}},
        {"no lines: a tap only closes", {}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        cfg::PBKxTaskCharacterDetail row;
        row.set_group(7);
        row.set_prefab("Visitor_B");
        for (const auto& line : c.lines) {
            row.add_dialog(line);
        }
        // Registers the row directly, without a task or the drawing from a group, so the case
        // decides the lines.
        m_room->RegisterCharacter(row);
        CharacterRoomAction* visitor = Visitor("Visitor_B");
        ASSERT_NE(visitor, nullptr) << c.name;
        Frames(61);
        std::vector<std::string> taps;
        GameObject* previous = nullptr;
        for (int i = 0; i < 3; ++i) {
            taps.push_back(TapAndRead(*visitor));
            if (previous != nullptr) {
                // A replaced bubble is either on its way out or no longer the shown one. With no
                // lines previous stays null and this check does not run.
                EXPECT_TRUE(previous->IsDestroyPending() || visitor->ShownBubble() != previous) << c.name;
            }
            previous = visitor->ShownBubble();
        }
        EXPECT_EQ(taps, c.taps) << c.name;
        // Both cases use Visitor_B, so the entry has to go without a fade before the next row is
        // registered.
        m_room->ClearCharactersImmediately();
        EXPECT_TRUE(m_room->Characters().empty());
        Frames(1);
    }
}

TEST_F(RoomVisitorsTest, AVisitorAddressResolvesOnlyThroughTheCatalog) {
    const char* prefabs[] = {"Missing_Visitor", "../assets/Room/Visitor_A", "/Room/Visitor_A",
                             "Visitor_A/../Visitor_B"};
    for (const char* prefab : prefabs) {
        cfg::PBKxTaskCharacterDetail row;
        row.set_group(8);
        row.set_prefab(prefab);
        row.add_dialog("Meta_a_1");
        m_room->RegisterCharacter(row);
        // A refused address leaves neither a cache entry nor an object, even where the path would
        // lead to an existing asset.
        EXPECT_TRUE(m_room->Characters().empty()) << prefab;
        EXPECT_EQ(m_room->CharacterRoot()->GetChildCount(), 0u) << prefab;
    }
}

TEST_F(RoomVisitorsTest, TheMainScreenStateFadesVisitorsAndTaskBeginHidesTheRoots) {
    const cfg::PBKxTask task = TaskWith({3, 4});
    m_room->OnEndTask(&task);
    Frames(61);
    // The same renderer is read to the end of the test: fading and hiding keep the visitor object
    // instead of making a new one.
    auto* sprite = Visitor("Visitor_A")->GetGameObject()->GetComponent<platform::ui::SpriteRenderer>();
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);

    meta::main_screen::UIMainBase::OnStateUpdate().Invoke(false);
    Frames(61);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
    EXPECT_TRUE(m_room->CharacterRoot()->IsActiveSelf()) << "fading out keeps the roots";

    m_room->OnBeginTask(task);
    EXPECT_FALSE(m_room->CharacterRoot()->IsActiveSelf());
    EXPECT_FALSE(m_room->PetRoot()->IsActiveSelf());
    // Showing the main screen again undoes both steps: the root is active at once, while the
    // colour needs its frames to return to 1.
    meta::main_screen::UIMainBase::OnStateUpdate().Invoke(true);
    EXPECT_TRUE(m_room->CharacterRoot()->IsActiveSelf());
    Frames(61);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
}

TEST_F(RoomVisitorsTest, ClearingARoomWithoutVisitorObjectsKeepsItsCache) {
    m_room->ClearCharacters();
    EXPECT_TRUE(m_room->Characters().empty());
    const cfg::PBKxTask task = TaskWith({3});
    m_room->OnEndTask(&task);
    ASSERT_EQ(m_room->Characters().size(), 1u);
    // The visitor objects were moved away: the root has no child, so nothing is cleared.
    GameObject* visitor = Visitor("Visitor_A")->GetGameObject();
    // Moved, not destroyed: the cache entry still refers to a live object, which the clearing must
    // leave alone.
    visitor->SetParent(m_object);
    m_room->ClearCharacters();
    EXPECT_EQ(m_room->Characters().size(), 1u);
    EXPECT_FALSE(visitor->IsDestroyPending());
}

TEST_F(RoomVisitorsTest, FurnitureIsIndexedByNameFromActiveObjectsAndTheFirstOfANameWins) {
    GameObject* room = World("Room2");
    // The room stays inactive while its tree is built, so the component starts with all furniture
    // in place.
    room->SetActive(false);
    GameObject* sofa = World("Sofa", room);
    sofa->AddComponent<meta::rooms::RoomFurniture>();
    GameObject* second = World("Sofa", World("Corner", room));
    second->AddComponent<meta::rooms::RoomFurniture>();
    GameObject* hidden = World("Lamp", room);
    hidden->AddComponent<meta::rooms::RoomFurniture>();
    hidden->SetActive(false);
    room->AddComponent<Room>();
    room->SetActive(true);
    Room* r = room->GetComponent<Room>();
    EXPECT_EQ(r->GetFurniture("Sofa"), sofa->GetComponent<meta::rooms::RoomFurniture>());
    EXPECT_EQ(r->GetFurniture("Lamp"), nullptr) << "inactive in the asset: not indexed";
    EXPECT_EQ(r->GetFurniture("Chair"), nullptr);
    // The list holds both sofas although the name index answers with the first; the inactive lamp
    // is in neither.
    EXPECT_EQ(r->Furnitures().size(), 2u);
    // The test made no such roots, so the room provides them itself.
    EXPECT_NE(r->CharacterRoot(), nullptr);
    EXPECT_EQ(r->PlotRoot()->GetParent(), room);
}

} // namespace
} // namespace orvel::test
