#pragma once
// Store products and the offer tables built on them: product lookups, price and discount texts, reward
// slots, token purchase offers, the stage gift pack ladder, the week-circle pack and the shop's entries.

#include "schema/config/TableText.h"

#include "PBBankGiftPacks.pb.h"
#include "PBKxPay.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Pay ids the program tests.
namespace pay_ids {
inline constexpr int32_t kSlotMachine = 777;
inline constexpr int32_t kOneDollarDouble = 701;
inline constexpr int32_t kEndlessGiftFirst = 14001;
inline constexpr int32_t kEndlessGiftLast = 14004;
inline constexpr int32_t kBattlePassFirst = 50001;
inline constexpr int32_t kBattlePassLast = 50004;
} // namespace pay_ids

// --- products ---

// The first row with this pay id, or null.
const cfg::PBKxPay* FindPay(const cfg::PBKxPays& pays, int32_t payId);

// The store's product id to row dictionary of the purchase mapping: rows with an empty product id are left
// out; of two rows with one product id the later wins.
class PayIndex {
public:
    explicit PayIndex(const cfg::PBKxPays& pays);
    const cfg::PBKxPay* ByProductId(std::string_view productId) const;
    // True when two rows share a product id (the missed-order check refuses such a table).
    bool HasDuplicateProductIds() const { return m_duplicates; }

private:
    std::unordered_map<std::string, const cfg::PBKxPay*> m_byProductId;
    bool m_duplicates = false;
};

// Product ids asked of the store: every non-empty product id (after trimming blanks), in table order.
std::vector<std::string> StoreProductIds(const cfg::PBKxPays& pays);
// What a store sells of the table: each product id of StoreProductIds once, at its first row's price.
std::vector<std::pair<std::string, double>> StoreCatalogue(const cfg::PBKxPays& pays);

// Reward slot 1 to 9; another index logs an error and gives (0, 0).
ItemCount PaySlot(const cfg::PBKxPay& pay, int index);
// The slots a purchase grants: id and count above 0, in slot order (diamonds are separate).
std::vector<ItemCount> PayRewards(const cfg::PBKxPay& pay);

// `price_info` when set, else "$" and the price ("$0.99").
std::string GetPriceInfo(const cfg::PBKxPay& pay);
// discount x 100 rounded half to even, "{0}%", or "{0} %" for Arabic: 0.125 -> "12%", 0.375 -> "38%".
std::string GetDiscountText(const cfg::PBKxPay& pay, bool arabic);

bool IsEndlessGiftPay(int32_t payId);
bool IsBattlePassPay(int32_t payId);

// --- token purchase offers ---

// The offers of one owner (battle pass season, limited room, or 0), ordered by `listName` (ties keep
// table order).
std::vector<const cfg::PurchaseItem*> TokenOffers(const google::protobuf::RepeatedPtrField<cfg::PurchaseItem>& rows,
                                                  int32_t activityId);
// Every offer, ordered by `listName` (the make-up money table lists all its rows).
std::vector<const cfg::PurchaseItem*> AllTokenOffers(const google::protobuf::RepeatedPtrField<cfg::PurchaseItem>& rows);
// The discount of an offer as a fraction: empty text or text that is no number reads as 0.
double TokenOfferDiscount(const cfg::PurchaseItem& offer);
// The badge text: fraction x 100 truncated, "{0}%" ("{0} %" for Arabic); nothing when the discount is
// approximately 0 (the badges hide).
std::optional<std::string> TokenOfferDiscountText(const cfg::PurchaseItem& offer, bool arabic);
// What one purchase of the offer brings: the product's slot 1 count when it names one, else `tokenNum`.
int32_t TokenOfferCount(const cfg::PurchaseItem& offer, const cfg::PBKxPay* product);

// --- stage gift pack ladder ---

