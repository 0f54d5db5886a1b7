// Items: counts by id, the grant dispatch by item type, the item change event, the purchase helpers and the
// timed unlimited items.

#include "player/ItemIds.h"
#include "player/PlayerData.h"

#include "platform/core/Context.h"
#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "schema/player/RecordValues.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"

#include "PBKxActivity.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace orvel::player {

namespace {

namespace log = platform::log;

// Whether the developer cheat item completes story tasks (PlayerData::SetDeveloperCheats).
struct DeveloperCheatsSeam {
    // Off until SetDeveloperCheats turns it on.
    bool on = false;
};
using schema::config::IsCountedType;
using schema::player::AddSaturated;
using schema::player::SubtractFloorZero;

constexpr int32_t kLivesSubType = static_cast<int32_t>(BasePropItemType::Life);

// "Prop", "None", ...: the value's name without the enum's prefix; the number for a value outside the enum.
std::string TypeName(EItemType type) {
    // Protobuf gives an empty name for a number outside the enum, which would leave the log line
    // without a type.
    if (!cfg::EItemType_IsValid(type)) {
        return std::to_string(static_cast<int>(type));
    }
    constexpr std::string_view prefix = "EItemType_";
    const std::string& name = cfg::EItemType_Name(type);
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

void LogNotImplemented(EItemType type) {
    log::Error("AddItem {0} NotImplementedException", TypeName(type));
}

// Both fields are compared, since the subtype number has this meaning for tokens alone.
bool IsLivesFamily(const cfg::PBItem& item) {
    return item.type() == cfg::EItemType_Token && item.subtype() == kLivesSubType;
}

int32_t MultiplySaturated(int32_t a, int32_t b) {
    // Multiplied in 64 bits and then clamped: 100000 times 50000 is 5000000000 and comes back as
    // 2147483647.
    const int64_t product = int64_t{a} * int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// ===== reading =====

int32_t PlayerData::TableCount(int32_t id) const {
    // Uses find so that reading an unknown id does not create an entry; HandleOldAccountItem tells
    // a missing entry from a zero count.
    const auto it = m_props.find(id);
    return it == m_props.end() ? 0 : it->second;
}

// Goes by id alone, without the catalog. Diamonds and stars have their own fields; any other id is
// read from the table.
int32_t PlayerData::GetProp(int32_t id) const {
    if (id == kDiamondId) {
        return m_diamond;
    }
    if (id == kStarId) {
        return m_star;
    }
    return TableCount(id);
}

// Goes by the catalog's type and subtype, so unlike GetProp it also finds lives in m_life. Ids
// below 1, ids without a catalog row and unhandled token subtypes give 0; types that are neither
// counted nor tokens give 0 and log an error.
int32_t PlayerData::GetItem(int32_t itemId) {
    const cfg::PBItem* item = itemId < 1 ? nullptr : FindItem(itemId);
    if (item == nullptr) {
        return 0;
    }
    if (IsCountedType(item->type())) {
        return TableCount(itemId);
    }
    if (item->type() == cfg::EItemType_Token) {
        switch (static_cast<BasePropItemType>(item->subtype())) {
        case BasePropItemType::Diamond:
            return m_diamond;
        case BasePropItemType::Star:
            return m_star;
        case BasePropItemType::Life:
            return m_life;
        case BasePropItemType::MakeUpMoney:
            return MakeUpMoney();
        default:
            return 0;
        }
    }
    LogNotImplemented(item->type());
    return 0;
}

// Copies the counts of the save record, not of m_props, into a map sorted by id; it is empty while
// no save is loaded.
std::map<int32_t, int32_t> PlayerData::ClonePlayerProperty() const {
    std::map<int32_t, int32_t> copy;
    if (m_data != nullptr) {
        copy.insert(m_data->props().begin(), m_data->props().end());
    }
    return copy;
}

// Tries three sources in turn, keeping the pieces the player holds: the record, the saved outfit,
// the starter look. A fallback is used when nothing at all is left: a record of 11 and 12 with
// just 12 held gives 12 alone, without filling up from the outfit. The result is empty if no
// source has a held piece.
std::vector<int32_t> PlayerData::PlaceLook(std::span<const int32_t> record) const {
    std::vector<int32_t> look;
    const auto keepHeld = [this, &look](const auto& items) {
        for (const int32_t id : items) {
            if (GetProp(id) > 0) {
                look.push_back(id);
            }
        }
    };
    keepHeld(record);
    if (look.empty() && m_data != nullptr) {
        keepHeld(m_data->playermakeupitems());
    }
    if (look.empty()) {
        keepHeld(StarterLook());
    }
    return look;
}

bool PlayerData::IsSuitHave(int32_t suitId) const {
    const cfg::PBKxMakeUpSuits* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    return suits != nullptr &&
           schema::config::IsSuitHave(*suits, suitId, [this](int32_t id) { return int64_t{GetProp(id)}; });
}

// ===== the item-count table =====

void PlayerData::SetProp(int32_t id, int32_t num) {
    if (num < 0) {
        return;
    }
    // Sets the count outright, with no save and no report; callers such as SetMakeUpMoney save
    // afterwards.
    TableEntry(id) = num;
    Notify(OnPropChanged, id, num);
}

// Adds to one item at once, with its own save request, gain report and events. This differs from
// the AddItem path, which also handles conversion, timed items and unread marks.
void PlayerData::AddProp(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect) {
    const cfg::PBItem* item = num < 0 ? nullptr : FindItem(id);
    if (item == nullptr) {
        return;
    }
    if (schema::config::IsSuit(*item)) {
        if (const cfg::PBKxMakeUpSuit* suit = FindSuit(id)) {
            for (const int32_t piece : suit->items()) {
                // Pieces come first and get the same num, and the suit's own entry is raised as
                // well: a suit of 3 pieces ends in 4 changed entries and 4 reports. They get no
                // collect, so the caller's charge data describes the suit itself.
                AddProp(piece, num, reason, nullptr);
            }
        }
    }
    // Fetched after the pieces, so that no nested call adds table entries while this reference is
    // in use.
    int32_t& entry = TableEntry(id);
    entry = AddSaturated(entry, num);
    const int32_t after = entry;
    Save(true);
    ReportGain(id, num, after, reason);
    if (collect != nullptr) {
        collect->Set(num, after);
    }
    // Make-up money is shown through its own event too, which comes before the general one.
    if (id == kMakeUpMoneyId) {
        Notify(OnMakeUpMoneyChanged, MakeUpMoney(), m_dirtyMakeUpMoney);
    }
    Notify(OnPropChanged, id, after);
}

void PlayerData::MinusProp(int32_t id, int32_t num, EItemReason reason) {
    const auto it = m_props.find(id);
    // With nothing held there is no save, report or event, unlike MinusDiamond and MinusStar,
    // which go through even from a zero balance. When something is held, the report carries the
    // requested num, even if less was there.
    if (num < 0 || it == m_props.end() || it->second <= 0) {
        return;
    }
    it->second = SubtractFloorZero(it->second, num);
    const int32_t after = it->second;
    Save(true);
    ReportCost(id, num, after, reason, nullptr);
    Notify(OnPropChanged, id, after);
}

// Picks the method that owns the balance; each of them saves, reports and notifies by itself.
// Nothing tells the caller whether enough was held, so a price is compared with GetItem first, as
// PurchaseItem does.
void PlayerData::MinusItem(int32_t itemId, int32_t num, EItemReason reason) {
    const cfg::PBItem* item = itemId < 1 ? nullptr : FindItem(itemId);
    if (item == nullptr) {
        return;
    }
    if (IsCountedType(item->type())) {
        MinusProp(itemId, num, reason);
        return;
    }
    if (item->type() != cfg::EItemType_Token) {
        LogNotImplemented(item->type());
        return;
    }
    switch (static_cast<BasePropItemType>(item->subtype())) {
    case BasePropItemType::Diamond:
        MinusDiamond(num, reason, nullptr);
        break;
    case BasePropItemType::Star:
        MinusStar(num, reason);
        break;
    case BasePropItemType::Life:
        MinusLife(num, reason);
        break;
    case BasePropItemType::MakeUpMoney:
        MinusMakeUpMoney(num, reason);
        break;
    default:
        break;
    }
}

// ===== grants =====

void PlayerData::AddItem(int32_t itemId, int32_t num, EItemReason reason) {
    const std::pair<int32_t, int32_t> reward{itemId, num};
    Claim({&reward, 1}, reason);
}

void PlayerData::AddItem(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect) {
    AddItem(id, num, reason);
    if (collect != nullptr) {
        // Just items with a table entry fill collect. Diamonds, stars and lives are kept
        // elsewhere, so for them it is left as it was.
        if (const auto it = m_props.find(id); it != m_props.end()) {
            collect->Set(num, it->second);
        }
    }
}

void PlayerData::AddItem(std::span<const int32_t> itemId, std::span<const int32_t> itemNum, EItemReason reason) {
    if (itemNum.size() < itemId.size()) {
        log::Error("[PlayerData] AddItem: {} ids but only {} counts; the ids without a count are skipped",
                   itemId.size(), itemNum.size());
    }
    // Ids and counts are paired by position up to the shorter list: 3 ids with 2 counts make 2
    // rewards. Surplus counts are dropped without a log line.
    const size_t count = std::min(itemId.size(), itemNum.size());
    std::vector<std::pair<int32_t, int32_t>> rewards;
    rewards.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rewards.emplace_back(itemId[i], itemNum[i]);
    }
    AddItem(rewards, reason);
}

void PlayerData::AddItem(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason) {
    Claim(rewards, reason);
}

void PlayerData::Claim(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
                       const std::function<void()>& mark) {
    // An empty mark is passed on as empty instead of being wrapped, because ClaimIf treats a claim
    // without a mark differently when nothing was granted.
    if (!mark) {
        ClaimIf(rewards, reason, {});
        return;
    }
    // The wrapper returns true, so the rewards follow whatever mark did.
    ClaimIf(rewards, reason, [&mark] {
        mark();
        return true;
    });
}

// Runs mark and the grants under one save hold, then writes once and fires the change events. Mark
// comes first and can call the claim off by returning false, before any reward is given. The
// result says whether the claim went ahead, not whether every reward was granted: an empty reward
// list with an accepting mark returns true.
bool PlayerData::ClaimIf(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
                         const std::function<bool()>& mark) {
    if (m_data == nullptr) {
        log::Error("[PlayerData] a claim before the save was loaded: nothing granted");
        return false;
    }
    bool claimed = false;
    HoldSaves(
        [&] {
            if (mark && !mark()) {
                return;
            }
            claimed = true;
            std::vector<int32_t> granted;
            granted.reserve(rewards.size());
            for (const auto& [id, count] : rewards) {
                if (!AddItemNoSave(id, count, reason)) {
                    // Ids or counts below 1 are skipped quietly; what is logged here is an id
                    // without a catalog row. Either way the remaining rewards are still granted.
                    if (id >= 1 && count >= 1) {
                        log::Error("[PlayerData] item {} x{} could not be granted", id, count);
                    }
                } else if (std::find(granted.begin(), granted.end(), id) == granted.end()) {
                    // Each id is kept once, so rewards of 1 and 2 units of item 5 raise its count
                    // twice but fire one event for it.
                    granted.push_back(id);
                }
            }
            // Without a mark nothing has changed and no write is needed. With a mark the write
            // still has to happen, since mark itself may have changed the player.
            if (granted.empty() && !mark) {
                return;
            }
            platform::KillPoint("claim.granted");
            WriteSave(true);
            // After the write. While saves are held, FireItemChangeEvent puts the event off
            // further, so listeners hear of a grant once it is saved.
            for (const int32_t id : granted) {
                FireItemChangeEvent(id);
            }
        },
        {}, true);
    return claimed;
}

void PlayerData::InOneSave(const std::function<void()>& action) {
    if (m_data == nullptr) {
        log::Error("[PlayerData] an action before the save was loaded: nothing changed");
        return;
    }
    // No events are fired here; the action's own calls raise theirs.
    HoldSaves(action, "action.done", true);
}

// Changes the counts and reports the gain, but leaves the write and the change event to ClaimIf,
// whose hold it runs under. True means the item was accepted, not that its own count rose:
// bundles, cheat items and unhandled types return true as well. False means an id or count below
// 1, or an id without a catalog row.
bool PlayerData::AddItemNoSave(int32_t itemId, int32_t num, EItemReason reason) {
    if (itemId < 1 || num < 1) {
        return false;
    }
    const cfg::PBItem* item = FindItem(itemId);
    if (item == nullptr) {
        return false;
    }
    int32_t countAfter = 0;
    switch (item->type()) {
    case cfg::EItemType_Token:
        countAfter = AddTokenItem(*item, num);
        break;
    case cfg::EItemType_GiftBundle:
        // The contents are granted and reported as items of their own; the bundle id itself gets
        // no count and no gain report.
        AddGiftBundle(itemId, reason);
        return true;
    case cfg::EItemType_CheatCode:
        if (itemId == kCheatCodeItem) {
            // Any mail or reward row can carry it: only a developer build completes story tasks for it.
            if (platform::ContextSlot<DeveloperCheatsSeam>().on) {
                m_services.managers->CheatCompleteTask(num);
            } else {
                log::Warning("[PlayerData] item {} completes story tasks in developer builds only: nothing granted",
                             itemId);
            }
        }
        return true;
    default:
        if (!IsCountedType(item->type())) {
            LogNotImplemented(item->type());
            return true;
        }
        countAfter = AddCommonItem(*item, num, reason);
        break;
    }
    // Zero marks a grant with nothing of its own to report, such as a converted item or a suit,
    // whose replacement or pieces were reported by their own calls.
    if (countAfter > 0) {
        ReportGain(itemId, num, countAfter, reason);
    }
    return true;
}

// Writes the balances directly instead of calling AddDiamond or AddStar: those report and notify
// on their own, and the caller and ClaimIf already do both, so listeners and analytics would get
// each grant twice. Returns the balance after the grant for the report.
int32_t PlayerData::AddTokenItem(const cfg::PBItem& item, int32_t num) {
    switch (static_cast<BasePropItemType>(item.subtype())) {
    case BasePropItemType::Diamond:
        m_diamond = AddSaturated(m_diamond, num);
        return m_diamond;
    case BasePropItemType::Star:
        m_star = AddSaturated(m_star, num);
        return m_star;
    case BasePropItemType::Life:
        // Timed lives extend the unlimited period and leave m_life alone; the units granted serve
        // as the reported count.
        if (item.validtime() > 0) {
            UpdateUnLimitItemCount(item, num);
            Notify(OnLimitLiftValid);
            return num;
        }
        m_life = AddSaturated(m_life, num);
        return m_life;
    case BasePropItemType::MakeUpMoney:
        // SetProp fires OnPropChanged right here; OnMakeUpMoneyChanged follows from
        // FireItemChangeEvent.
        SetProp(kMakeUpMoneyId, AddSaturated(GetProp(kMakeUpMoneyId), num));
        return GetProp(kMakeUpMoneyId);
    default:
        return 0;
    }
}

int32_t PlayerData::AddCommonItem(const cfg::PBItem& item, int32_t num, EItemReason reason) {
    const int32_t id = item.id();
    // An item already held turns into its replacement: 3 units with convert_num 20 become 60 of
    // the convert_id item. If none is held yet, all 3 are counted as they are. The nested AddItem
    // runs inside the outer hold.
    if (item.convert_id() > 0 && GetProp(id) > 0) {
        AddItem(item.convert_id(), MultiplySaturated(num, item.convert_num()), reason);
        return 0;
    }
    if (item.type() == cfg::EItemType_MakeUp) {
        if (schema::config::IsSuit(item)) {
            if (const cfg::PBKxMakeUpSuit* suit = FindSuit(id)) {
                for (const int32_t piece : suit->items()) {
                    // Each piece is granted once, whatever num is, and takes the whole grant path,
                    // so a piece already held can be converted by its own row. The suit id gets no
                    // count here, unlike in AddProp.
                    AddItemNoSave(piece, 1, reason);
                }
            }
            return 0;
        }
        MarkMakeUpUnread(id);
    }
    if (item.validtime() > 0) {
        UpdateUnLimitItemCount(item, num);
    } else {
        int32_t& entry = TableEntry(id);
        entry = AddSaturated(entry, num);
    }
    // Read back from the table, because UpdateUnLimitItemCount may have declined to count a timed
    // item.
    const int32_t countAfter = TableCount(id);
    if (const schema::config::MakeupDataSet* makeup = MakeupData()) {
        // Checked after the piece was counted, otherwise the piece that completes a suit would not
        // be seen as held and the suit would get no unread mark.
        if (const cfg::PBKxMakeUpSuit* suit = makeup->GetPieceSuitData(id); suit != nullptr && IsSuitHave(suit->id())) {
            MarkMakeUpUnread(suit->id());
        }
    }
    return countAfter;
}

void PlayerData::MarkMakeUpUnread(int32_t itemId) {
    if (m_data != nullptr) {
        // Appended without looking for an earlier mark, so an id can be listed more than once;
        // RemoveMakeUpRedDot takes out one entry per call.
        m_data->add_makeupunread(itemId);
    }
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadItem);
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadType);
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadSystem);
}

