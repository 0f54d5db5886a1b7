/*
 * Prepares everything a PlayerData test stands on and turns what the player does into lines of
 * text. The constructor writes the config tables to a temporary folder and opens the catalogue,
 * config manager and preferences over it. Make then builds a player from these, and MakeLoaded
 * also loads it and wipes the traces of the set-up. The store and the services append to one
 * shared journal, so a test compares exact strings in their exact order. Store contents and
 * optional service pointers have to be set between the constructor and Make.
 */
#include "player/PlayerFixture.h"

#include "schema/player/RecordSetup.h"
#include "support/AssetFixture.h"

#include <fmt/format.h>

#include "AdRewardConfig.pb.h"
#include "LifeConfig.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxTask.pb.h"

#include <algorithm>

namespace orvel::player::test {

namespace {

// The id goes in twice, as the entry's key and inside the item. validTime is 0 for a plain item,
// -1 for the permanent row of a timed family and a positive number of seconds per unit for a timed
// row. initNum is what a new player starts with: 3 hammers, 50 diamonds, 5 stars.
void AddItem(cfg::PBItems& table, int32_t id, cfg::EItemType type, int32_t subType, int32_t validTime = 0,
             int32_t initNum = 0, int32_t maxNum = 0) {
    auto* entry = table.add_items();
    entry->set_key(id);
    cfg::PBItem& item = *entry->mutable_value();
    item.set_id(id);
    item.set_type(type);
    item.set_subtype(subType);
    item.set_validtime(validTime);
    item.set_init_num(initNum);
    item.set_max_num(maxNum);
}

} // namespace

// The message is serialized at once, so later changes to it do not reach the asset. A test that
// wants to replace a default table has to pass the same name, because the fixture's constructor
// matches on the address, such as Configs/PBItems.
orvel::test::FixtureAsset Table(const std::string& name, const google::protobuf::Message& table) {
    orvel::test::FixtureAsset asset{"Configs/" + name, table.SerializeAsString(), {}, "Configs/" + name + ".pb"};
    asset.type = table.GetDescriptor()->full_name();
    return asset;
}

// Feeds both the written PBItems table and the store's default player, so the starting holdings
// always agree with the configs. Each call builds a new copy.
cfg::PBItems TestCatalogue() {
    using namespace items;
    cfg::PBItems table;
    AddItem(table, kHammer, cfg::EItemType_Prop, 1, -1, 3);
    AddItem(table, kDiamond, cfg::EItemType_Token, 1, 0, 50);
    AddItem(table, kStar, cfg::EItemType_Token, 2, 0, 5);
    // The new player's lives come from the last lives row that is not timed: the permanent row goes first.
    AddItem(table, kUnlimitedLives, cfg::EItemType_Token, 3, -1);
    // Lives start full, 100 of 100, so a grant of 7 must read 107 when lives may go above the cap.
    AddItem(table, kLife, cfg::EItemType_Token, 3, 0, kLifeCap, kLifeCap);
    AddItem(table, kHourOfLives, cfg::EItemType_Token, 3, 3600);
    AddItem(table, kMakeUpMoney, cfg::EItemType_Token, 4);
    // Shares type and sub-type with kHammer, so its period is recorded under kHammer's id. Two
    // units granted at second S last 3600 s.
    AddItem(table, kHalfHourHammer, cfg::EItemType_Prop, 1, 1800);
    AddItem(table, kBomb, cfg::EItemType_Prop, 2);
    AddItem(table, kLipstick, cfg::EItemType_MakeUp, 1);
    // Both conversion lines act on the row added last, so they have to stay directly after the
    // lipstick's AddItem. Two more lipsticks for an owner become 2 x 20 = 40 make-up money.
    table.mutable_items(table.items_size() - 1)->mutable_value()->set_convert_id(kMakeUpMoney);
    table.mutable_items(table.items_size() - 1)->mutable_value()->set_convert_num(20);
    AddItem(table, kSuitTop, cfg::EItemType_MakeUp, 2);
    AddItem(table, kSuitSkirt, cfg::EItemType_MakeUp, 3);
    AddItem(table, kSuitShoes, cfg::EItemType_MakeUp, 4);
    AddItem(table, kSuit, cfg::EItemType_MakeUp, 17);
    AddItem(table, kBundle, cfg::EItemType_GiftBundle, 0);
    AddItem(table, kMissingBundle, cfg::EItemType_GiftBundle, 0);
    AddItem(table, kBadge, cfg::EItemType_Badge, 0);
    AddItem(table, kCheatCode, cfg::EItemType_CheatCode, 0);
    AddItem(table, kNoType, cfg::EItemType_None, 0);
    AddItem(table, kEmoji, cfg::EItemType_Emoji, 0);
    return table;
}

// ===== store =====

cfg::PBKxPlayer RecordingStore::CreateDefaultPlayerData() {
    // A fixed creation time makes the default record the same on every run; a test that needs
    // another sets creationUnix before the record is created.
    return schema::player::CreateDefaultPlayerData(TestCatalogue(), platform::DateTime::FromUnixSeconds(creationUnix));
}

// With failWrites the record, the count and the journal still change and only the result is false.
bool RecordingStore::SavePlayerData(const cfg::PBKxPlayer& player) {
    // GetPlayerData hands out a pointer to the stored record, so a caller may save that very
    // object; its changes are then already in place and nothing is copied. The emptiness check has
    // to come first, as an empty optional must not be dereferenced.
    if (!stored || &player != &*stored) {
        stored = player;
    }
    ++saves;
    if (keepCopies) {
        // Taken after the assignment above, so the copy holds this save's data and later changes
        // to the live record do not touch it.
        copies.push_back(*stored);
    }
    if (journal != nullptr) {
        // The mark is read during the save, so the player has to be marked for upload before it
        // calls the store. Without a player pointer the line is a plain "save".
        journal->push_back(this->player != nullptr && this->player->NeedUpload() ? "save+upload" : "save");
    }
    return !failWrites;
}

// ===== services =====

PlayerDataServices RecordingServices::Services() {
    // One object stands behind five of the interfaces. The rate rule, server, screens and hooks
    // are left unset here and filled in by AllServices.
    return {.analytics = this, .sdk = this, .network = this, .presentation = this, .managers = this};
}

void RecordingServices::Gain(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason) {
    m_journal.push_back(fmt::format("gain {} {} {} {}", itemId, count, countAfter, ToString(reason)));
}

// Spending 20 of 50 diamonds reads "cost 11 20 30" and the reason, with " charged" at the end only
// when charge data came along.
void RecordingServices::Cost(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason,
                             const ItemChargeData* chargeData) {
    m_journal.push_back(fmt::format("cost {} {} {} {}{}", itemId, count, countAfter, ToString(reason),
                                    chargeData != nullptr ? " charged" : ""));
}

void RecordingServices::SendLogin(std::string_view userId) {
    m_journal.push_back(fmt::format("login {}", userId));
}

void RecordingServices::UserInfoDirty() {
    m_journal.push_back("userinfo");
}

void RecordingServices::SendAdjustEvent(std::string_view token, bool once) {
    m_journal.push_back(fmt::format("adjust {}{}", token, once ? " once" : ""));
}

void RecordingServices::ClearUserToken() {
    m_journal.push_back("token cleared");
}

void RecordingServices::UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) {
    m_journal.push_back(fmt::format("badges sent {}", badges.size()));
}

