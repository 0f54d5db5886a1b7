// The player card from the game's built content, tapped through its prefab: the own card (renaming, no
// likes), another player's card from a scripted card request (likes, their cap, one request when it
// closes), a simulated rival's card (no request), and the stored picture of the own card.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R UserCardScreen

#include "ui/level/LevelPanelContentTest.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "player/Grants.h"
#include "profile/card/CardComposition.h"
#include "profile/card/CustomSuitWidget.h"
#include "profile/card/PraiseBackController.h"
#include "profile/card/UIPlayerRenamePanel.h"
#include "profile/card/UIUserCardPanel.h"
#include "profile/widgets/CardServices.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "profile/widgets/UIUserCardTriggerConfirmPanel.h"
#include "support/GoldenImage.h"
#include "ui/framework/seams/IAvatarCache.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxChapter.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxTaskGroupMap.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using profile::card::UIUserCardPanel;
// The name under which the tests push the card, look it up and address its objects.
constexpr std::string_view kCard = UIUserCardPanel::kUIName;
// Ends with a slash, because child paths are appended to it directly.
constexpr std::string_view kInfo = "Root/UICanvas/UserInfoRoot/";

// Runs the card on a scripted request for cards. The callbacks read the members below each time
// they are called, so a test changes `other`, `refusal`, `offline` or `story` between two opens
// without building anything again.
class UserCardScreen : public LevelPanelContentTest {
protected:
    // The base class receives the card's feature factories first. The composition with the
    // scripted callbacks follows as a member, and the body then fills in the two players, so the
    // viewer is ready before any card opens.
    UserCardScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  profile::card::CardComposition::AddFactories(factories, configs, {});
              }),
          m_cards({.requestCard =
                       [this](std::string id, std::function<void(const ::pb::GetSimpleUserDataReply&)> onReply) {
                           // Noted before the answer is made, so a refused request counts as well.
                           requested.push_back(id);
                           ::pb::GetSimpleUserDataReply reply;
                           // The card data goes out with a refusal too. A panel that closes on a
                           // non-zero code therefore does so because of the code, not because the
                           // card came back empty.
                           reply.mutable_commonreply()->set_code(refusal);
                           *reply.mutable_usercard() = other;
                           // The answer arrives inside the request call itself, with no frame
                           // between, so the card has its data before the request returns.
                           onReply(reply);
                       },
                   .isOffline = [this] { return offline; },
                   .storyProgress =
                       [this](int32_t taskId) {
                           // Keeps the task ids the card asks about, which lets a test tell whose
                           // progress was looked up. With `story` unset the answer is empty and
                           // the card uses its fallback labels.
                           asked.push_back(taskId);
                           return story;
                       }}) {
        // This id marks the viewer: a card opened with QT1001 is the own card, one opened with
        // QT2002 is another player's.
        Player().Data()->set_user_id("QT1001");
        Player().Data()->set_user_name("Mia");
        other.set_accountid("QT2002");
        other.set_name("Zoe");
        other.set_level(34);
        // The base that added likes are counted from: 12 and ten taps read 22. Tests of the cap
        // set a value of their own before opening.
        other.set_praise(12);
        (*other.mutable_playermakeups())["2"] = 5;
    }
    // The parameter is either a plain string with the user id or an OpenParams; both reach the own
    // card when the id is the viewer's. The 60 settled frames let the panel finish opening before
    // it is looked up.
    UIUserCardPanel* Open(std::any param) {
        m_manager->Push(kCard, std::move(param));
        Settle(60);
        return m_manager->Get<UIUserCardPanel>(kCard);
    }
    // Reads a label below the info root, for example "LevelNum" or "Likes/LikeText".
    std::string Info(std::string_view child) { return TextAt(kCard, std::string(kInfo) + std::string(child)); }
    // Taps one at a time with a single frame after each, so every tap is handled separately and
    // the hearts are still flying when a test counts them. Zero taps leave the card as opened.
    void Like(int times) {
        for (int i = 0; i < times; ++i) {
            Tap(kCard, std::string(kInfo) + "Likes/LikeBtn", 1);
        }
    }

    ::pb::SimpleUser other;
    // The reply code of a card request; 0 accepts, and another value refuses the card.
    int32_t refusal = 0;
    bool offline = false;
    // User ids in the order they were requested. Staying empty proves that a card was drawn
    // without asking.
    std::vector<std::string> requested;
    // The season number and episode text that the progress callback hands back; empty means no
    // progress is known.
    std::optional<std::pair<int32_t, std::string>> story;
    std::vector<int32_t> asked;
    // Declared after the members its callbacks use, so it is destroyed before them.
    profile::card::CardComposition m_cards;
};