void PlayerData::AddGiftBundle(int32_t id, EItemReason reason) {
    const cfg::PBGiftBundle* bundle = nullptr;
    if (const auto* bundles = m_context.configs.Get<cfg::PBGiftBundles>()) {
        if (const auto found = bundles->bundles().find(id); found != bundles->bundles().end()) {
            bundle = &found->second;
        }
    }
    if (bundle == nullptr) {
        log::Error("Gift Bundle {0} does not exist, please check", id);
        return;
    }
    // The contents go through AddItem, so they are converted, timed or unpacked like any other
    // reward, and each one fires its own change event.
    if (const auto contents = schema::config::Redeem(*bundle)) {
        for (const schema::config::ItemCount& entry : *contents) {
            AddItem(entry.itemId, entry.count, reason);
        }
    }
}

void PlayerData::FireItemChangeEvent(int32_t itemId) {
    // The id is captured by value because the call runs later. Nothing is sent now, and the counts
    // are read when the call is repeated.
    if (m_saveHolds > 0) {
        // After the hold's save, with the counts of then (a badge's record and report too, as unheld).
        AfterSave([this, itemId] { FireItemChangeEvent(itemId); });
        return;
    }
    const cfg::PBItem* item = FindItem(itemId);
    if (item == nullptr) {
        return;
    }
    switch (item->type()) {
    case cfg::EItemType_Prop:
    case cfg::EItemType_MakeUp:
    case cfg::EItemType_Match3BG:
    case cfg::EItemType_Buff:
        Notify(OnPropChanged, itemId, TableCount(itemId));
        break;
    case cfg::EItemType_Token:
        switch (static_cast<BasePropItemType>(item->subtype())) {
        case BasePropItemType::Diamond:
            Notify(OnDiamondChanged, m_diamond, m_dirtyDiamond);
            break;
        case BasePropItemType::Star:
            Notify(OnStarChanged, m_star, m_dirtyStar);
            break;
        case BasePropItemType::Life:
            Notify(OnLifeChanged, m_life);
            break;
        case BasePropItemType::MakeUpMoney:
            Notify(OnMakeUpMoneyChanged, MakeUpMoney(), m_dirtyMakeUpMoney);
            break;
        default:
            break;
        }
        break;
    case cfg::EItemType_Badge:
        // A badge does more than notify: it writes the badge record and sends it over the network.
        FireBadgeChange(itemId);
        break;
    default:
        break;
    }
}

