/*
 * Pins the guild chat rules by feeding small hand-built messages and config tables to the
 * functions of GuildChatRules. The first part builds a chat list from a server reply and reads the
 * order back as text; the list items point into that reply, so both have to be kept together. The
 * rest covers gift pack ids and claims, life requests and their cooldown, message texts and ages,
 * and outfit announcements. Times are passed in as plain seconds, so nothing depends on the clock.
 */
#include "schema/protocol/GuildChatRules.h"

#include "ProtocolTestSupport.h"

#include "platform/l10n/Localization.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;
using Item = ChatListItem;

// The mid doubles as the name by which Order() prints the message, so keep it distinct within a
// case.
pb::ChatMessage Chat(int64_t mid, pb::MessageType type, const char* sender, const char* content = "") {
    pb::ChatMessage chat;
    chat.mutable_msg()->set_mid(mid);
    chat.mutable_msg()->set_msgtype(type);
    chat.mutable_msg()->set_sender(sender);
    chat.mutable_msg()->set_content(content);
    return chat;
}

// Writes the list as ids split by spaces, with "life" for a life request. The reply must be the
// one the items were built from, since item.index is a position in its msgs.
std::string Order(const std::vector<Item>& items, const pb::GetGuildMsgsReply& reply) {
    std::string order;
    for (const Item& item : items) {
        if (!order.empty()) {
            order += ' ';
        }
        order += item.kind == Item::Kind::LifeRequest ? "life" : std::to_string(reply.msgs(item.index).msg().mid());
    }
    return order;
}

TEST(GuildChatRules, UnclaimedGiftPacksOfOthersStandAtTheBottom) {
    // Stands in for the outfit lookup: 900 exists, 901 doesn't.
    const auto known = [](int32_t id) { return id == 900; };
    // Shared by the cases. Key "7" is marked before the loop, so the pack with mid 7 counts as
    // claimed and the one with mid 1 doesn't.
    pb::UserBaseDB base;
    struct Case {
        const char* name;
        std::vector<pb::ChatMessage> msgs;
        int lifes;
        const char* order;
    };
    // Messages normally come before life requests. Another member's open pack drops below them ("2
    // life 1"), while an own or claimed pack keeps its place. The outfit 901 is left out, but
    // content that is no number, "x", stays.
    const Case cases[] = {
        {"another member's pack", {Chat(1, pb::GuildGiftPack, "m2"), Chat(2, pb::CommonMsg, "m2")}, 1, "2 life 1"},
        {"the player's own pack", {Chat(1, pb::GuildGiftPack, "u1"), Chat(2, pb::CommonMsg, "m2")}, 1, "1 2 life"},
        {"a claimed pack", {Chat(7, pb::BattlePassPack, "m2"), Chat(2, pb::CommonMsg, "m2")}, 1, "7 2 life"},
        {"an unknown outfit",
         {Chat(3, pb::CommonMsg, "m2"), Chat(4, pb::SuitGet, "m2", "901"), Chat(5, pb::SuitGet, "m2", "900"),
          Chat(6, pb::SuitGet, "m2", "x")},
         0,
         "3 5 6"},
        {"lives only", {}, 1, "life"},
        {"empty", {}, 0, ""},
    };
    (*base.mutable_guildgiftpack())["7"] = 1;
    for (const Case& c : cases) {
        pb::GetGuildMsgsReply reply;
        reply.mutable_commonreply();
        for (const auto& msg : c.msgs) {
            *reply.add_msgs() = msg;
        }
        for (int i = 0; i < c.lifes; ++i) {
            reply.add_lifes()->set_sender("m3");
        }
        EXPECT_EQ(Order(BuildChatList(reply, "u1", &base, known), reply), c.order) << c.name;
    }

    pb::GetGuildMsgsReply mine;
    mine.mutable_commonreply();
    *mine.add_msgs() = Chat(1, pb::CommonMsg, "u1");
    mine.add_lifes()->set_sender("u1");
    // A null user record is accepted here, and own is set for messages and life requests alike.
    const auto items = BuildChatList(mine, "u1", nullptr, known);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].own && items[1].own);
}