// The own card differs from another player's in two controls: the like button is hidden and the
// name can be edited. Guild and story have no data here, so their labels show the fallbacks.
TEST_F(UserCardScreen, TheOwnCardOffersRenamingAndNoLikes) {
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    EXPECT_TRUE(requested.empty()) << "the own card is drawn from the player's record";
    EXPECT_EQ(Info("NameEditObject/Username"), "Mia");
    EXPECT_FALSE(ActiveAt(kCard, std::string(kInfo) + "Likes/LikeBtn"));
    EXPECT_TRUE(ActiveAt(kCard, std::string(kInfo) + "NameEditObject/NameEdit"));
    EXPECT_EQ(Info("GuildBtn/GuildName"), "No guild");
    // `story` is unset, so the callback yields nothing and the card falls back to the first season
    // and episode instead of leaving the labels blank.
    EXPECT_EQ(Info("Story/SeasonNum"), "Season 1");
    EXPECT_EQ(Info("Story/EpisodeNum"), "Episode 1-1");

    // The long settle covers the opening of the rename panel. It must show its close control here,
    // since a rename from the card may be abandoned.
    Tap(kCard, std::string(kInfo) + "NameEditObject/NameEdit", 60);
    ASSERT_TRUE(m_manager->IsLoaded(profile::card::UIPlayerRenamePanel::kUIName));
    EXPECT_TRUE(ActiveAt(profile::card::UIPlayerRenamePanel::kUIName, "Root/clostBtn"));
    EXPECT_TRUE(m_manager->IsLoaded(kCard)) << "opened over the card";
}

// The own card counts the make-up the player holds, as the glam room does, not the kept record's copy nor a
// new player's counts: the fixture's player holds two hairs and no top.
TEST_F(UserCardScreen, TheOwnCardCountsTheHeldMakeUp) {
    // Reads the "held/total" text of one collection row.
    const auto count = [this](const char* row) {
        return TextAt(kCard, std::string("Root/UICanvas/Collection/CollectionContent/") + row + "/Count");
    };
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    EXPECT_EQ(count("Hair"), "2/4");
    EXPECT_EQ(count("Dress"), "0/5");
    // The card is closed before the player changes, so the second open has to count again.
    m_manager->CloseAll();
    Settle(5);

    ::pb::SimpleUser stale = Player().UserData();
    (*stale.mutable_playermakeups())["2"] = 3; // an earlier upload: three tops
    // Puts a record with three tops in place while the player really holds none. After the grant
    // below, the row must read 1/5: a count from the record would give 3/5, and adding the two
    // together 4/5.
    Player().UpdateSimpleUser(stale);
    player::Grants(Player()).AddItem(3002, 1, player::EItemReason::Mail);
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    EXPECT_EQ(count("Hair"), "2/4");
    EXPECT_EQ(count("Dress"), "1/5");
}