void PlayerData::FireBadgeChange(int32_t itemId) {
    const auto* badges = m_context.configs.Get<cfg::PBActivityBadgeConfig>();
    const cfg::PBActivityBadgeItem* badge = nullptr;
    if (badges != nullptr) {
        for (const auto& entry : badges->configs()) {
            if (entry.key() == itemId) {
                badge = &entry.value();
                break;
            }
        }
    }
    if (badge == nullptr) {
        log::Error("[Badge Config Error]: {0} does not exist", itemId);
        return;
    }
    if (m_data == nullptr) {
        return;
    }
    ::pb::BadgeDetail detail;
    // The detail is stored under the activity's id, not the badge's, so a later badge of the same
    // activity replaces the earlier one. The whole badge map is then sent.
    detail.set_badgeid(itemId);
    detail.set_version(m_services.managers->GetActivityVersion(badge->activityid()));
    (*m_data->mutable_badgedata())[std::to_string(badge->activityid())] = detail;
    m_services.network->UpdateUserPropData(m_data->badgedata());
}

// ===== purchases =====

bool PlayerData::PurchaseItemWithDiamond(int32_t cost, int32_t itemId, int32_t itemNum, EItemReason reason) {
    // A balance equal to the cost is enough: 50 diamonds buy an item for 50. On false nothing has
    // changed.
    if (m_diamond < cost) {
        return false;
    }
    m_services.presentation->SetRewardAutoSync(false);
    // The price and the item in one save: a stop keeps both or neither.
    Claim({}, reason, [&] {
        // Price and item are both handled in the mark and the reward list is empty; ClaimIf still
        // writes because there is a mark. The item goes in through AddProp, so no conversion or
        // timed handling applies to it.
        MinusDiamond(cost, reason, nullptr);
        m_services.presentation->PlayMainCounterText(kMainIconDiamond);
        AddProp(itemId, itemNum, reason, nullptr);
    });
    m_services.presentation->OpenCommonReward({{itemId, itemNum}});
    // Switched back on after the reward window was opened; an early return added in between would
    // leave auto sync off.
    m_services.presentation->SetRewardAutoSync(true);
    return true;
}