TEST(GuildChatRules, GiftPackIdsAndClaims) {
    // The request has room for 32 bits, so the id keeps its low half: 2^32 + 1 becomes 1, and 2^31
    // turns negative.
    EXPECT_EQ(GiftPackMsgId((int64_t{1} << 32) + 1), 1);
    EXPECT_EQ(GiftPackMsgId(int64_t{1} << 31), INT32_MIN);
    // The claim key is the full 64-bit id as decimal text. Building it from the narrowed id would
    // make 2^32 + 1 and 1 share a claim.
    EXPECT_EQ(GiftPackKey((int64_t{1} << 32) + 1), "4294967297");
    EXPECT_EQ(BuildGiftPackRequest(kIdentity, (int64_t{1} << 32) + 1).msgid(), 1);

    EXPECT_FALSE(GiftPackClaimed(nullptr, 5));
    MarkGiftPackClaimed(nullptr, 5); // without a kept record nothing is added, and nothing breaks
    pb::UserBaseDB base;
    // 2^31 would be negative once narrowed, so the key "2147483648" shows the claim uses the wide
    // id.
    MarkGiftPackClaimed(&base, (int64_t{1} << 31));
    EXPECT_TRUE(GiftPackClaimed(&base, (int64_t{1} << 31)));
    EXPECT_EQ(base.guildgiftpack().at("2147483648"), 1);

    cfg::PBKxPays pays;
    auto* gems = pays.add_pays();
    gems->set_id(101);
    gems->set_product_id("gems");
    gems->set_guild_item_id1(11);
    gems->set_guild_item_num1(5);
    auto* pass = pays.add_pays();
    pass->set_id(50002);
    pass->set_product_id("pass");
    EXPECT_EQ(GiftPackProduct(pays, "none"), nullptr);
    // GiftPackProduct returns null for an unknown product, so it may be dereferenced directly only
    // because "gems" was added above.
    const GiftPackCard card = GiftPackCardOf(*GiftPackProduct(pays, "gems"));
    EXPECT_EQ(card.reward, (schema::config::ItemCount{11, 5}));
    EXPECT_EQ(card.textKey, "UI_guildpack_name");
    EXPECT_TRUE(GiftPackCardOf(*GiftPackProduct(pays, "pass")).leadsToBattlePass);
}

TEST(GuildChatRules, HelpCapsAndButtons) {
    cfg::PBGuildConfigItem settings;
    settings.set_helpmaxnum(5);
    const auto request = [](int helpers, int32_t battlePass, const char* sender) {
        pb::SendLife life;
        life.set_sender(sender);
        life.set_hasbuybattlepass(battlePass);
        for (int i = 0; i < helpers; ++i) {
            life.add_helpers("h" + std::to_string(i));
        }
        return life;
    };
    // With the battle pass flag the cap is 8 instead of the configured 5, so seven helpers leave
    // one place.
    LifeRequestView view = ViewLifeRequest(request(7, 1, "m2"), settings, "u1");
    EXPECT_EQ(view.cap, 8);
    EXPECT_TRUE(view.canHelp);
    // Without the flag, five helpers reach the cap of 5: the bar is full and helping is closed.
    view = ViewLifeRequest(request(5, 0, "m2"), settings, "u1");
    EXPECT_EQ(view.cap, 5);
    EXPECT_FALSE(view.canHelp);
    EXPECT_TRUE(view.usedUp);
    EXPECT_FLOAT_EQ(view.fill, 1.0f);
    view = ViewLifeRequest(request(2, 0, "u1"), settings, "u1");
    EXPECT_TRUE(view.own);
    EXPECT_FALSE(view.canHelp || view.usedUp) << "neither button on the own request";

    // After the player's help there are 2 of 5 helpers, yet the request reads as used up, because
    // this player can't help twice.
    pb::SendLife helped = request(1, 0, "m2");
    RecordHelp(helped, "u1");
    view = ViewLifeRequest(helped, settings, "u1");
    EXPECT_TRUE(view.helpedByPlayer);
    EXPECT_TRUE(view.usedUp);
    EXPECT_EQ(BuildHelpLifeRequest(kIdentity, 12, helped).memberid(), "m2");
    // An empty identity and guild id 0 are default values and leave no bytes, so just MemberID
    // remains: field 1, "m2".
    EXPECT_EQ(ToHex(BuildHelpLifeRequest({"", ""}, 0, helped).SerializeAsString()), "0A 02 6D 32");
}

TEST(GuildChatRules, AskingForLivesWaitsStrictlyLongerThanTheCooldown) {
    cfg::PBGuildConfigItem settings;
    settings.set_guildliferequesttime(3600);
    pb::UserGuild self;
    EXPECT_TRUE(CanAskForLives(settings, nullptr, 10000));
    EXPECT_TRUE(CanAskForLives(settings, &self, 10000)) << "last time 0";
    EXPECT_EQ(LivesRequestCountdownText(settings, &self, 10000), std::nullopt);
    // Exactly 3600 seconds have passed: the countdown already shows zero but asking is still
    // refused. One second more opens it.
    self.set_lastrefreshtime(10000 - 3600);
    EXPECT_FALSE(CanAskForLives(settings, &self, 10000));
    EXPECT_EQ(LivesRequestCountdownText(settings, &self, 10000), "00:00:00");
    EXPECT_TRUE(CanAskForLives(settings, &self, 10001));
    self.set_lastrefreshtime(10000 - 100);
    // 3600 - 100 = 3500 seconds left, which is 58 minutes (3480) and 20 seconds.
    EXPECT_EQ(LivesRequestCountdownText(settings, &self, 10000), "00:58:20");
}