// Ten likes are gathered while the card is open and become a single entry of 10 in the praise list
// when it closes, not ten entries of 1.
TEST_F(UserCardScreen, LikesOnAnotherCardAreSentOnceWhenItCloses) {
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    EXPECT_EQ(requested, (std::vector<std::string>{"QT2002"}));
    EXPECT_EQ(Info("NameEditObject/Username"), "Zoe");
    EXPECT_EQ(Info("LevelNum"), "Level 34");
    // Renaming belongs to the own card, so the edit control is hidden here.
    EXPECT_FALSE(ActiveAt(kCard, std::string(kInfo) + "NameEditObject/NameEdit"));
    EXPECT_EQ(TextAt(kCard, "Root/UICanvas/Collection/CollectionContent/Dress/Count"), "5/5")
        << "that player's collection (tops), not the viewer's";
    // The figure is looked up through the panel's own object, because the check needs a component
    // below it and not a text or an active flag.
    const platform::GameObject* figure =
        m_manager->Get<UIUserCardPanel>(kCard)->GetGameObject()->Find("Root/UICanvas/avatarRoot");
    ASSERT_NE(figure, nullptr);
    EXPECT_NE(figure->GetComponentInChildren<meta::makeup::looks::MakeUpTool>(), nullptr) << "the full-body figure";
    Like(10);
    // 12 from the reply plus the ten taps. The label follows the taps at once, before anything is
    // sent.
    EXPECT_EQ(Info("Likes/LikeText"), "22");
    Tap(kCard, "Root/OtherCloseBtn");
    EXPECT_FALSE(m_manager->IsLoaded(kCard));
    // Checked after the close, which is when the gathered likes are written to the player's data.
    ASSERT_EQ(Player().Data()->praisearray().items_size(), 1);
    EXPECT_EQ(Player().Data()->praisearray().items(0).targetid(), "QT2002");
    EXPECT_EQ(Player().Data()->praisearray().items(0).praise(), 10);
}

TEST_F(UserCardScreen, ACountedLikeSendsThreeHeartsThatFadeAway) {
    // Counts the active hearts among the direct children of the likes object. An inactive one is
    // left out, so the count drops to zero whether a heart is removed or just switched off after
    // its flight.
    const auto hearts = [this] {
        const platform::GameObject* likes = m_manager->Get<UIUserCardPanel>(kCard)->GetGameObject()->Find(
            std::string("Root/UICanvas/UserInfoRoot/Likes"));
        int flying = 0;
        for (size_t i = 0; i < likes->GetChildCount(); ++i) {
            const platform::GameObject* child = likes->GetChild(i);
            flying += child->GetName() == "HeartLauncher" && child->IsActiveSelf() ? 1 : 0;
        }
        return flying;
    };
    // At 100000 a like is refused. This case comes first to show that the hearts follow a counted
    // like and not the tap alone.
    other.set_praise(100000);
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    Like(1);
    EXPECT_EQ(hearts(), 0) << "a refused like sends none";
    m_manager->CloseAllUIInStack();
    Settle(30);
    // The reply is copied from `other` at each request, so the changed total takes effect with the
    // next open.
    other.set_praise(12);
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    Like(1);
    EXPECT_EQ(hearts(), 3);
    // Long enough for the whole flight to end.
    Settle(60);
    EXPECT_EQ(hearts(), 0) << "gone after their flight";
}

// A like counts while the total is below 100000. Starting from 99999, the first tap is counted and
// shows 100000; the second is refused, turns the label into "99999+" and leaves the count of given
// likes at 1. A card that already opens at 100000 shows "99999+" without a tap.
TEST_F(UserCardScreen, LikesStopAboveTheCap) {
    struct Case {
        int32_t praise;
        int taps;
        const char* shown;
        // What the card reports as given in this visit, without the refused taps.
        int32_t counted;
    };
    const Case cases[] = {{99999, 0, "99999", 0},
                          {100000, 0, "99999+", 0},
                          {99999, 1, "100000", 1},
                          {99999, 2, "99999+", 1},
                          {100000, 3, "99999+", 0}};
    for (const Case& c : cases) {
        other.set_praise(c.praise);
        UIUserCardPanel* card = Open(UIUserCardPanel::OpenParams{.userID = "QT2002"});
        ASSERT_NE(card, nullptr);
        Like(c.taps);
        EXPECT_EQ(Info("Likes/LikeText"), c.shown) << c.praise << " + " << c.taps;
        EXPECT_EQ(card->LikesGiven(), c.counted) << c.praise << " + " << c.taps;
        // Each case needs a card of its own, since the given likes are expected to start from
        // zero.
        m_manager->CloseAllUIInStack();
        Settle(30);
    }
}