bool PlayerData::PurchaseItem(int32_t coinId, int32_t coinCost, int32_t itemId, int32_t itemNum, EItemReason reason) {
    const int32_t have = GetItem(coinId);
    if (have < coinCost) {
        return false;
    }
    // The price taken in the grant's one save: a stop keeps both or neither.
    const std::pair<int32_t, int32_t> item{itemId, itemNum};
    // The price is the mark, so it is taken before the item is granted. Unlike the diamond
    // purchase, the item takes the full grant path, with conversion, timed items and unread marks.
    Claim({&item, 1}, reason, [&] { MinusItem(coinId, coinCost, reason); });
    m_services.presentation->PlayMainCounterText(kMainIconAll);
    return true;
}

// ===== timed unlimited items =====

bool PlayerData::IsTableTimedType(EItemType type) {
    // Timed units of these types are counted in m_props; timed lives are counted in the save
    // record's unlimitlife map.
    return type == cfg::EItemType_Prop || type == cfg::EItemType_Match3BG || type == cfg::EItemType_Buff;
}

int64_t PlayerData::TableHoldingsSeconds(const cfg::PBItem& baseItem) const {
    int64_t total = 0;
    for (const auto& [id, count] : m_props) {
        if (count < 1) {
            continue;
        }
        const cfg::PBItem* item = FindItem(id);
        if (item != nullptr && item->type() == baseItem.type() && item->subtype() == baseItem.subtype() &&
            item->validtime() > 0) {
            // Sums the time of all timed items of one type and subtype: 2 units of 900 seconds and
            // 1 of 3600 give 5400. Widened before multiplying so that large counts do not
            // overflow.
            total += int64_t{item->validtime()} * count;
        }
    }
    return total;
}