void RecordingServices::SetRewardAutoSync(bool autoSync) {
    m_journal.push_back(fmt::format("autosync {}", autoSync));
}

void RecordingServices::PlayMainCounterText(uint32_t iconFlags) {
    m_journal.push_back(fmt::format("counter text {}", iconFlags));
}

void RecordingServices::OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    // Rewards of 5 diamonds and 2 bombs read "reward panel 11x5 102x2"; an empty list leaves just
    // the first two words.
    std::string text = "reward panel";
    for (const auto& [id, count] : rewards) {
        text += fmt::format(" {}x{}", id, count);
    }
    m_journal.push_back(text);
}

void RecordingServices::NotifyRedDots(int32_t redDotType) {
    m_journal.push_back(fmt::format("reddot {}", redDotType));
}

void RecordingServices::InitRateRule(PlayerData&) {
    m_journal.push_back("rate rule init");
}

void RecordingServices::InitAdRewardManager(PlayerData&) {
    m_journal.push_back("ad rewards init");
}

void RecordingServices::CheatCompleteTask(int32_t taskId) {
    m_journal.push_back(fmt::format("cheat task {}", taskId));
}

void RecordingServices::UploadPlayerMakeUpData(bool withLiveRoom) {
    m_journal.push_back(fmt::format("avatar upload {}", withLiveRoom));
}

void RecordingServices::RemoveActivityBadge(int32_t activityId) {
    m_journal.push_back(fmt::format("remove badge {}", activityId));
}

void RecordingServices::InitGuildController() {
    m_journal.push_back("guild init");
}

// ===== fixture =====