// A simulated rival brings the whole card along in the parameter, so nothing is requested even
// though a user id is set beside it. The second half takes the same id without the rival and has
// the request refused.
TEST_F(UserCardScreen, ARivalsCardIsShownWithoutARequestAndARefusedCardCloses) {
    ::pb::SimpleUser rival;
    rival.set_name("Rival Rose");
    rival.set_level(7);
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.robot = rival, .userID = "QT2002"}), nullptr);
    EXPECT_TRUE(requested.empty());
    // The rival's name, not Zoe's, shows that the passed data won over the id.
    EXPECT_EQ(Info("NameEditObject/Username"), "Rival Rose");
    EXPECT_TRUE(ActiveAt(kCard, std::string(kInfo) + "Likes/LikeBtn")) << "rivals can be liked";
    m_manager->CloseAllUIInStack();
    Settle(30);

    // From here on the scripted reply carries a non-zero code, while its card data stays filled.
    refusal = 5;
    // The returned panel is ignored, because the card is expected to close itself on the refusal.
    Open(UIUserCardPanel::OpenParams{.userID = "QT2002"});
    Settle(30);
    EXPECT_FALSE(m_manager->IsLoaded(kCard));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"This player's card is not available."}));
}

// The trigger chooses the card from its own fields: a rival if one is set, otherwise the user id,
// and the viewer when that id is empty. While offline, a tap on another player's head opens
// nothing.
TEST_F(UserCardScreen, AHeadTriggerOpensItsPlayersCard) {
    ::pb::SimpleUser rival;
    rival.set_name("Rival Rose");
    struct Case {
        const char* name;
        std::string userId;
        std::optional<::pb::SimpleUser> robot;
        bool offline;
        const char* shown; // null: no card
    };
    const Case cases[] = {
        {"no id: the own card", "", std::nullopt, false, "Mia"},
        {"another player", "QT2002", std::nullopt, false, "Zoe"},
        {"a rival wins over the id", "QT2002", rival, false, "Rival Rose"},
        {"offline", "QT2002", std::nullopt, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offline = c.offline;
        // Built by hand on the canvas rather than taken from a panel, so the trigger is tested
        // without any screen around it.
        platform::GameObject* head = m_canvas->CreateChild("Head");
        head->AddComponent<platform::ui::RectTransform>();
        head->AddComponent<platform::ui::Image>();
        head->AddComponent<platform::ui::Button>();
        auto* trigger = head->AddComponent<profile::widgets::UIUserCardBtnTrigger>();
        // Both fields are set before the frames run and before the tap, which is when the card is
        // chosen.
        trigger->UserID = c.userId;
        trigger->Robot = c.robot;
        Settle(2);
        // The head belongs to no panel, so it is tapped as an object and not by a panel name and
        // path.
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*head));
        Settle(60);
        if (c.shown == nullptr) {
            EXPECT_FALSE(m_manager->IsLoaded(kCard));
        } else {
            EXPECT_EQ(Info("NameEditObject/Username"), c.shown);
        }
        m_manager->CloseAllUIInStack();
        // Removed after each case, so the next one taps a fresh head with its own trigger fields.
        platform::Destroy(head);
        Settle(30);
    }
}

TEST_F(UserCardScreen, TheStoryLineIsTheCardOwnersProgress) {
    // Part of the card reply; the viewer's own task id is a different value and must not be the
    // one looked up.
    other.set_taskid(12203);
    story = std::pair<int32_t, std::string>{2, "2-3"};
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    // Comparing the whole list also proves that progress was asked for exactly once.
    EXPECT_EQ(asked, std::vector<int32_t>{12203}) << "the owner's task, not the viewer's";
    EXPECT_EQ(Info("Story/SeasonNum"), "Season 2");
    EXPECT_EQ(Info("Story/EpisodeNum"), "Episode 2-3");
}