int64_t PlayerData::LifeHoldingsSeconds() const {
    int64_t total = 0;
    if (m_data == nullptr) {
        return total;
    }
    for (const auto& [id, units] : m_data->unlimitlife()) {
        if (units < 1) {
            continue;
        }
        if (const cfg::PBItem* item = FindItem(id)) {
            // An id that no longer has a catalog row adds no time.
            total += int64_t{item->validtime()} * units;
        }
    }
    return total;
}

// Returns the permanent item whose unlimited period is running, or null. Lives need their own
// branch because their units are kept outside the item table.
const cfg::PBItem* PlayerData::HaveCurItemLimit(int32_t id) {
    if (id != kLifeId) {
        return PropTypeHaveUnLimit(id);
    }
    const schema::config::ItemCatalog* catalog = Catalog();
    if (catalog == nullptr || m_data == nullptr) {
        return nullptr;
    }
    const int64_t now = schema::player::ToUnixSeconds(UtcNow());
    const auto& record = m_data->limititem_record();
    for (const auto& entry : catalog->Table().items()) {
        const cfg::PBItem& item = entry.value();
        // Looks for the permanent rows of the lives family, which this test recognises by a
        // negative validtime; the start time is stored under such a row's id.
        if (!IsLivesFamily(item) || item.validtime() >= 0) {
            continue;
        }
        const auto start = record.find(item.id());
        if (start != record.end() && now < start->second + LifeHoldingsSeconds()) {
            return &item;
        }
    }
    return nullptr;
}

