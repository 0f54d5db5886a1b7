#pragma once
// The item catalogue and its neighbour tables: load-time re-sort, the id index, row predicates, icons,
// booster and continue offers, gift bundle contents, item sources and get-way tips.

#include "schema/config/TableText.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Item ids the program names itself.
namespace item_ids {
inline constexpr int32_t kBattlePassToken = 26;
inline constexpr int32_t kDiamonds = 11;
inline constexpr int32_t kStars = 12;
inline constexpr int32_t kLives = 13;
inline constexpr int32_t kInfinityCounter = 32;
inline constexpr int32_t kMakeUpMoney = 56;
inline constexpr int32_t kGoldLevelBackground = 60;
inline constexpr int32_t kInfinityLevelBackground = 61;
inline constexpr int32_t kHardLevelBackground = 62;
inline constexpr int32_t kSuperHardLevelBackground = 63;
inline constexpr int32_t kMainLevelBackground = 64;
inline constexpr int32_t kDoubleRewardBuff = 80;
inline constexpr int32_t kAccumulatePoints = 87;
inline constexpr int32_t kCheatCode = 900000;
} // namespace item_ids

// Make-up sub-type of a whole suit item.
inline constexpr int32_t kSuitSubType = 17;
// A first get way of this id puts the item ahead of others in wardrobe lists.
inline constexpr int32_t kPreferredGetWay = 4001001;

// --- loading ---

// The on-demand load rule of the catalogue: every row sorted by `order` ascending (equal orders keep their
// stored order), then keyed again by its own `id`. A second row with an id already present fails the load:
// returns false, leaves `items` as it was and, when asked, says which id. The content builder runs the same
// rule, so a table that enters through the start-up preload (which keeps the stored order) is the same.
bool NormalizeItems(cfg::PBItems& items, std::string* error = nullptr);

// Read-only view of a loaded catalogue with an id index. The table must outlive the view.
class ItemCatalog {
public:
    explicit ItemCatalog(const cfg::PBItems& items);
    explicit ItemCatalog(const cfg::PBItems&& items) = delete; // the view would outlive its table

    const cfg::PBItems& Table() const { return *m_items; }
    // The row of an id, or null (ids below 1 are never items).
    const cfg::PBItem* GetItem(int32_t id) const;

    // The base row of an item kind: the first row in table order with this type and sub-type whose
    // `validTime` is below 0, or null.
    const cfg::PBItem* FindBaseRow(cfg::EItemType type, int32_t subType) const;

private:
    const cfg::PBItems* m_items;
    std::unordered_map<int32_t, const cfg::PBItem*> m_byId;
};

// --- row predicates ---

// A whole make-up suit: type MakeUp with sub-type 17.
bool IsSuit(const cfg::PBItem& item);
bool IsGiftBundle(const cfg::PBItem& item);
bool IsConvertible(const cfg::PBItem& item);
bool HasAccess(const cfg::PBItem& item);
// `validTime` above 0: a time-limited pass of its kind; below 0: the base row of a kind with passes.
bool IsTimeLimitedPass(const cfg::PBItem& item);
bool IsKindBaseRow(const cfg::PBItem& item);
// Types whose count the save keeps in its item counts.
bool IsCountedType(cfg::EItemType type);
// (convert_id, num x convert_num) for a convertible row, else (id, num). An id without a row is unchanged.
ItemCount GetConvertItem(const ItemCatalog& catalog, int32_t id, int32_t num);
// The main-screen counter flag that a collected unit flies to: 1 << (collectMount - 1), 0 for none.
uint32_t CollectFlag(const cfg::PBItem& item);

// --- icons ---

enum class EIconSize { Default = 0, Size90 = 1, Size190 = 2 };

// "Item_90/" + icon_90 or "Item_190/" + icon_190 when that field is set for the size, else "Item/" + icon.
std::string ItemIconAddress(const cfg::PBItem& item, EIconSize size);
// The same by id; nothing for an id without a row.
std::optional<std::string> ItemIconAddress(const ItemCatalog& catalog, int32_t id, EIconSize size);

// --- gift bundles ---

// The contents of a bundle: its id and count lists paired in order, or nothing (logged) when they fail to
// parse.
std::optional<std::vector<ItemCount>> Redeem(const cfg::PBGiftBundle& bundle);

// --- booster offers ---

enum class ItemShopOfferKind { Diamond, Store, Video };

// Video when ad_reward_type > 0, else store when iap_id != 0, else diamonds.
ItemShopOfferKind OfferKind(const cfg::PBItemShop& offer);
// The item sold: item_id, or the booster item_catalog when item_id is below 1.
int32_t OfferItemId(const cfg::PBItemShop& offer);
// The payment source used when diamonds run short: the booster's own source (item_catalog + 4) for
// boosters 1 to 8, else none (0).
int32_t OfferPaymentSource(const cfg::PBItemShop& offer);
// The offers of one booster's purchase panel, in table order.
std::vector<const cfg::PBItemShop*> BoosterOffers(const cfg::PBItemShops& shops, int32_t boosterId);

// --- continue offers ---

// Content slot 1 to 8 of a continue offer; another index logs an error and gives (0, 0).
ItemCount PackageSlot(const cfg::PBItemPackage& package, int index);
// The non-empty slots (id and count above 0), in slot order.
std::vector<ItemCount> PackageContents(const cfg::PBItemPackage& package);

// The set the out-of-moves panel offers from: candidates of the level's kind (Add3Steps in make-up battle
// levels, Add5Steps otherwise), at the highest `slide` not above `attempts` (0 when none is), table order.
std::vector<const cfg::PBItemPackage*> ContinueOfferSet(const cfg::PBItemPackages& packages, bool battleLevel,
                                                        int attempts);
// Entry `continuesBought` of that set, or its last entry once past the end; null for an empty set.
const cfg::PBItemPackage* ChooseContinueOffer(const cfg::PBItemPackages& packages, bool battleLevel, int attempts,
                                              int continuesBought);

// --- item sources and get ways ---

// The source kind an access value acts as: kinds above 19 behave as NoAccess.
cfg::EAccessType EffectiveAccessKind(int32_t access);
// The source row of an item's kind, or null when `access` is below 1 or the kind has no row.
const cfg::PBAccessData* GetAccessData(const cfg::PBAccess& access, const cfg::PBItem& item);
// One get-way row per `get_way` entry that has a row, in list order (the unlock lines of a background).
std::vector<const cfg::ItemGetWay*> GetWayRows(const cfg::PBItemGetWay& ways, const cfg::PBItem& item);

} // namespace orvel::schema::config