TEST_F(UserCardScreen, BadgesAreTheCardOwnersNeverTheViewers) {
    // Viewer and owner hold different badges, 800 and 801, so a card that mixed up the two would
    // light the wrong place. Levels differ as well: the viewer is at 1, the owner at 34, and
    // badges show from level 8.
    player::Grants(Player()).AddItem(800, 1,
                                     player::EItemReason::Level); // the viewer holds the battle badge, at level 1
    (*other.mutable_badgedata())["22"].set_badgeid(801);
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    const std::string row = "Root/UICanvas/Badges/BadgeRow/";
    EXPECT_FALSE(ActiveAt(kCard, "Root/UICanvas/Badges/BadgeLevelTip")) << "the owner's level 34 passes the gate";
    EXPECT_TRUE(ActiveAt(kCard, row + "Badge_801/BadgeImage"));
    EXPECT_TRUE(ActiveAt(kCard, row + "Badge_800/BaseImage")) << "the viewer's badge is not the owner's";
    EXPECT_FALSE(ActiveAt(kCard, row + "Badge_800/BadgeImage"));
    // A held badge tells where it was earned, the place of one not held how to earn it.
    Tap(kCard, row + "Badge_801/BadgeImage");
    Tap(kCard, row + "Badge_800/BaseImage");
    // The toasts come in the order of the taps: first the held badge 801, then 800, which this
    // owner lacks.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Piñata badge: earned by breaking piñatas.",
                                                  "Take part in the weekly Make-up Battle to earn this badge."}));
    m_manager->CloseAllUIInStack();
    Settle(30);

    // The same panel for the viewer: holding a badge does not help below the level gate, and the
    // tip appears in its place.
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    EXPECT_TRUE(ActiveAt(kCard, "Root/UICanvas/Badges/BadgeLevelTip")) << "the own card at level 1";
    EXPECT_EQ(TextAt(kCard, "Root/UICanvas/Badges/BadgeLevelTip"), "Badges show from level 8.");
}

// The guild feature as the card meets it.
class GuildOf final : public meta::main_screen::IGuildFeature {
public:
    int32_t ActivityNoticeLevel() override { return 0; }
    // Id, name and badge all hang on `held`: an empty name means no guild and gives 0 for the
    // numbers. Its 88 differs from the 77 of the other player's record, so the opened id tells
    // which source was used.
    int64_t GuildId() override { return held.empty() ? 0 : 88; }
    std::string GuildName() override { return held; }
    int32_t GuildBadge() override { return held.empty() ? 0 : 2; }
    std::string held; // the player's own guild
};

// The card names the owner's guild only with the guild in the build, and hands the tap to the guild, which
// decides where it leads (its own tests cover the roads).
TEST_F(UserCardScreen, TheGuildButtonHandsTheOwnersGuildToTheGuildAndNamesNoGuildWithoutTheFeature) {
    // The other player's guild stays the same in all cases; what varies is the feature, the
    // viewer's own guild and the card opened.
    other.set_guildid(77);
    other.set_guildbadgeid(3);
    other.set_guildname("Rose Club");
    GuildOf guild;
    std::vector<int32_t> opened;
    // Stands in for the guild's own screen and keeps the ids handed over. It refers to a local
    // list, so it has to be taken out again before the test ends.
    profile::widgets::CardServices::SetOpenGuild([&opened](int32_t id) { opened.push_back(id); });
    struct Case {
        const char* name;
        const char* card;
        bool feature;
        const char* held;
        const char* label;
        std::vector<int32_t> opened;
    };
    // The first case has a record that names Rose Club and still shows "No guild", and the tap
    // leads nowhere. In the second the viewer is in Tulips, yet the owner's Rose Club with id 77
    // is used. The last two have nothing in the own record, so label and id come from the feature.
    const Case cases[] = {
        {"no guild feature in the build", "QT2002", false, "", "No guild", {}},
        {"with the guild", "QT2002", true, "Tulips", "Rose Club", {77}},
        {"the own card outside a guild", "QT1001", true, "", "No guild", {}},
        // The own record still without the guild she joined: the held guild names it.
        {"the own card in a guild", "QT1001", true, "Tulips", "Tulips", {88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        guild.held = c.held;
        // Installed anew for each case and before the card opens; a null guild means a build
        // without the feature.
        meta::main_screen::MainScreenFeatures::Install({.guild = c.feature ? &guild : nullptr});
        ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = c.card}), nullptr);
        EXPECT_EQ(Info("GuildBtn/GuildName"), c.label);
        Tap(kCard, std::string(kInfo) + "GuildBtn", 30);
        // An empty list is a real expectation here: the tap handed nothing over.
        EXPECT_EQ(opened, c.opened);
        m_manager->CloseAllUIInStack();
        Settle(30);
    }
    // Both hold on to locals of this test, the list and the guild, so they are cleared before
    // those go out of scope.
    profile::widgets::CardServices::SetOpenGuild({});
    meta::main_screen::MainScreenFeatures::Install({});
}