const cfg::PBItem* PlayerData::PropTypeHaveUnLimit(int32_t baseItemId) {
    const cfg::PBItem* base = FindItem(baseItemId);
    if (base == nullptr || m_data == nullptr) {
        return nullptr;
    }
    const auto start = m_data->limititem_record().find(base->id());
    if (start == m_data->limititem_record().end()) {
        return nullptr;
    }
    const int64_t now = schema::player::ToUnixSeconds(UtcNow());
    // The period runs from the stored start for as long as the held units last: start 1000 with
    // 1800 seconds is active up to 2799 and over at 2800. A start reset to 0 with no units left
    // also gives null.
    return now < start->second + TableHoldingsSeconds(*base) ? base : nullptr;
}

// Not a plain query: if the period has run out, the used units and the start time are cleared
// before true is returned. True also covers a period that never started.
bool PlayerData::UnlimitInValid(const cfg::PBItem& baseItem) {
    if (m_data == nullptr) {
        return true;
    }
    auto& record = *m_data->mutable_limititem_record();
    const auto start = record.find(baseItem.id());
    if (start == record.end()) {
        return true;
    }
    const int64_t now = schema::player::ToUnixSeconds(UtcNow());
    int64_t total = 0;
    if (IsTableTimedType(baseItem.type())) {
        total = TableHoldingsSeconds(baseItem);
    } else if (baseItem.subtype() == kLivesSubType) {
        total = LifeHoldingsSeconds();
    }
    // At exactly the end the period still counts as running, so units added in that second follow
    // on without a gap: start 1000 and 1800 seconds at time 2800, plus 600, ends at 3400, the same
    // as a fresh start.
    if (now - start->second <= total) {
        return false;
    }
    // Used units have to go to zero, or their time would count again in the next period: after a
    // spent 1800, a new item of 600 would last 2400.
    if (IsLivesFamily(baseItem)) {
        for (auto& [id, units] : *m_data->mutable_unlimitlife()) {
            units = 0;
        }
    } else {
        for (auto& [id, count] : m_props) {
            const cfg::PBItem* item = count >= 1 ? FindItem(id) : nullptr;
            if (item != nullptr && item->type() == baseItem.type() && item->subtype() == baseItem.subtype() &&
                item->validtime() > 0) {
                count = 0;
            }
        }
    }
    start->second = 0;
    return true;
}