TEST(GuildChatRules, MessagesAndAges) {
    EXPECT_FALSE(ChatTextSendable(""));
    EXPECT_FALSE(ChatTextSendable(" \t\n"));
    EXPECT_TRUE(ChatTextSendable(" hi "));
    EXPECT_TRUE(GuildNoticeIsJoin("0"));
    EXPECT_FALSE(GuildNoticeIsJoin("1"));
    EXPECT_EQ(GuildNoticeKey("1"), "UI_GuildChat_PlayerLeft");

    // 32 is field 6, the content, followed by its length 3 and the letters of "hey".
    const std::string text = BuildSendGuildMsgRequest({"", ""}, 0, pb::CommonMsg, "hey").SerializeAsString();
    EXPECT_EQ(ToHex(text), "32 03 68 65 79") << "no field 5 for a text";
    const auto emoji = BuildSendGuildMsgRequest(kIdentity, 12, pb::Emoji, "12");
    EXPECT_EQ(emoji.msgtype(), 1);
    EXPECT_EQ(emoji.content(), "12");

    struct Case {
        int64_t age;
        const char* text;
    };
    // The pairs sit on both sides of each limit: 60, 3600 and 86400 seconds belong to the next
    // step. A negative age, from a sender's clock running ahead, reads "now", and whole days are
    // counted, so 3 * 86400 + 5 gives 3.
    const Case cases[] = {{-30, "now"},     {59, "now"},       {60, "1min ago"},  {3599, "1min ago"},
                          {3600, "1h ago"}, {86399, "1h ago"}, {86400, "1 days"}, {3 * 86400 + 5, "3 days"}};
    platform::l10n::Localization l10n;
    l10n.AddLocale({"en", "English"});
    l10n.SelectLocale("en");
    platform::l10n::StringTable table("Match3", "en");
    // Just the row for days is supplied; the other expected texts come from the fallbacks.
    table.Set("UI_GuildChat_chatTime4", "{num} days");
    l10n.AddStringTable(table);
    for (const Case& c : cases) {
        EXPECT_EQ(ChatAgeText(&l10n, 1000, 1000 + c.age), c.text) << c.age;
    }
    EXPECT_EQ(ChatAgeOf(0, 5 * 86400).days, 5);
    // Without the table row the days' text is empty, never the key; the others keep their fallbacks.
    platform::l10n::Localization bare;
    EXPECT_EQ(ChatAgeText(&bare, 1000, 1000 + 2 * 86400), "");
    EXPECT_EQ(ChatAgeText(nullptr, 1000, 1000 + 2 * 86400), "");
    EXPECT_EQ(ChatAgeText(&bare, 1000, 1000 + 120), "1min ago");
}

TEST(GuildChatRules, RareCompleteOutfitsAreAnnouncedOnce) {
    cfg::PBKxMakeUpSuits suits;
    auto* rare = suits.add_suits();
    rare->set_id(500);
    rare->set_rare(3);
    rare->add_items(1);
    rare->add_items(2);
    auto* common = suits.add_suits();
    common->set_id(600);
    common->set_rare(2);
    common->add_items(3);
    const auto all = [](int32_t) -> int64_t { return 1; };
    // Ownership count per item. Leaving out item 2 makes outfit 500 incomplete.
    const auto missingTwo = [](int32_t id) -> int64_t { return id == 2 ? 0 : 1; };
    const std::vector<int32_t> none;
    const std::vector<int32_t> announced = {500};
    // The first id may be a piece of the outfit (2) or the outfit itself (500); both lead to 500.
    // The 7 is the guild id, and 0 there stops the announcement.
    EXPECT_EQ(SuitToAnnounce(suits, 2, 7, all, none), 500);
    EXPECT_EQ(SuitToAnnounce(suits, 500, 7, all, none), 500);
    EXPECT_EQ(SuitToAnnounce(suits, 2, 7, all, announced), std::nullopt);
    EXPECT_EQ(SuitToAnnounce(suits, 2, 0, all, none), std::nullopt) << "no guild";
    EXPECT_EQ(SuitToAnnounce(suits, 1, 7, missingTwo, none), std::nullopt);
    EXPECT_EQ(SuitToAnnounce(suits, 3, 7, all, none), std::nullopt) << "rarity 2";
    // Level 0 is raised to 1 in the request.
    EXPECT_EQ(BuildQuitAndApplyRequest(kIdentity, 3, 4, 0).level(), 1);
}

} // namespace
} // namespace orvel::test
