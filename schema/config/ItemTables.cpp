/*
 * Puts the item catalogue in its working order, indexes it by id, and answers questions about
 * items, shop offers, continue offers and sources from the table rows. NormalizeItems has to run
 * before an ItemCatalog is built on the same table, because the index holds row pointers that its
 * swap would leave dangling. Lookups return pointers into the caller's tables instead of copies,
 * so a table must stay alive and unchanged while a result is in use.
 */
#include "schema/config/ItemTables.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace orvel::schema::config {

bool NormalizeItems(cfg::PBItems& items, std::string* error) {
    // Sorting pointers leaves the caller's table untouched, so a duplicate found halfway through
    // the rebuild needs no undoing.
    std::vector<const cfg::PBItem*> rows;
    rows.reserve(items.items_size());
    for (const auto& entry : items.items()) {
        rows.push_back(&entry.value());
    }
    // Stability matters because FindBaseRow takes the first match in table order, so rows with
    // equal order must not trade places between loads.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const cfg::PBItem* a, const cfg::PBItem* b) { return a->order() < b->order(); });
    cfg::PBItems sorted;
    OrderedMapRef map(sorted.mutable_items());
    for (const cfg::PBItem* row : rows) {
        if (!map.Add(row->id(), *row)) {
            if (error) {
                *error = fmt::format("duplicate item id {}", row->id());
            }
            return false;
        }
    }
    // The old rows move into the local table and die with it on return, which ends the life of any
    // row pointer taken earlier.
    items.Swap(&sorted);
    return true;
}

ItemCatalog::ItemCatalog(const cfg::PBItems& items) : m_items(&items) {
    m_byId.reserve(items.items_size());
    for (const auto& entry : items.items()) {
        // The index uses the entry's key, which equals the row's own id once NormalizeItems has
        // run. If a key repeats, emplace keeps the first row.
        m_byId.emplace(entry.key(), &entry.value());
    }
}