PlayerFixture::PlayerFixture(std::vector<orvel::test::FixtureAsset> extraTables)
    : clock(platform::DateTime::FromUnixSeconds(1'700'000'000)) {
    using namespace items;
    store.journal = &journal;

    cfg::PBKxMakeUpSuits suits;
    auto* suit = suits.add_suits();
    suit->set_id(kSuit);
    suit->add_items(kSuitTop);
    suit->add_items(kSuitSkirt);
    suit->add_items(kSuitShoes);
    // Its themes: the live room knows 8, not 3 (the theme widgets' tests).
    suit->add_theme(3);
    suit->add_theme(8);

    cfg::PBGiftBundles bundles;
    cfg::PBGiftBundle& bundle = (*bundles.mutable_bundles())[kBundle];
    bundle.set_id(kBundle);
    // Ids and counts are parallel lists split by semicolons: "11;102" with "5;2" pairs 5 with the
    // diamonds and 2 with the bombs.
    bundle.set_itemtype(fmt::format("{};{}", kDiamond, kBomb));
    bundle.set_itemnum("5;2");

    cfg::PBActivityBadgeConfig badges;
    auto* badgeEntry = badges.add_configs();
    badgeEntry->set_key(kBadge);
    badgeEntry->mutable_value()->set_badgeid(kBadge);
    badgeEntry->mutable_value()->set_activityid(kBadgeActivity);

    cfg::LifePurchase lifePurchase;
    auto* refill = lifePurchase.add_life_purchase_config();
    refill->set_id(1);
    refill->set_item_id(kLife);
    refill->set_num(50);
    refill->set_price(20);
    refill->set_max_purchase_count(3);

    cfg::ADRewardConfig ads;
    (*ads.mutable_configs())[7].set_id(7);

    const auto assets = folder / "assets";
    std::vector<orvel::test::FixtureAsset> tables = {
        Table("PBItems", TestCatalogue()),      Table("PBKxMakeUpSuits", suits),     Table("PBGiftBundles", bundles),
        Table("PBActivityBadgeConfig", badges), Table("LifePurchase", lifePurchase), Table("ADRewardConfig", ads)};
    // An extra table with the address of a default one replaces it.
    std::erase_if(tables, [&](const orvel::test::FixtureAsset& table) {
        return std::any_of(extraTables.begin(), extraTables.end(),
                           [&](const orvel::test::FixtureAsset& extra) { return extra.address == table.address; });
    });
    // The extras can be moved from only now, because the erase above still reads their addresses.
    tables.insert(tables.end(), std::make_move_iterator(extraTables.begin()),
                  std::make_move_iterator(extraTables.end()));
    // The files have to exist before the catalogue is initialized, and the config manager is built
    // over that catalogue, so this order matters.
    orvel::test::WriteAssetFolder(assets, tables);
    catalog = std::make_unique<platform::assets::AssetCatalog>(
        platform::assets::AssetCatalogOptions{.assetFolder = assets, .cacheFolder = {}});
    catalog->Initialize();
    configs = std::make_unique<shell::ConfigManager>(*catalog);
    prefs = std::make_unique<platform::prefs::Preferences>(folder / "prefs.json");
}

PlayerFixture::~PlayerFixture() {
    // The player refers to the store, configs and services, so it has to go before them, whatever
    // order the members are declared in.
    player.reset();
}

PlayerDataServices PlayerFixture::AllServices() {
    PlayerDataServices all = services.Services();
    all.rateRule = rateRule;
    all.server = server;
    all.screens = screens;
    all.hooks = hooks;
    return all;
}

// A second call builds a new player over the same store and preferences, then destroys the old
// one, so earlier references to it are dead.
PlayerData& PlayerFixture::Make(FeatureFactories factories) {
    player = std::make_unique<PlayerData>(PlayerDataContext{.store = store,
                                                            .configs = *configs,
                                                            .clock = clock,
                                                            .prefs = *prefs,
                                                            .services = AllServices(),
                                                            .factories = std::move(factories)});
    // Points the store at the newest player after each Make; the upload mark in the journal comes
    // from there.
    store.player = player.get();
    return *player;
}

PlayerData& PlayerFixture::MakeLoaded(FeatureFactories factories) {
    PlayerData& made = Make(std::move(factories));
    made.Load();
    made.InitAfterLoadPlayerData();
    journal.clear();
    // The set-up's own saves (gift-pack clock, default records) are not the test's.
    store.saves = 0;
    store.copies.clear();
    // A mark left by the set-up would turn a test's first plain "save" into "save+upload".
    made.ClearNeedUpload();
    return made;
}

// The handlers capture the fixture, so it has to outlive the target. Events raised while
// MakeLoaded runs are not recorded, as subscribing needs a finished player.
void PlayerFixture::RecordEvents(PlayerData& target) {
    target.OnLevelChanged.Add([this] { journal.push_back("OnLevelChanged"); });
    target.OnDiamondChanged.Add([this](int32_t value, int32_t dirty) {
        journal.push_back(fmt::format("OnDiamondChanged {} {}", value, dirty));
    });
    target.OnStarChanged.Add(
        [this](int32_t value, int32_t dirty) { journal.push_back(fmt::format("OnStarChanged {} {}", value, dirty)); });
    target.OnMakeUpMoneyChanged.Add([this](int32_t value, int32_t dirty) {
        journal.push_back(fmt::format("OnMakeUpMoneyChanged {} {}", value, dirty));
    });
    target.OnLifeChanged.Add([this](int32_t value) { journal.push_back(fmt::format("OnLifeChanged {}", value)); });
    target.OnLimitLiftValid.Add([this] { journal.push_back("OnLimitLiftValid"); });
    target.OnPropChanged.Add(
        [this](int32_t id, int32_t count) { journal.push_back(fmt::format("OnPropChanged {} {}", id, count)); });
}

void PlayerFixture::SetUnix(int64_t unixSeconds) {
    clock.SetUtcNow(platform::DateTime::FromUnixSeconds(unixSeconds));
}

} // namespace orvel::player::test
