/*
 * Tests the object tree and the component lifecycle by attaching recorders that write their
 * callbacks to a shared journal, then changing the scene or running frames and comparing what was
 * written. Creation and activation call back at once, while Start and the updates wait for a frame
 * and a destroy is carried out at the end of one. The tests clear the journal between steps so
 * that each comparison covers one step. Others check references to destroyed objects, path and
 * type lookups, and moves within the tree.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvel::platform {
namespace {

using ::testing::ElementsAre;

// Records every callback as "<tag>.<Callback>" into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, not a copy, so the journal must outlive the component.
    Recorder(std::vector<std::string>& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    std::function<void()> onUpdate;
    std::function<void()> onAwake;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) {
            onAwake();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the hook runs, so an update whose hook throws still appears in the journal.
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { m_journal.push_back(m_tag + "." + what); }
    std::vector<std::string>& m_journal;
    std::string m_tag;
};

class Marker : public Component {};
// Derived from Marker so that a lookup for the base type has a derived component to find.
class SpecialMarker : public Marker {};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(SceneTest, LifecycleRunsInUnityOrder) {
    GameObject* object = scene.CreateObject("A");
    object->AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable")); // at once, not at the next frame
    journal.clear();

    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
    journal.clear();

    Destroy(object);
    EXPECT_TRUE(journal.empty()); // deferred
    // An object waiting to be destroyed still gets its updates in this frame; OnDisable and
    // OnDestroy follow only after LateUpdate.
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST_F(SceneTest, UpdatesFollowSceneOrderAndNewComponentsWaitForTheNextFrame) {
    GameObject* root = scene.CreateObject("root");
    GameObject* second = scene.CreateObject("second");
    GameObject* child = root->CreateChild("child");
    // Components are added in an order unlike that of the tree, so the expected result can only
    // come from walking the tree.
    second->AddComponent<Recorder>(journal, "second");
    child->AddComponent<Recorder>(journal, "child");
    auto* rootRecorder = root->AddComponent<Recorder>(journal, "root");
    GameObject* late = nullptr;
    rootRecorder->onUpdate = [&] {
        // The null test makes this happen in the first frame only; later updates add nothing.
        if (late == nullptr) {
            late = scene.CreateObject("late");
            late->AddComponent<Recorder>(journal, "late");
        }
    };
    engine.RunFrame();
    // Drops the first frame, in which the three original recorders had their Start, so that only
    // the new object's Start can show up below.
    journal.clear();
    engine.RunFrame();
    // Depth first: root, its child, then the next root; the object added during the frame before starts now.
    EXPECT_THAT(journal, ElementsAre("late.Start", "root.Update", "child.Update", "second.Update", "late.Update",
                                     "root.LateUpdate", "child.LateUpdate", "second.LateUpdate", "late.LateUpdate"));
}

TEST_F(SceneTest, AwakeWaitsForActivationAndDisablingDoesNotRepeatIt) {
    GameObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    auto* recorder = child->AddComponent<Recorder>(journal, "c");
    // The object is active itself but its parent is not, so adding the component wakes nothing.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    journal.clear();

    recorder->SetEnabled(false);
    engine.RunFrame(); // a disabled component gets no Start and no Update
    recorder->SetEnabled(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // The first pair comes from the component's own switch, the second from the parent's. There is
    // no second Awake, and no Start either, because no frame ran while the component was both
    // enabled and active.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

TEST_F(SceneTest, CallbacksSeeTheWholeHierarchyAlreadyActive) {
    GameObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    auto* recorder = parent->AddComponent<Recorder>(journal, "p");
    bool childActiveDuringAwake = false;
    // Set while the parent is still inactive; on an active object AddComponent would have called
    // Awake before the hook was in place.
    recorder->onAwake = [&] { childActiveDuringAwake = child->IsActiveInHierarchy(); };
    parent->SetActive(true);
    EXPECT_TRUE(childActiveDuringAwake);
}

TEST_F(SceneTest, DestroyIsDeferredAndObjectRefNotices) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Recorder>(journal, "c");
    ObjectRef<GameObject> parentRef = parent;
    ObjectRef<GameObject> childRef = child;
    ObjectRef<Recorder> recorderRef = child->GetComponent<Recorder>();

    Destroy(parent);
    Destroy(child); // also taken along by its parent: must not be destroyed twice
    // Asking for a destroy only marks the object, so the reference still gives the pointer until
    // the frame ends.
    EXPECT_EQ(parentRef.Get(), parent);
    EXPECT_TRUE(parent->IsDestroyPending());
    engine.RunFrame();
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_FALSE(recorderRef);
    // Two requests reach this component, one through the child and one through its parent, yet
    // OnDestroy runs once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);

    // A new object may reuse the identity slot; the old reference still reads null.
    GameObject* fresh = scene.CreateObject("fresh");
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(ObjectRef<GameObject>(fresh).Get(), fresh);
}

TEST_F(SceneTest, DestroyOfAComponentLeavesItsObject) {
    GameObject* object = scene.CreateObject("o");
    auto* recorder = object->AddComponent<Recorder>(journal, "r");
    object->AddComponent<Marker>();
    // Destroying a component takes only that one: the object and its other component remain.
    Destroy(recorder);
    engine.RunFrame();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
}

TEST_F(SceneTest, DelayedDestroyUsesScaledTime) {
    GameObject* object = scene.CreateObject("o");
    ObjectRef<GameObject> ref = object;
    Destroy(object, 0.1);
    // Five frames make about 0.083 s, short of the 0.1 s delay, so the object must still be there.
    engine.RunFrames(5);
    EXPECT_NE(ref.Get(), nullptr);
    engine.RunFrame(); // 6 x 1/60 s
    EXPECT_EQ(ref.Get(), nullptr);

    GameObject* paused = scene.CreateObject("paused");
    ref = paused;
    Destroy(paused, 0.05);
    // At scale 0 the scaled clock stands still, so the ten frames below count nothing towards the
    // delay. Back at scale 1, three frames make up the 0.05 s.
    engine.GetTime().SetTimeScale(0);
    engine.RunFrames(10);
    EXPECT_NE(ref.Get(), nullptr);
    engine.GetTime().SetTimeScale(1);
    engine.RunFrames(3);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneTest, DestroyFromOnDestroyIsHandledInTheSameFrame) {
    class Chain : public Component {
    public:
        GameObject* next = nullptr;

    protected:
        // Asks for another destroy while destroys are already being carried out, so the pending
        // work can grow while it is handled.
        void OnDestroy() override { Destroy(next); }
    };
    GameObject* first = scene.CreateObject("first");
    GameObject* second = scene.CreateObject("second");
    first->AddComponent<Chain>()->next = second;
    ObjectRef<GameObject> secondRef = second;
    Destroy(first);
    // A single frame must remove both objects: the request made from OnDestroy is not left for the
    // next one.
    engine.RunFrame();
    EXPECT_EQ(secondRef.Get(), nullptr);
}

TEST_F(SceneTest, ThrowingCallbackIsLoggedAndOthersRun) {
    log::Capture capture;
    GameObject* object = scene.CreateObject("Thrower");
    auto* bad = object->AddComponent<Recorder>(journal, "bad");
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    // Sits on the same object as the throwing one, so an exception must not cut off the remaining
    // components of that object.
    object->AddComponent<Recorder>(journal, "good");
    engine.RunFrame();
    EXPECT_TRUE(capture.Contains("Update of a component on 'Thrower' threw: boom", log::Level::Error));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

TEST_F(SceneTest, TreeQueries) {
    GameObject* root = scene.CreateObject("Canvas");
    GameObject* panel = root->CreateChild("Panel");
    GameObject* hidden = panel->CreateChild("Hidden");
    GameObject* button = hidden->CreateChild("Button");
    // Makes Button inactive in the hierarchy though its own flag stays on; the lookups below
    // depend on that difference.
    hidden->SetActive(false);
    button->AddComponent<SpecialMarker>();
    panel->AddComponent<Marker>();

    EXPECT_EQ(root->Find("Panel/Hidden/Button"), button); // inactive objects are found by path
    EXPECT_EQ(scene.Find("Canvas/Panel/Hidden"), hidden);
    EXPECT_EQ(scene.Find("Canvas"), root);
    // An empty segment matches no child and is not skipped, so the whole path gives null.
    EXPECT_EQ(root->Find("Panel//Button"), nullptr);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(button->GetPath(), "Canvas/Panel/Hidden/Button");

    // Finds Panel's marker, as Canvas has none itself.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), panel->GetComponent<Marker>());
    // Without the flag the search leaves out inactive objects, so the button's marker is found
    // only when true is passed, as in the next check.
    EXPECT_EQ(hidden->GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<SpecialMarker>(true), button->GetComponent<SpecialMarker>());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search begins at the object itself, so the button's own marker answers before
    // Panel's, and as a SpecialMarker it counts as a Marker.
    EXPECT_EQ(button->GetComponentInParent<Marker>(), button->GetComponent<SpecialMarker>());
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), panel->GetComponent<Marker>());

    // Depth first, each object before its children: the walk ends in the first sibling's subtree.
    GameObject* later = root->CreateChild("Later");
    later->AddComponent<Marker>();
    std::vector<std::string> order;
    root->ForEachComponentInChildren<Marker>(
        [&order](Marker& marker) { order.push_back(marker.GetGameObject()->GetName()); }, true);
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Button", "Later"}));
    order.clear();
    root->ForEachComponentInChildren<Marker>(
        [&order](Marker& marker) { order.push_back(marker.GetGameObject()->GetName()); });
    // Without the flag the inactive branch drops out, and Button with it, while the order of the
    // rest stays the same.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Later"}));
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), button->GetComponent<SpecialMarker>());
    // The downward search includes the object it starts from: Later has no children.
    EXPECT_EQ(later->GetComponentInChildren<Marker>(), later->GetComponent<Marker>());
}

// Lookups by type are remembered per most-derived type: each answer must stay what dynamic_cast gives, for
// derived types, an interface held beside Component (a pointer that moves), types never attached, and past the
// table's growth.
class Tagged {
public:
    // The interface has no tie to Component, so reaching it from a Component pointer takes a cast
    // across the object.
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
// The Tagged and Component parts lie at different addresses within one object, so a lookup for
// Tagged must return an adjusted pointer; reusing the Component address would make Tag() go wrong.
class TaggedMarker : public Tagged, public Marker {
public:
    int Tag() const override { return 7; }
};
// The interface at another distance from the Component part than in TaggedMarker.
class MarkerTaggedLater : public Marker, public Tagged {
public:
    int Tag() const override { return 8; }
};
// Each N is a type of its own, which gives the lookup tables many distinct types to hold.
template <int N> class Numbered : public Component {};

// The comma fold adds the components from left to right, so on an object that already has one,
// Numbered<N> lands at index N + 1.
template <int... N> void AddNumbered(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Numbered<N>>(), ...);
}
template <int... N> void ExpectNumberedFound(GameObject& object, std::integer_sequence<int, N...>) {
    // A braced list is evaluated in order, so found[i] is the answer for Numbered<i>.
    const std::vector<Component*> found = {object.GetComponent<Numbered<N>>()...};
    for (size_t i = 0; i < found.size(); ++i) {
        ASSERT_NE(found[i], nullptr) << i;
        // The offset of one is for the TaggedMarker added first: Numbered<0> is expected at index
        // 1 and Numbered<99> at index 100.
        EXPECT_EQ(found[i], object.GetComponentAt(i + 1)) << i;
    }
}

TEST_F(SceneTest, TypedLookupsAnswerAsDynamicCast) {
    GameObject* object = scene.CreateObject("Object");
    GameObject* other = scene.CreateObject("Other");
    GameObject* third = scene.CreateObject("Third");
    auto* tagged = object->AddComponent<TaggedMarker>();
    auto* later = third->AddComponent<MarkerTaggedLater>();
    other->AddComponent<SpecialMarker>();
    AddNumbered(*object, std::make_integer_sequence<int, 100>{});
    for (int round = 0; round < 2; ++round) { // the first asks fill the tables, the second read them
        SCOPED_TRACE(round);
        EXPECT_EQ(object->GetComponent<Marker>(), tagged);
        EXPECT_EQ(object->GetComponent<TaggedMarker>(), tagged);
        ASSERT_NE(object->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(object->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(object->GetComponent<Tagged>()->Tag(), 7);
        // The same interface on another class, right after it was asked for on TaggedMarker: an
        // offset remembered for one class must not be used for the other.
        EXPECT_EQ(third->GetComponent<Tagged>(), static_cast<Tagged*>(later));
        EXPECT_EQ(std::as_const(*third).GetComponent<const Tagged>()->Tag(), 8);
        // A type that is absent is asked for in both rounds too, so a remembered "not found" must
        // stay null.
        EXPECT_EQ(object->GetComponent<SpecialMarker>(), nullptr);
        EXPECT_EQ(other->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(other->GetComponent<Marker>(), other->GetComponent<SpecialMarker>());
        // The 100 numbered components and the TaggedMarker; each of them is a Component.
        EXPECT_EQ(object->GetComponents<Component>().size(), 101u);
        ExpectNumberedFound(*object, std::make_integer_sequence<int, 100>{});
        EXPECT_EQ(other->GetComponent<Numbered<3>>(), nullptr);
    }
}

TEST_F(SceneTest, ReparentingAndSiblingOrder) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    GameObject* c = scene.CreateObject("c");
    // The roots were a, b, c and are now c, a, b, which puts a at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(scene.GetRoot(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    // With three roots the last index is 2, so the order becomes c, b, a.
    a->SetSiblingIndex(99); // clamped
    EXPECT_EQ(scene.GetRoot(2), a);

    b->SetParent(a);
    EXPECT_EQ(b->GetParent(), a);
    // Moving b under a takes it out of the roots, leaving c and a.
    EXPECT_EQ(scene.GetRootCount(), 2u);
    {
        log::Capture capture;
        // b is already a child of a, so this would close a loop in the tree; the move is refused
        // with an error and a stays a root.
        a->SetParent(b); // into its own descendant: refused
        EXPECT_EQ(a->GetParent(), nullptr);
        EXPECT_TRUE(capture.Contains("cannot move under itself", log::Level::Error));
    }

    // Moving under an inactive parent deactivates in the hierarchy.
    c->SetActive(false);
    // b is still active under a here, so adding the recorder wakes it at once; the journal is
    // cleared to leave only what the move causes.
    b->AddComponent<Recorder>(journal, "b");
    journal.clear();
    // The move itself calls OnDisable, with no frame run in between.
    b->SetParent(c);
    EXPECT_FALSE(b->IsActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("b.OnDisable"));
}

TEST_F(SceneTest, ClearDestroysEverythingWithCallbacks) {
    GameObject* object = scene.CreateObject("o");
    object->AddComponent<Recorder>(journal, "o");
    object->CreateChild("child")->AddComponent<Recorder>(journal, "child");
    journal.clear();
    // Works at once, unlike Destroy, which waits for the end of a frame.
    scene.Clear();
    // All objects are disabled before the first is destroyed, and each pass goes from parent to
    // child, so no OnDestroy runs while another object is still enabled.
    EXPECT_THAT(journal, ElementsAre("o.OnDisable", "child.OnDisable", "o.OnDestroy", "child.OnDestroy"));
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

} // namespace
} // namespace orvel::platform