const cfg::PBItem* ItemCatalog::GetItem(int32_t id) const {
    if (id < 1) {
        return nullptr;
    }
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

const cfg::PBItem* ItemCatalog::FindBaseRow(cfg::EItemType type, int32_t subType) const {
    // Walks the table and not the index, since an unordered map would not give a dependable first
    // match.
    for (const auto& entry : m_items->items()) {
        const cfg::PBItem& row = entry.value();
        if (row.type() == type && row.subtype() == subType && row.validtime() < 0) {
            return &row;
        }
    }
    return nullptr;
}

bool IsSuit(const cfg::PBItem& item) {
    return item.type() == cfg::EItemType_MakeUp && item.subtype() == kSuitSubType;
}
bool IsGiftBundle(const cfg::PBItem& item) {
    return item.type() == cfg::EItemType_GiftBundle;
}
bool IsConvertible(const cfg::PBItem& item) {
    return item.convert_id() > 0;
}
bool HasAccess(const cfg::PBItem& item) {
    return item.access() > 0;
}
bool IsTimeLimitedPass(const cfg::PBItem& item) {
    return item.validtime() > 0;
}
bool IsKindBaseRow(const cfg::PBItem& item) {
    return item.validtime() < 0;
}

// A type not listed here, including one added to the enum later, is uncounted until it gets a
// case.
bool IsCountedType(cfg::EItemType type) {
    switch (type) {
    case cfg::EItemType_Prop:
    case cfg::EItemType_MakeUp:
    case cfg::EItemType_Match3BG:
    case cfg::EItemType_Buff:
    case cfg::EItemType_Emoji:
    case cfg::EItemType_Badge:
        return true;
    default:
        return false;
    }
}

ItemCount GetConvertItem(const ItemCatalog& catalog, int32_t id, int32_t num) {
    const cfg::PBItem* item = catalog.GetItem(id);
    if (item == nullptr || !IsConvertible(*item)) {
        return {id, num};
    }
    // Converts one step only: 2 units with a convert_num of 3 become 6 of the target, and the
    // target's own conversion, if it has one, is not followed.
    return {item->convert_id(), num * item->convert_num()};
}

uint32_t CollectFlag(const cfg::PBItem& item) {
    const int32_t n = item.collectmount();
    // The bounds keep the shift between 0 and 31, as shifting a 32-bit value by 32 is undefined. A
    // mount of 3 gives flag 4, while 0 or 33 gives no flag.
    return n >= 1 && n <= 32 ? (uint32_t{1} << (n - 1)) : 0;
}

std::string ItemIconAddress(const cfg::PBItem& item, EIconSize size) {
    if (size == EIconSize::Size90 && !item.icon_90().empty()) {
        return "Item_90/" + item.icon_90();
    }
    if (size == EIconSize::Size190 && !item.icon_190().empty()) {
        return "Item_190/" + item.icon_190();
    }
    return "Item/" + item.icon();
}

std::optional<std::string> ItemIconAddress(const ItemCatalog& catalog, int32_t id, EIconSize size) {
    const cfg::PBItem* item = catalog.GetItem(id);
    if (item == nullptr) {
        return std::nullopt;
    }
    return ItemIconAddress(*item, size);
}

std::optional<std::vector<ItemCount>> Redeem(const cfg::PBGiftBundle& bundle) {
    return ParseItemList(bundle.itemtype(), bundle.itemnum());
}

ItemShopOfferKind OfferKind(const cfg::PBItemShop& offer) {
    // The video test comes first, so an offer with both an ad reward type and a store id counts as
    // a video offer.
    if (offer.ad_reward_type() > 0) {
        return ItemShopOfferKind::Video;
    }
    return offer.iap_id() != 0 ? ItemShopOfferKind::Store : ItemShopOfferKind::Diamond;
}

int32_t OfferItemId(const cfg::PBItemShop& offer) {
    return offer.item_id() < 1 ? offer.item_catalog() : offer.item_id();
}

int32_t OfferPaymentSource(const cfg::PBItemShop& offer) {
    const int32_t booster = offer.item_catalog();
    // Booster 3 gives source 7 and booster 8 gives 12; booster 9 gives 0.
    return booster >= 1 && booster <= 8 ? booster + 4 : 0;
}

std::vector<const cfg::PBItemShop*> BoosterOffers(const cfg::PBItemShops& shops, int32_t boosterId) {
    std::vector<const cfg::PBItemShop*> offers;
    for (const auto& offer : shops.item_shops()) {
        if (offer.item_catalog() == boosterId) {
            offers.push_back(&offer);
        }
    }
    return offers;
}

ItemCount PackageSlot(const cfg::PBItemPackage& p, int index) {
    switch (index) {
    case 1:
        return {p.item_id1(), p.item_num1()};
    case 2:
        return {p.item_id2(), p.item_num2()};
    case 3:
        return {p.item_id3(), p.item_num3()};
    case 4:
        return {p.item_id4(), p.item_num4()};
    case 5:
        return {p.item_id5(), p.item_num5()};
    case 6:
        return {p.item_id6(), p.item_num6()};
    case 7:
        return {p.item_id7(), p.item_num7()};
    case 8:
        return {p.item_id8(), p.item_num8()};
    default:
        platform::log::Error("PBItemPackage content index {} is not implemented (1 to 8)", index);
        return {};
    }
}

std::vector<ItemCount> PackageContents(const cfg::PBItemPackage& package) {
    std::vector<ItemCount> contents;
    for (int i = 1; i <= 8; ++i) {
        const ItemCount slot = PackageSlot(package, i);
        // Dropping empty slots closes the gaps, so a position in the result does not tell which
        // slot the item came from.
        if (slot.itemId > 0 && slot.count > 0) {
            contents.push_back(slot);
        }
    }
    return contents;
}

std::vector<const cfg::PBItemPackage*> ContinueOfferSet(const cfg::PBItemPackages& packages, bool battleLevel,
                                                        int attempts) {
    // Works in two passes: the first finds the highest reachable slide, the second collects the
    // rows that have it. With slides 0, 2 and 5 and 3 attempts, the rows of slide 2 are returned.
    const auto wanted = battleLevel ? cfg::PBItemPackage::Add3Steps : cfg::PBItemPackage::Add5Steps;
    int chosen = 0;
    bool found = false;
    for (const auto& p : packages.item_packages()) {
        // The found flag lets the first candidate set the slide even when its value is 0 or
        // negative, which a comparison with the starting 0 alone would pass over.
        if (p.type() == wanted && p.slide() <= attempts && (!found || p.slide() > chosen)) {
            chosen = p.slide();
            found = true;
        }
    }
    std::vector<const cfg::PBItemPackage*> set;
    for (const auto& p : packages.item_packages()) {
        if (p.type() == wanted && p.slide() == chosen) {
            set.push_back(&p);
        }
    }
    return set;
}

const cfg::PBItemPackage* ChooseContinueOffer(const cfg::PBItemPackages& packages, bool battleLevel, int attempts,
                                              int continuesBought) {
    const auto set = ContinueOfferSet(packages, battleLevel, attempts);
    if (set.empty()) {
        return nullptr;
    }
    // A negative count is taken as 0 before the cast, which would otherwise turn it into a huge
    // index and pick the last offer. In a set of three, 1 purchase picks the second entry and 5
    // pick the third. The empty check above keeps size minus 1 from wrapping.
    const size_t k = continuesBought < 0 ? 0 : static_cast<size_t>(continuesBought);
    return set[std::min(k, set.size() - 1)];
}

cfg::EAccessType EffectiveAccessKind(int32_t access) {
    if (access <= 0) {
        return cfg::EAccessType_Default;
    }
    // The upper limit also turns away valid enum values beyond NewGiftPack6, while IsValid catches
    // numbers below it that the enum does not define.
    if (access > cfg::EAccessType_NewGiftPack6 || !cfg::EAccessType_IsValid(access)) {
        return cfg::EAccessType_NoAccess;
    }
    return static_cast<cfg::EAccessType>(access);
}

const cfg::PBAccessData* GetAccessData(const cfg::PBAccess& access, const cfg::PBItem& item) {
    if (item.access() < 1) {
        return nullptr;
    }
    // Looks up the raw access value, not the result of EffectiveAccessKind, so a kind that acts as
    // NoAccess can still have a source row.
    const auto it = access.accessdata().find(item.access());
    return it == access.accessdata().end() ? nullptr : &it->second;
}

std::vector<const cfg::ItemGetWay*> GetWayRows(const cfg::PBItemGetWay& ways, const cfg::PBItem& item) {
    std::vector<const cfg::ItemGetWay*> rows;
    // An id listed twice yields its row twice, and ids without a row are skipped, so the result
    // can be shorter than the list and must not be matched to it by position.
    for (int32_t id : item.get_way()) {
        const auto it = ways.ways().find(id);
        if (it != ways.ways().end()) {
            rows.push_back(&it->second);
        }
    }
    return rows;
}

} // namespace orvel::schema::config