// A slot shows one of three views: a saved outfit, an empty place or a lock with the level it asks
// for. The own card is checked first, then another player's, where names and empty slots follow
// other rules.
TEST_F(UserCardScreen, CustomSuitSlotsShowTheOwnersOutfitsLocksAndEmptySlots) {
    const std::string slots = "Root/UICanvas/CustomSuits/customSuitScrollView/";
    // Below the 40 that the third slot asks for, so that slot stays locked while the first two are
    // open.
    Player().SetLevel(20);
    Player().Data()->set_last_task_id(11105);
    // Slots follow the order of the saved list, so it has to start empty for Gala to land in slot
    // 0.
    Player().Data()->clear_customizesuits();
    auto* saved = Player().Data()->add_customizesuits();
    saved->add_item(110003);
    saved->set_suitname("Gala");
    Player().Data()->add_customizesuits(); // slot 1: nothing saved
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    EXPECT_TRUE(ActiveAt(kCard, "Root/UICanvas/CustomSuits/customSuitScrollView"));
    EXPECT_FALSE(ActiveAt(kCard, "Root/UICanvas/CustomSuits/customSuitLockTip"));
    struct Slot {
        const char* path;
        const char* view;
        const char* text; // the name, or the lock's level
    };
    const Slot own[] = {
        {"Suit_0", "suitView", "Gala"}, {"Suit_1", "emptyView", "Empty slot 1"}, {"Suit_2", "lockView", "Lv 40"}};
    for (const Slot& slot : own) {
        SCOPED_TRACE(slot.path);
        // All three views are checked, so a slot that shows two of them at once fails as well.
        for (const char* view : {"suitView", "emptyView", "lockView"}) {
            EXPECT_EQ(ActiveAt(kCard, slots + slot.path + "/" + view), std::string_view(view) == slot.view) << view;
        }
        // A locked slot has its text in the lock view. The others carry a name, which on the own
        // card sits under selfNameRoot and on another player's under otherNameRoot.
        const std::string text =
            std::string_view(slot.view) == "lockView" ? "/lockView/lockLv" : "/selfNameRoot/nameWidget/nameText";
        EXPECT_EQ(TextAt(kCard, slots + slot.path + text), slot.text);
    }
    EXPECT_TRUE(ActiveAt(kCard, slots + "Suit_0/editBtn"));
    auto* first = m_manager->Get<UIUserCardPanel>(kCard)->GetGameObject()->Find(slots + "Suit_0");
    ASSERT_NE(first, nullptr);
    auto* widget = first->GetComponent<profile::card::CustomSuitWidget>();
    Tap(kCard, slots + "Suit_0", 2);
    // The first tap switches the slot off, so further taps cannot start the glam room again.
    EXPECT_FALSE(widget->IsInteractable()) << "the glam room opens once from a slot";
    m_manager->CloseAllUIInStack();
    Settle(30);

    // Another player's: their first outfit, their current look in the empty second slot, a lock above their level.
    auto* theirs = other.add_customizesuits();
    theirs->add_item(110003);
    // The current look, as item ids with commas between. The middle entry is no number and must
    // not keep the second slot from showing a suit.
    other.set_avatar("110000,x,150001");
    other.set_level(34);
    ASSERT_NE(Open(UIUserCardPanel::OpenParams{.userID = "QT2002"}), nullptr);
    // No suit name was saved, so the labels are made from the slot's index. Slot 1 has no saved
    // outfit either and shows the current look. At level 34 the third slot, which asks for 40,
    // stays locked.
    const Slot others[] = {
        {"Suit_0", "suitView", "Outfit 0"}, {"Suit_1", "suitView", "Outfit 1"}, {"Suit_2", "lockView", "Lv 40"}};
    for (const Slot& slot : others) {
        SCOPED_TRACE(slot.path);
        EXPECT_TRUE(ActiveAt(kCard, slots + slot.path + "/" + slot.view));
        const std::string text =
            std::string_view(slot.view) == "lockView" ? "/lockView/lockLv" : "/otherNameRoot/nameWidget/nameText";
        EXPECT_EQ(TextAt(kCard, slots + slot.path + text), slot.text);
        // Editing is offered on the own card alone.
        EXPECT_FALSE(ActiveAt(kCard, slots + slot.path + "/editBtn"));
    }
}

