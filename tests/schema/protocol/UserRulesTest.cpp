/*
 * Checks functions on player data, with no state shared between the tests. A look is a list of
 * item ids joined by commas; it is parsed back, replaced by a fallback when empty, and hashed into
 * a digest. The other tests cover the make-up counts per subtype, who owns or is offered the
 * battle pass, the texts of a user card, and the file names of cached avatars.
 */
#include "schema/protocol/UserRules.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;

TEST(UserRules, LookTextJoinsIdsAndReadersSkipWhatIsNotAnInteger) {
    const std::vector<int32_t> worn = {110000, 150001, 160002};
    EXPECT_EQ(LookText(worn), "110000,150001,160002");
    EXPECT_EQ(LookText({}), "");
    EXPECT_EQ(LookText(std::vector<int32_t>{-7}), "-7");

    struct Case {
        const char* look;
        std::vector<int32_t> ids;
    };
    // A piece that is not wholly an integer is dropped, so 1.5 does not become 1, and the pieces
    // after it are still read. 2147483648 is one more than int32_t can hold.
    const Case cases[] = {
        {"110000,150001,160002", {110000, 150001, 160002}},
        {"110000,x,150001", {110000, 150001}},
        {"12,abc,,40", {12, 40}},
        {"", {}},
        {",", {}},
        {"2147483648,1", {1}}, // past int32
        {"1.5,2", {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLookText(c.look), c.ids) << c.look;
    }
    EXPECT_EQ(LookOrFallback("", kFallbackLook), kFallbackLook);
    EXPECT_EQ(LookOrFallback("5", kFallbackLook), "5");
}

TEST(UserRules, HeadDigestIsLowerCaseMd5OfTheLookText) {
    EXPECT_EQ(HeadDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HeadDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HeadDigest("110000,150001,160002").size(), 32u);
}

TEST(UserRules, MakeUpCountsGoBySubtypeWithOneMoreForEveryCompleteSuit) {
    cfg::PBItems items;
    const auto add = [&](int32_t id, cfg::EItemType type, int32_t subType) {
        auto* entry = items.add_items();
        entry->set_key(id);
        entry->mutable_value()->set_id(id);
        entry->mutable_value()->set_type(type);
        entry->mutable_value()->set_subtype(subType);
    };
    add(1, cfg::EItemType_MakeUp, 5);
    add(2, cfg::EItemType_MakeUp, 5);
    add(3, cfg::EItemType_MakeUp, 9);
    add(4, cfg::EItemType_MakeUp, 9);   // not held
    add(5, cfg::EItemType_Prop, 5);     // not make-up
    add(10, cfg::EItemType_MakeUp, 17); // suit 10 made of 1 and 3: pieces held, suit item not
    add(11, cfg::EItemType_MakeUp, 17); // suit 11 made of 1 and 4: suit item held, a piece missing
    const schema::config::ItemCatalog catalog(items);
    cfg::PBKxMakeUpSuits suits;
    auto* suit10 = suits.add_suits();
    suit10->set_id(10);
    suit10->add_items(1);
    suit10->add_items(3);
    auto* suit11 = suits.add_suits();
    suit11->set_id(11);
    suit11->add_items(1);
    suit11->add_items(4);
    // Copies do not add up: item 2 is held three times and counts once.
    const std::map<int32_t, int64_t> held = {{1, 1}, {2, 3}, {3, 1}, {5, 9}, {11, 1}};
    const auto count = [&](int32_t id) -> int64_t {
        const auto it = held.find(id);
        return it == held.end() ? 0 : it->second;
    };

    google::protobuf::Map<std::string, int32_t> makeUps;
    makeUps["99"] = 4; // cleared first
    RebuildPlayerMakeUps(catalog, suits, count, makeUps);
    const std::map<std::string, int32_t> got(makeUps.begin(), makeUps.end());
    // Subtype 5 counts items 1 and 2, and subtype 9 counts item 3. Subtype 17 counts item 11,
    // which is held, and one more for suit 10, whose pieces 1 and 3 are both held. Suit 11 adds
    // nothing because piece 4 is missing. The prop with subtype 5 is left out, and the old entry
    // 99 is gone.
    EXPECT_EQ(got, (std::map<std::string, int32_t>{{"5", 2}, {"9", 1}, {"17", 2}}));
}

TEST(UserRules, BattlePassOwnershipAndOffer) {
    const auto user = [](int32_t bought) {
        pb::UserDB record;
        record.mutable_base()->set_hasbuybattlepass(bought);
        return record;
    };
    const pb::UserDB bought = user(1), notBought = user(0), odd = user(2);
    // Reading an absent base yields 0, the same as not bought. The last check of this test shows
    // that absence is told apart from a real 0.
    const pb::UserDB noBase;
    struct Case {
        const char* name;
        const pb::UserDB* record;
        bool online;
        int32_t localLevel;
        bool owned;
    };
    // Online, the record decides and must hold exactly 1, whatever the local level. Offline, a
    // record without the purchase gives way to the local level, which counts as owned from 2
    // upwards.
    const Case cases[] = {
        {"bought", &bought, true, 0, true},
        {"not bought, online", &notBought, true, 3, false},
        {"not bought, offline, local level 2", &notBought, false, 2, true},
        {"not bought, offline, local level 1", &notBought, false, 1, false},
        {"value 2 online", &odd, true, 2, false},
        {"no record online", nullptr, true, 2, false},
        {"no base online", &noBase, true, 3, false},
        {"no record offline, level 3", nullptr, false, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattlePassOwned(c.record, c.online, c.localLevel), c.owned) << c.name;
    }
    EXPECT_TRUE(BattlePassOffered(&notBought, true));
    EXPECT_FALSE(BattlePassOffered(&notBought, false));
    EXPECT_FALSE(BattlePassOffered(&odd, true)) << "2 is neither owned nor offered";
    EXPECT_FALSE(BattlePassOffered(&bought, true));
    EXPECT_FALSE(BattlePassOffered(nullptr, true));
    EXPECT_FALSE(BattlePassOffered(&noBase, true));
}

TEST(UserRules, CardTexts) {
    EXPECT_EQ(PraiseText(0), "0");
    EXPECT_EQ(PraiseText(99999), "99999");
    EXPECT_EQ(PraiseText(100000), "99999+");
    pb::SimpleUser card;
    card.set_accountid("u1");
    card.set_guildname("Roses");
    EXPECT_FALSE(CardShowsGuild(card)) << "badge 0 shows the no-guild text even with a name";
    EXPECT_FALSE(CardGuildButtonActive(card));
    card.set_guildbadgeid(3);
    card.set_guildid(12);
    EXPECT_TRUE(CardShowsGuild(card));
    EXPECT_TRUE(CardGuildButtonActive(card));
    EXPECT_TRUE(IsOwnCard(card, "u1"));
    EXPECT_FALSE(IsOwnCard(card, "u2"));
    // Two empty ids are equal, yet a card without an account must not pass as the player's own.
    EXPECT_FALSE(IsOwnCard(pb::SimpleUser(), ""));
}

TEST(UserRules, AvatarCacheNamesNeverLeaveTheCacheFolder) {
    EXPECT_EQ(AvatarCacheName("1234567"), "1234567");
    EXPECT_EQ(AvatarCacheName("a_B-9"), "a_B-9");
    // These ids are not kept as file names: they hold separators, dots, a colon, spaces or
    // non-ASCII bytes, or are empty or 65 characters long. The string with the NUL needs an
    // explicit length, as the constructor would otherwise stop after three characters.
    const std::string ids[] = {"../../etc/passwd",
                               "a/b",
                               "a\\b",
                               "..",
                               ".",
                               "",
                               "id with space",
                               std::string("nul\0x", 5),
                               std::string(65, 'a'),
                               "\xC3\xA9t\xC3\xA9",
                               "C:"};
    for (const std::string& id : ids) {
        const std::string name = AvatarCacheName(id);
        // The two characters of "h." plus 32 hex digits.
        EXPECT_EQ(name.size(), 34u) << id;
        EXPECT_EQ(name.rfind("h.", 0), 0u) << id;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 2), std::string::npos) << id;
        EXPECT_FALSE(IsPlainUserId(id)) << id;
    }
    // Replacing both separators with one common character would give these ids the same file, and
    // one user would be shown the other's picture.
    EXPECT_NE(AvatarCacheName("a/b"), AvatarCacheName("a\\b"));
}

} // namespace
} // namespace orvel::test