// Starts or extends an unlimited period. All timed items of one type and subtype share the start
// time stored under their permanent row, and the units held set the length. A first item of 900
// seconds at 1000 ends at 1900; another at 1500 keeps the start and moves the end to 2800.
void PlayerData::UpdateUnLimitItemCount(const cfg::PBItem& item, int32_t num) {
    const schema::config::ItemCatalog* catalog = Catalog();
    const cfg::PBItem* base = catalog ? catalog->FindBaseRow(item.type(), item.subtype()) : nullptr;
    if (base == nullptr || m_data == nullptr) {
        log::Warning("[PlayerData] timed item {} has no permanent item of its kind; not counted", item.id());
        return;
    }
    const bool table = IsTableTimedType(item.type());
    // Tokens other than lives have no timed form here and are ignored.
    if (!table && item.subtype() != kLivesSubType) {
        return;
    }
    // Has to come before the new units are added: an expired period is cleared here, which would
    // wipe them too, and their time would make a finished period look unfinished.
    if (UnlimitInValid(*base)) {
        (*m_data->mutable_limititem_record())[base->id()] = schema::player::ToUnixSeconds(UtcNow());
    }
    if (table) {
        int32_t& entry = TableEntry(item.id());
        entry = AddSaturated(entry, num);
    } else {
        // Creates the entry at 0 for a first unit; the map is keyed by the timed item's id, while
        // the start time is keyed by the permanent one.
        int32_t& units = (*m_data->mutable_unlimitlife())[item.id()];
        units = AddSaturated(units, num);
    }
}

void PlayerData::SetDeveloperCheats(bool on) {
    // Takes effect for later grants; a cheat item granted while this was off is not made up for.
    platform::ContextSlot<DeveloperCheatsSeam>().on = on;
}

} // namespace orvel::player