// Works on plain tables without the panel. The season is found by searching the lists in order,
// and the episode text is the group's number unchanged.
TEST(UserCardStory, TheSeasonIsTheFirstThatListsTheGroupsChapter) {
    ::Orvel::Match3::Config::PBKxChapterSeason seasons;
    // Chapter 4 stands in seasons 2 and 3 on purpose: the first match wins, so the answer must be
    // 2.
    for (const auto& [id, chapters] :
         std::vector<std::pair<int32_t, std::vector<int32_t>>>{{1, {1, 2}}, {2, {3, 4}}, {3, {4}}}) {
        auto* season = seasons.add_seasons();
        season->set_id(id);
        for (const int32_t chapter : chapters) {
            season->add_content(chapter);
        }
    }
    struct Case {
        std::optional<int32_t> chapter; // none: no task group
        std::optional<std::pair<int32_t, std::string>> expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {2, std::pair<int32_t, std::string>{1, "g"}},
        {4, std::pair<int32_t, std::string>{2, "g"}},
        {9, std::pair<int32_t, std::string>{1, "g"}}, // no season lists it
    };
    for (const Case& c : cases) {
        ::Orvel::Match3::Config::PBKxTaskGroup group;
        // The 0 for a missing chapter is not used, because a null group is passed in that case and
        // the result is empty.
        group.set_chapter(c.chapter.value_or(0));
        group.set_number("g");
        EXPECT_EQ(profile::widgets::CardServices::StoryProgressOf(c.chapter ? &group : nullptr, &seasons), c.expected)
            << c.chapter.value_or(-1);
    }
}

// Heads asked for, by user id; each request answers at once with a small picture.
class AnsweringAvatars final : public ui::IAvatarCache {
public:
    // The id handed back is the new size of the list, so the first one is 1. Entries stay in the
    // list as long as this object lives.
    uint64_t Subscribe(std::string_view userId, bool, Listener listener) override {
        listeners.emplace_back(std::string(userId), std::move(listener));
        return listeners.size();
    }
    // The answer runs before this returns, so a listener must be subscribed before its picture is
    // requested. With `answer` off, the request is noted and nothing arrives.
    void RequestAvatar(std::string_view userId, std::string_view, bool) override {
        requested.emplace_back(userId);
        if (!answer) {
            return;
        }
        auto picture = std::make_shared<platform::render::Texture2D>(190, 148, false);
        picture->Apply();
        // A listener must not subscribe from inside its call, as that would grow the list being
        // walked.
        for (const auto& [id, listener] : listeners) {
            if (id == userId) {
                listener(picture);
            }
        }
    }
    bool answer = true;
    std::vector<std::pair<std::string, Listener>> listeners;
    std::vector<std::string> requested;
};