struct StageGiftTimes {
    int32_t stageGiftNum = 0;    // offers before the ladder ends
    int32_t stageGiftOpenCd = 0; // hours
    int32_t stageGiftDecade = 0; // hours
    int32_t stageGiftCD = 0;     // hours
};
struct WeekCircleTimes {
    int32_t openCdPay = 0;  // hours
    int32_t openCdFree = 0; // hours (read, not used)
    int32_t giftDecade = 0; // hours
    int32_t giftCd = 0;     // hours
};
// The four settings of each table; a missing key or a value that is no int32 logs
// "StageGiftPackCtr parse time error cfg is :{0}" / "WeekGiftPackCtr parse time error cfg is :{0}" and
// leaves the offer unconfigured (nothing).
std::optional<StageGiftTimes> ParseStageGiftTimes(const cfg::PBStageGiftPackConfigs& configs);
std::optional<WeekCircleTimes> ParseWeekCircleTimes(const cfg::PBWeekCircleConfigs& configs);

// The ladder: packs whose pay id names a product, by the product's price, lowest first (equal prices keep
// table order).
std::vector<const cfg::StageGiftPack*> StageLadder(const cfg::PBStageGiftPacks& packs, const cfg::PBKxPays& pays);

// The pack of the next offer. No previous pack (id 0) or a bought previous offer: the entry pack (the
// first row). Otherwise the pack after the previous one on the ladder, the dearest again after the
// dearest, and the second pack when the previous one is not on the ladder; a ladder of one pack offers that
// pack. Null when the table is empty, or the ladder is and a next pack is needed.
const cfg::StageGiftPack* NextStagePack(const cfg::PBStageGiftPacks& packs, const cfg::PBKxPays& pays,
                                        int32_t previousPackId, bool previousBought);

// --- week-circle pack ---

// True when lower <= value < upper for the range's two first elements; a range of fewer elements never
// matches.
bool InPayRange(const google::protobuf::RepeatedField<float>& range, float value);
// The first pack whose lastPay range holds `day7LastPay` and whose maxPay range holds `maxPay`, or null.
const cfg::PBWeekCircleGift* ChooseWeekCirclePack(const cfg::PBWeekCircleGifts& gifts, float day7LastPay, float maxPay);
// The recent payment the choice reads: 0 once the last payment is more than 7 days old.
float EffectiveDay7LastPay(float day7LastPay, int64_t lastPayTime, int64_t now);

// --- shop entries ---

enum class BankEntryTemplate { Standard, BattlePass, SuitReturn };

struct BankShopState {
    bool battlePassRunningUnbought = false;
    bool guildEventValid = false; // the guild-versus-guild event runs
    bool inGuild = false;
    bool hasBankRecord = false;
    std::unordered_map<std::string, int32_t> purchaseCounts; // per product id, since last cleared
    bool doubleFlagEmpty = false;                            // the record's doubled-product map is empty
    // Return-pack products of slots 0 and 1 (0 = none).
    int32_t returnPackPay[2] = {0, 0};
    bool allReturnSuitsHeld = false;
    // Kinds whose template is half width (two share a row).
    std::function<bool(cfg::EBankGiftType)> halfWidth = [](cfg::EBankGiftType) { return false; };
    // Whether the half-width template of the return-pack rows is the small one.
    bool suitReturnTemplateSmall = false;
};

struct BankEntry {
    const cfg::BankGiftPack* row = nullptr;
    const cfg::PBKxPay* product = nullptr; // null for BP
    int returnSlot = -1;                   // 0 or 1 for SuitReturnGift
};

// The shop list: rows by priority (stable), recommended only when collapsed; rows without a valid product
// or template skipped; the collapsed list stops at five places (a full-width entry or a row of up to two
// half-width entries each take one).
std::vector<BankEntry> BuildBankShopList(const cfg::PBBankGiftPacks& table, const cfg::PBKxPays& pays,
                                         const BankShopState& state, bool collapsed);

// The large count label of a standard entry: the product's diamonds, the first zone1Num value for
// TokenGift and PowerGift (when present); `doubled` when a Mall product still gets the recharge double.
struct BankEntryCount {
    int32_t count = 0;
    bool doubled = false;
};
BankEntryCount StandardEntryCount(const cfg::BankGiftPack& row, const cfg::PBKxPay& product, bool hasBankRecord,
                                  bool doubleFlagEmpty);

} // namespace orvel::schema::config
