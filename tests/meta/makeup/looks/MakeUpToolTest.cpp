// The make-up tool over the fixture's template: avatar texts, layers and their slots, hands following the
// skin's profile, hiding and clearing, and pictures that arrive late or never.

#include "LooksTestSupport.h"

#include "meta/makeup/looks/AvatarCustomization.h"
#include "meta/makeup/looks/AvatarProfile.h"

#include <vector>

namespace orvel::test {
namespace {

using meta::makeup::looks::AvatarProfile;
using meta::makeup::looks::MakeUpLoader;
using meta::makeup::looks::MakeUpTool;
using namespace looks;

// A part counts only if the whole of it is a decimal int32. In the fifth row " 101" fails for its
// leading space and 2147483648 is one above the largest value, which leaves -5 and 7. In the last,
// "12a" is not cut down to 12 and "0x10" is not read as hexadecimal.
TEST(MakeUpAvatarText, ParsesDecimalPartsAndSkipsTheRest) {
    const struct {
        const char* text;
        std::vector<int32_t> ids;
    } cases[] = {
        {"", {}},
        {"101", {101}},
        {"101,,x,104", {101, 104}},
        {"101,104,", {101, 104}},
        {" 101,-5,2147483648,7", {-5, 7}},
        {"12a,0x10,3", {3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeUpTool::ParseAvatar(c.text), c.ids) << c.text;
    }
}

// Items are applied from left to right, so of 103 and 104, both hair, the later one stays. An
// empty text stands for the default avatar, whereas a text whose items all lead nowhere draws
// nothing.
TEST_F(LooksTest, AvatarTextsDrawTheirItemsAndTheLastItemOfALayerWins) {
    const struct {
        const char* text;
        const char* skin;
        const char* hair;
    } cases[] = {
        {"", "MakeUp/skin", "MakeUp/hair2"}, // the default avatar: 102, 104
        {"101,x,,104", "MakeUp/skin", "MakeUp/hair2"},
        {"103,104", "", "MakeUp/hair2"},
        {"104,103", "", "MakeUp/hair"},
        {"199,198,108", "", ""}, // no event, no catalogue row, no layer
    };
    // All rows share one tool, so each SetAvatar must also clear what the row before drew: the
    // third row expects no skin although the second left the default one's picture there.
    MakeUpTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    for (const auto& c : cases) {
        tool->SetAvatar(c.text);
        EXPECT_EQ(PictureOf(*tool->Layer("base")), c.skin) << c.text;
        EXPECT_EQ(PictureOf(*tool->Layer("hair")), c.hair) << c.text;
        // An empty expected picture means "bare" and not "hidden": the layer must have forgotten
        // its earlier make-up too.
        EXPECT_EQ(StateOf(*tool->Layer("hair")), *c.hair ? "shown" : "bare") << c.text;
    }
    EXPECT_EQ(MakeUpTool::DefaultAvatar(), "102,104");
}

TEST_F(LooksTest, LayersAreFoundByTheirJoinedKeyHiddenOnesIncluded) {
    MakeUpTool* tool = MakeTool();
    EXPECT_EQ(tool->LayerCount(), 6u);
    // Key "lips" and sub key "story" are joined with an underscore, and the joined text is the
    // layer's only name; "lips" alone finds nothing.
    EXPECT_NE(tool->Layer("lips_story"), nullptr);
    EXPECT_EQ(tool->Layer("lips"), nullptr);
    tool->SetAvatar(std::vector<int32_t>{Item(kStoryLips), Item(kEyes)});
    EXPECT_EQ(PictureOf(*tool->Layer("lips_story")), "MakeUp/lips");
    EXPECT_EQ(StateOf(*tool->Layer("eyes")), "shown") << "a layer hidden in the template shows its make-up";
}

// Event 3 lists "hair_back", an empty name and "hair_extra" for two slots. Slot 0 loads the first,
// slot 1 stays off because its name is empty, and the third entry has no slot and must do no harm.
TEST_F(LooksTest, SlotsLoadOnlyTheirNamedPicturesAndAMissingEntryStaysHidden) {
    MakeUpTool* tool = MakeTool();
    tool->SetAvatar(std::vector<int32_t>{Item(kHairLong)});
    MakeUpLoader& hair = *tool->Layer("hair");
    ASSERT_EQ(hair.layerObjs.size(), 2u);
    EXPECT_EQ(hair.Slot(0)->Key(), "MakeUp/hair_back");
    EXPECT_TRUE(hair.Slot(0)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(hair.Slot(1)->Key(), "") << "the empty entry loads nothing";
    EXPECT_FALSE(hair.Slot(1)->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(tool->GetGameObject()->Find("BareHair")->IsActiveSelf()) << "the bare hair is covered";

    // A look with one slot picture hides the second slot again.
    tool->MakeUp(Event(kHairShort), true);
    EXPECT_EQ(hair.Slot(0)->Key(), "MakeUp/hair_back");
    EXPECT_FALSE(hair.Slot(1)->GetGameObject()->IsActiveSelf());
}

// A hand takes the skin's profile whichever of the two is drawn first, and loses it when a skin
// without one replaces the other. Event 6 sets applyprofile, so the right hand stays "cool" in the
// third row while the left turns "warm".
TEST_F(LooksTest, HandsFollowTheSkinsProfileUnlessTheirOwnEventKeepsItsOwn) {
    const struct {
        const char* name;
        std::vector<int32_t> events;
        const char* left;
        const char* right;
        const char* skin;
    } cases[] = {
        {"skin after the hands", {kLeftHand, kRightPlain, kSkinWarm}, "warm", "warm", "warm"},
        {"hands after the skin", {kSkinWarm, kLeftHand, kRightPlain}, "warm", "warm", "warm"},
        {"a hand that keeps its own", {kLeftHand, kRightHand, kSkinWarm}, "warm", "cool", "warm"},
        {"a skin without a profile", {kSkinWarm, kLeftHand, kSkinPlain}, "-", "-", "-"},
        {"no skin at all", {kLeftHand, kRightHand}, "-", "cool", "-"},
    };
    for (const auto& c : cases) {
        // A new tool per row keeps the hands and skin of one order from leaking into the next.
        MakeUpTool* tool = MakeTool();
        for (const int32_t event : c.events) {
            tool->MakeUp(Event(event), true);
        }
        EXPECT_EQ(ProfileOn(*tool->Layer("lefthand")), c.left) << c.name;
        EXPECT_EQ(ProfileOn(*tool->Layer("righthand")), c.right) << c.name;
        EXPECT_EQ(ProfileOn(*tool->Layer("base")), c.skin) << c.name;
    }
}

TEST_F(LooksTest, TheProfileReachesTheMaterialOfTheLayersImage) {
    MakeUpTool* tool = MakeTool();
    tool->MakeUp(Event(kSkinWarm), true);
    const platform::ui::Material& material = tool->Layer("base")->img.Get()->GetMaterial();
    EXPECT_EQ(material.name, "UI/Custom");
    EXPECT_FLOAT_EQ(material.GetFloat("_Saturation"), 1.2f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Contrast"), 1.0f) << "keys a profile leaves out keep their defaults";
    // The "warm" profile names just hue and saturation, so these limits are defaults as well; z is
    // the start of highlightRange, which the parsing test below also finds at 0.66.
    const platform::ui::Vector4 limits = material.GetVector("_ShaHiLimits");
    EXPECT_FLOAT_EQ(limits.y, 0.3f);
    EXPECT_FLOAT_EQ(limits.z, 0.66f);
    EXPECT_TRUE(material.HasColor("_Highlights"));

    tool->ClearAll();
    EXPECT_TRUE(tool->Layer("base")->img.Get()->GetMaterial().name.empty()) << "a cleared layer has no material";
}

// Taking a make-up off switches the layer and its slots off and shows the bare object, but keeps
// the event and the picture, hence "hidden" and not "bare". The profile is the exception and is
// removed at once.
TEST_F(LooksTest, UnMakeUpHidesALayerAndBringsItsBareLookBack) {
    MakeUpTool* tool = MakeTool();
    tool->SetAvatar(std::vector<int32_t>{Item(kSkinWarm), Item(kHairLong)});
    MakeUpLoader& hair = *tool->Layer("hair");
    MakeUpLoader& skin = *tool->Layer("base");
    tool->UnMakeUp(Event(kHairLong));
    tool->UnMakeUp(Event(kSkinWarm));
    EXPECT_EQ(StateOf(hair), "hidden");
    EXPECT_TRUE(tool->GetGameObject()->Find("BareHair")->IsActiveSelf());
    EXPECT_FALSE(hair.Slot(0)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(PictureOf(hair), "MakeUp/hair") << "the picture stays loaded";
    EXPECT_EQ(StateOf(skin), "hidden");
    EXPECT_EQ(ProfileOn(skin), "-") << "the profile goes with the make-up";

    // The same events again, with their pictures still loaded: a layer that skipped the work
    // because nothing seemed to change would stay hidden or lack its profile.
    tool->MakeUp(Event(kHairLong), true);
    tool->MakeUp(Event(kSkinWarm), true);
    EXPECT_EQ(StateOf(hair), "shown");
    EXPECT_TRUE(hair.Slot(0)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(ProfileOn(skin), "warm");
}

// Five of the six layers are active in the template with nothing drawn on them, so ClearAll has to
// switch them off even though no make-up was ever put on.
TEST_F(LooksTest, ClearAllOnAFreshToolShowsEveryBareLook) {
    MakeUpTool* tool = MakeTool();
    tool->ClearAll();
    for (const char* key : {"base", "hair", "lefthand", "righthand", "lips_story", "eyes"}) {
        EXPECT_EQ(StateOf(*tool->Layer(key)), "bare") << key;
    }
    EXPECT_TRUE(tool->GetGameObject()->Find("BareSkin")->IsActiveSelf());
    EXPECT_TRUE(tool->GetGameObject()->Find("BareHair")->IsActiveSelf());
}

TEST_F(LooksTest, APictureArrivingAfterUnMakeUpIsDropped) {
    MakeUpTool* tool = MakeTool();
    tool->SetAvatarAsync(std::vector<int32_t>{Item(kHairLong)});
    MakeUpLoader& hair = *tool->Layer("hair");
    EXPECT_EQ(StateOf(hair), "loading");
    // The make-up is taken off before a frame has run, so the picture arrives for a layer that no
    // longer wants it. Its completion must neither show the layer nor cover the bare hair again.
    tool->UnMakeUp(Event(kHairLong));
    Frames(3);
    EXPECT_EQ(StateOf(hair), "hidden");
    EXPECT_TRUE(tool->GetGameObject()->Find("BareHair")->IsActiveSelf());

    // Dropping that late picture must not block the layer for the loads that follow.
    tool->SetAvatarAsync(std::vector<int32_t>{Item(kHairShort)});
    Frames(3);
    EXPECT_EQ(StateOf(hair), "shown") << "the next make-up shows again";
    EXPECT_EQ(PictureOf(hair), "MakeUp/hair2");
}

TEST_F(LooksTest, AMissingPictureStillShowsTheLayerAndAnEmptyNameShowsOnlyItsObject) {
    MakeUpTool* tool = MakeTool();
    // A failed load still counts as completed: the bare hair is covered and the layer reads
    // "shown", though its image has no texture.
    tool->SetAvatar(std::vector<int32_t>{Item(kMissing)});
    MakeUpLoader& hair = *tool->Layer("hair");
    EXPECT_EQ(StateOf(hair), "shown");
    EXPECT_EQ(PictureOf(hair), "");

    // An empty name starts no load, so nothing completes: the layer's object is on, but the slots
    // stay off and the bare hair, covered a moment ago, is back. StateOf would call this
    // "loading", so the objects are checked one by one.
    tool->SetAvatar(std::vector<int32_t>{Item(kNoIcon)});
    EXPECT_TRUE(hair.GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(hair.Slot(0)->GetGameObject()->IsActiveSelf()) << "no completion: the slots stay hidden";
    EXPECT_TRUE(tool->GetGameObject()->Find("BareHair")->IsActiveSelf());
}

// Fields left out keep their defaults, as highlightRange does here. A document is refused as a
// whole for a root that is not an object, a value of the wrong type, a range with one number, an
// unknown field or text that is not JSON.
TEST(AvatarProfileDocument, ReadsItsFieldsAndRefusesStrangers) {
    std::string error;
    const auto profile =
        AvatarProfile::Parse(R"({"hue": 20, "shadowRange": [0.1, 0.2], "midtoneColor": [1, 0.5, 0.5, 1]})", error);
    ASSERT_TRUE(profile.has_value()) << error;
    EXPECT_FLOAT_EQ(profile->hue, 20.0f);
    EXPECT_FLOAT_EQ(profile->shadowRange.y, 0.2f);
    EXPECT_FLOAT_EQ(profile->midtoneColor.g, 0.5f);
    EXPECT_FLOAT_EQ(profile->highlightRange.x, 0.66f);
    for (const char* bad : {"[1]", R"({"hue": "red"})", R"({"shadowRange": [1]})", R"({"tint": 1})", "not json"}) {
        EXPECT_FALSE(AvatarProfile::Parse(bad, error)) << bad;
    }
}

TEST_F(LooksTest, AProfileThatCannotLoadLeavesTheLooksDefaults) {
    // A copy, so that the changed profile name stays out of the fixture's table.
    cfg::PBKxMakeUpEvent odd = Event(kSkinWarm);
    odd.set_profile("../warm");
    MakeUpTool* tool = MakeTool();
    tool->MakeUp(odd, true);
    MakeUpLoader& skin = *tool->Layer("base");
    EXPECT_EQ(skin.img.Get()->GetMaterial().name, "UI/Custom");
    // The layer gets its material but no hue value, unlike a skin whose event names no profile and
    // which has no material name at all. ProfileOn would give "?" here and "-" there.
    EXPECT_FALSE(skin.img.Get()->GetMaterial().HasFloat("_Hue"));
    EXPECT_FALSE(skin.Customization()->Profile.has_value());
}

} // namespace
} // namespace orvel::test