// The head icon stays hidden until a picture has arrived. The request goes by the user id, or by
// the player's name when the id is still empty, as with "Mia" in the second case.
TEST_F(UserCardScreen, TheHeadPictureShowsOnlyOnceItArrivesAndAnOfflinePlayersGoesByTheName) {
    AnsweringAvatars avatars;
    ui::UIServices::SetAvatarCache(&avatars);
    const std::string head = std::string(kInfo) + "Head/HeadIcon";
    struct Case {
        const char* name;
        std::string userId; // the player's own
        bool answer;
        const char* requested;
        bool shown;
    };
    const Case cases[] = {
        {"signed in", "QT1001", true, "QT1001", true},
        {"offline, no account id yet", "", true, "Mia", true},
        {"no picture yet: the default head", "QT1001", false, "QT1001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed before the open, since the card takes the id for its request from the player's
        // data.
        Player().Data()->set_user_id(c.userId);
        avatars.answer = c.answer;
        avatars.requested.clear();
        // An empty id opens the own card, which also works for a player who has none yet.
        ASSERT_NE(Open(std::string()), nullptr);
        EXPECT_EQ(avatars.requested, std::vector<std::string>{c.requested});
        EXPECT_EQ(ActiveAt(kCard, head), c.shown) << "an empty picture never shows as a blank square";
        m_manager->CloseAllUIInStack();
        Settle(30);
    }
    // The cache is a local of this test, so the service must let go of it before the test ends.
    ui::UIServices::SetAvatarCache(nullptr);
}

// With a confirm panel set, a tap on the head just places a button beside it, and the card opens
// from that button. A tap on the background hides the button again and opens nothing.
TEST_F(UserCardScreen, AConfirmOverlayPutsItsButtonBesideTheHeadAndOnlyItOpensTheCard) {
    using profile::widgets::UIUserCardTriggerConfirmPanel;
    constexpr std::string_view kOverlay = UIUserCardTriggerConfirmPanel::kUIName;
    m_manager->Open(kOverlay);
    Settle(30);
    auto* overlay = m_manager->Get<UIUserCardTriggerConfirmPanel>(kOverlay);
    ASSERT_NE(overlay, nullptr);
    overlay->GetGameObject()->SetActive(false); // it waits hidden in its list screen
    platform::GameObject* head = m_canvas->CreateChild("Head");
    auto* rect = head->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta({100, 100});
    head->AddComponent<platform::ui::Image>()->SetSprite(m_loader->ResolveSprite("UICommon/AvatarDefault"));
    head->AddComponent<platform::ui::Button>();
    auto* trigger = head->AddComponent<profile::widgets::UIUserCardBtnTrigger>();
    trigger->UserID = "QT2002";
    // Setting this is what turns the direct opening into the two-step one.
    trigger->confirmPanel = overlay;
    // Button 260 x 96, offset (16, 8): half its size plus the offset away from the head, on the side with room.
    struct Case {
        platform::ui::Vector2 head;
        platform::ui::Vector2 button;
    };
    // The position is relative to the head: 260 / 2 + 16 = 146 across and 96 / 2 + 8 = 56 up or
    // down. A head at x -300 has room on its right, giving 146, and one at 400 gets -146. The
    // button goes below the head, -56, unless the head is as low as -930, where it goes above.
    const Case cases[] = {
        {{-300, 0}, {146, -56}}, {{400, 0}, {-146, -56}}, {{-300, -930}, {146, 56}}, {{400, -930}, {-146, 56}}};
    for (const Case& c : cases) {
        rect->SetAnchoredPosition(c.head);
        // Lets the moved head take its place before the tap, as the button is placed from there.
        Settle(2);
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*head));
        Settle(2);
        EXPECT_TRUE(overlay->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(overlay->ButtonPosition(), c.button) << c.head.x << " " << c.head.y;
        EXPECT_FALSE(m_manager->IsLoaded(kCard)) << "the first tap only shows the button";
        Tap(kOverlay, "BackgroundBtn", 2);
        EXPECT_FALSE(overlay->GetGameObject()->IsActiveSelf());
    }
    // Four times shown and four times dismissed, without a single card request.
    EXPECT_TRUE(requested.empty());

    rect->SetAnchoredPosition({-300, 0});
    Settle(2);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*head));
    Settle(2);
    // If every placing added a listener, the one confirm further down would request the card
    // twice.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*head)); // placed again: still one listener
    Settle(2);
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_UserCardTriggerConfirmPanel.png",
        "UI_UserCardTriggerConfirmPanel");
    // The confirm hides the overlay and opens the card of the head it was placed for.
    Tap(kOverlay, "BtnPos/TriggerBtn", 60);
    EXPECT_FALSE(overlay->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(requested, std::vector<std::string>{"QT2002"}) << "one card for one confirm";
    EXPECT_EQ(Info("NameEditObject/Username"), "Zoe");
}

// Uses the values set by the fixture alone, so the picture depends on no other test's changes.
TEST_F(UserCardScreen, TheOwnCardLooksAsStored) {
    ASSERT_NE(Open(std::string("QT1001")), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_UserCard.png",
                        "UI_UserCard");
}

} // namespace
} // namespace orvel::test
