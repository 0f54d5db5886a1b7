/*
 * Turns the store product and offer tables into what a shop needs: which product an id names, what
 * it costs and grants, which offers to list and in what order. The functions read the config
 * messages they are handed, and only PayIndex keeps anything between calls. Rows are returned as
 * pointers into those messages, so the tables must outlive the results unchanged. The stage ladder
 * and the shop list find products through FindPay and drop a row that needs a product but has
 * none.
 */
#include "schema/config/ShopTables.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace orvel::schema::config {

namespace {

std::string PercentText(int64_t value, bool arabic) {
    return arabic ? fmt::format("{} %", value) : fmt::format("{}%", value);
}

std::vector<const cfg::PurchaseItem*> SortedByListName(std::vector<const cfg::PurchaseItem*> offers) {
    std::stable_sort(offers.begin(), offers.end(), [](const cfg::PurchaseItem* a, const cfg::PurchaseItem* b) {
        return a->listname() < b->listname();
    });
    return offers;
}

template <class Map> std::optional<int32_t> ConfigValue(const Map& cfgs, const char* key) {
    const auto it = cfgs.find(key);
    if (it == cfgs.end()) {
        return std::nullopt;
    }
    return ParseInt32(it->second.value());
}

template <class Map> std::string ConfigText(const Map& cfgs) {
    std::vector<std::string> parts;
    for (const auto& [key, row] : cfgs) {
        parts.push_back(fmt::format("{}={}", key, row.value()));
    }
    // A protobuf map iterates in no fixed order, so the parts are sorted to give the same text for
    // the same settings, such as "{gift_cd=8, gift_decade=x}".
    std::sort(parts.begin(), parts.end());
    return fmt::format("{{{}}}", fmt::join(parts, ", "));
}

} // namespace

const cfg::PBKxPay* FindPay(const cfg::PBKxPays& pays, int32_t payId) {
    for (const auto& pay : pays.pays()) {
        if (pay.id() == payId) {
            return &pay;
        }
    }
    return nullptr;
}

// Stores pointers to the rows of `pays`, not copies, so the index is valid only while that message
// lives unchanged.
PayIndex::PayIndex(const cfg::PBKxPays& pays) {
    for (const auto& pay : pays.pays()) {
        if (pay.product_id().empty()) {
            continue;
        }
        // emplace leaves an existing entry alone and reports it, which is how a repeat is noticed;
        // the row is then overwritten by hand and the flag stays set.
        auto [it, inserted] = m_byProductId.emplace(pay.product_id(), &pay);
        if (!inserted) {
            it->second = &pay;
            m_duplicates = true;
        }
    }
}

const cfg::PBKxPay* PayIndex::ByProductId(std::string_view productId) const {
    const auto it = m_byProductId.find(std::string(productId));
    return it == m_byProductId.end() ? nullptr : it->second;
}

std::vector<std::string> StoreProductIds(const cfg::PBKxPays& pays) {
    std::vector<std::string> ids;
    for (const auto& pay : pays.pays()) {
        if (!platform::Trim(pay.product_id()).empty()) {
            ids.push_back(pay.product_id());
        }
    }
    return ids;
}

std::vector<std::pair<std::string, double>> StoreCatalogue(const cfg::PBKxPays& pays) {
    std::vector<std::pair<std::string, double>> catalogue;
    for (const auto& pay : pays.pays()) {
        // Compares with what is already collected, so a repeated id keeps its first price.
        const bool listed = std::any_of(catalogue.begin(), catalogue.end(),
                                        [&pay](const auto& entry) { return entry.first == pay.product_id(); });
        if (!platform::Trim(pay.product_id()).empty() && !listed) {
            catalogue.emplace_back(pay.product_id(), static_cast<double>(pay.price()));
        }
    }
    return catalogue;
}

// The slots are separate numbered fields in the message, and this switch gives them an index. A
// new slot needs a case here and a higher bound in the loop of PayRewards.
ItemCount PaySlot(const cfg::PBKxPay& p, int index) {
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
    case 9:
        return {p.item_id9(), p.item_num9()};
    default:
        platform::log::Error("PBKxPay reward slot {} is not implemented (1 to 9)", index);
        return {};
    }
}

std::vector<ItemCount> PayRewards(const cfg::PBKxPay& pay) {
    std::vector<ItemCount> rewards;
    for (int i = 1; i <= 9; ++i) {
        const ItemCount slot = PaySlot(pay, i);
        // Either number at 0 or below marks the slot as unused; later slots are still read, so
        // gaps are allowed.
        if (slot.itemId >= 1 && slot.count >= 1) {
            rewards.push_back(slot);
        }
    }
    return rewards;
}

std::string GetPriceInfo(const cfg::PBKxPay& pay) {
    if (!pay.price_info().empty()) {
        return pay.price_info();
    }
    ORVEL_GCC12_STRING_COPY_BEGIN
    return "$" + FormatFloat(pay.price());
    ORVEL_WARNINGS_END
}

std::string GetDiscountText(const cfg::PBKxPay& pay, bool arabic) {
    // The product is computed in float, as the stored value is, before rounding.
    const float percent = pay.discount() * 100.0f;
    return PercentText(RoundHalfEven(percent), arabic);
}

bool IsEndlessGiftPay(int32_t payId) {
    return payId >= pay_ids::kEndlessGiftFirst && payId <= pay_ids::kEndlessGiftLast;
}
bool IsBattlePassPay(int32_t payId) {
    return payId >= pay_ids::kBattlePassFirst && payId <= pay_ids::kBattlePassLast;
}

std::vector<const cfg::PurchaseItem*> TokenOffers(const google::protobuf::RepeatedPtrField<cfg::PurchaseItem>& rows,
                                                  int32_t activityId) {
    std::vector<const cfg::PurchaseItem*> offers;
    for (const auto& row : rows) {
        if (row.activity_id() == activityId) {
            offers.push_back(&row);
        }
    }
    return SortedByListName(std::move(offers));
}

std::vector<const cfg::PurchaseItem*>
AllTokenOffers(const google::protobuf::RepeatedPtrField<cfg::PurchaseItem>& rows) {
    std::vector<const cfg::PurchaseItem*> offers;
    for (const auto& row : rows) {
        offers.push_back(&row);
    }
    return SortedByListName(std::move(offers));
}

// Empty text is the ordinary case of no discount and stays silent, while unreadable text is logged
// each time it is read; both come out as 0.
double TokenOfferDiscount(const cfg::PurchaseItem& offer) {
    if (offer.discount().empty()) {
        return 0;
    }
    const auto value = ParseDecimal(offer.discount());
    if (!value) {
        platform::log::Warning("PurchaseItem discount \"{}\" is not a number; shown as none", offer.discount());
        return 0;
    }
    return *value;
}

std::optional<std::string> TokenOfferDiscountText(const cfg::PurchaseItem& offer, bool arabic) {
    const double discount = TokenOfferDiscount(offer);
    if (std::abs(discount) < 1e-6) {
        return std::nullopt;
    }
    // The integer part of the percentage, from the text's value in double precision: a float product
    // rounds 0.57 * 100 up to 57 where the integer part of 56.99... is 56.
    return PercentText(static_cast<int64_t>(discount * 100.0), arabic);
}

int32_t TokenOfferCount(const cfg::PurchaseItem& offer, const cfg::PBKxPay* product) {
    return offer.giftpack() > 0 && product != nullptr ? product->item_num1() : offer.tokennum();
}

std::optional<StageGiftTimes> ParseStageGiftTimes(const cfg::PBStageGiftPackConfigs& configs) {
    const auto& cfgs = configs.cfgs();
    const auto num = ConfigValue(cfgs, "stageGiftNum");
    const auto openCd = ConfigValue(cfgs, "stageGiftOpenCd");
    const auto decade = ConfigValue(cfgs, "stageGiftDecade");
    const auto cd = ConfigValue(cfgs, "stageGiftCD");
    // The test is on the optionals, not the numbers, so a setting of 0 is accepted.
    if (!num || !openCd || !decade || !cd) {
        platform::log::Error("StageGiftPackCtr parse time error cfg is :{}", ConfigText(cfgs));
        return std::nullopt;
    }
    // All four values are int32, so the compiler would not notice a swap; the order must follow
    // the members of StageGiftTimes.
    return StageGiftTimes{*num, *openCd, *decade, *cd};
}

std::optional<WeekCircleTimes> ParseWeekCircleTimes(const cfg::PBWeekCircleConfigs& configs) {
    const auto& cfgs = configs.cfgs();
    const auto openPay = ConfigValue(cfgs, "open_cd_pay");
    const auto openFree = ConfigValue(cfgs, "open_cd_free");
    const auto decade = ConfigValue(cfgs, "gift_decade");
    const auto cd = ConfigValue(cfgs, "gift_cd");
    if (!openPay || !openFree || !decade || !cd) {
        platform::log::Error("WeekGiftPackCtr parse time error cfg is :{}", ConfigText(cfgs));
        return std::nullopt;
    }
    return WeekCircleTimes{*openPay, *openFree, *decade, *cd};
}

// Prices belong to the products, not the packs, so each pack is first paired with its product's
// price, the pairs are sorted, and the prices are dropped. Rows priced 4.99, 0.99 and 4.99 come
// out as second, first, third.
std::vector<const cfg::StageGiftPack*> StageLadder(const cfg::PBStageGiftPacks& packs, const cfg::PBKxPays& pays) {
    std::vector<std::pair<float, const cfg::StageGiftPack*>> priced;
    for (const auto& pack : packs.packs()) {
        if (const cfg::PBKxPay* pay = FindPay(pays, pack.pay_id())) {
            priced.emplace_back(pay->price(), &pack);
        }
    }
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const cfg::StageGiftPack*> ladder;
    for (const auto& [price, pack] : priced) {
        ladder.push_back(pack);
    }
    return ladder;
}

const cfg::StageGiftPack* NextStagePack(const cfg::PBStageGiftPacks& packs, const cfg::PBKxPays& pays,
                                        int32_t previousPackId, bool previousBought) {
    if (packs.packs().empty()) {
        return nullptr;
    }
    // The entry pack is the first row of the table, whatever its price, and needs no product, so
    // it is chosen before the ladder is built.
    if (previousPackId == 0 || previousBought) {
        return &packs.packs(0);
    }
    const auto ladder = StageLadder(packs, pays);
    if (ladder.empty()) {
        return nullptr;
    }
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i]->id() == previousPackId) {
            // The index is capped at the last rung: on a ladder of three, a previous pack at index
            // 2 gives min(3, 2) = 2, the same pack again.
            return ladder[std::min(i + 1, ladder.size() - 1)];
        }
    }
    // Not on the ladder: the second pack, or the only one of a one-pack ladder.
    return ladder[ladder.size() > 1 ? 1 : 0];
}

// The upper bound is excluded so that ranges that meet do not overlap: with 0 to 5 and 5 to 10, a
// value of 5 matches only the second. The size test comes first because Get must not read past the
// end.
bool InPayRange(const google::protobuf::RepeatedField<float>& range, float value) {
    return range.size() >= 2 && range.Get(0) <= value && value < range.Get(1);
}

const cfg::PBWeekCircleGift* ChooseWeekCirclePack(const cfg::PBWeekCircleGifts& gifts, float day7LastPay,
                                                  float maxPay) {
    for (const auto& gift : gifts.packs()) {
        if (InPayRange(gift.lastpay(), day7LastPay) && InPayRange(gift.maxpay(), maxPay)) {
            return &gift;
        }
    }
    return nullptr;
}

// Times are in seconds: the limit is 7 * 86,400 = 604,800, and a payment exactly that old still
// counts.
float EffectiveDay7LastPay(float day7LastPay, int64_t lastPayTime, int64_t now) {
    return now - lastPayTime > 7 * int64_t{86'400} ? 0.0f : day7LastPay;
}

// Filters and numbers the rows in one pass over the priority order. The order of the steps
// matters: a row must clear every filter before it takes a place or a return slot, so skipped rows
// use up neither.
std::vector<BankEntry> BuildBankShopList(const cfg::PBBankGiftPacks& table, const cfg::PBKxPays& pays,
                                         const BankShopState& state, bool collapsed) {
    std::vector<const cfg::BankGiftPack*> rows;
    for (const auto& row : table.gifts()) {
        rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const cfg::BankGiftPack* a, const cfg::BankGiftPack* b) {
        return a->priority() < b->priority();
    });

    std::vector<BankEntry> entries;
    int returnSlotsTaken = 0;
    int places = 0;
    bool openHalfRow = false; // the last place is a half-width row with room for one more entry
    for (const cfg::BankGiftPack* row : rows) {
        if (collapsed && !row->recommend()) {
            continue;
        }
        const int type = row->type();
        if (type == cfg::EBankGiftType_None || !cfg::EBankGiftType_IsValid(type)) {
            continue;
        }
        BankEntry entry{row, nullptr, -1};
        // Battle pass rows carry no product, so they must stay out of the purchase limit test
        // below, which reads `entry.product`.
        if (type == cfg::EBankGiftType_BP) {
            if (!state.battlePassRunningUnbought) {
                continue;
            }
        } else {
            if (type == cfg::EBankGiftType_SuitReturnGift) {
                // `returnPackPay` has two elements; this test keeps the index within them.
                if (returnSlotsTaken >= 2) {
                    continue;
                }
                entry.product = state.returnPackPay[returnSlotsTaken] > 0
                                    ? FindPay(pays, state.returnPackPay[returnSlotsTaken])
                                    : nullptr;
                if (entry.product == nullptr) {
                    continue;
                }
                if (state.allReturnSuitsHeld && state.halfWidth(row->type()) && state.suitReturnTemplateSmall) {
                    continue;
                }
            } else {
                entry.product = row->payid() > 0 ? FindPay(pays, row->payid()) : nullptr;
                if (entry.product == nullptr) {
                    continue;
                }
                if ((type == cfg::EBankGiftType_GuildGift1 || type == cfg::EBankGiftType_GuildGift2) &&
                    !(state.guildEventValid && state.inGuild)) {
                    continue;
                }
            }
            // Without a bank record the limit is not applied. With one, a product absent from the
            // counts has been bought 0 times. A limit of 0 or less means unlimited.
            if (row->limit() >= 1 && state.hasBankRecord) {
                const auto it = state.purchaseCounts.find(entry.product->product_id());
                const int32_t bought = it == state.purchaseCounts.end() ? 0 : it->second;
                if (bought >= row->limit()) {
                    continue;
                }
            }
        }
        const bool half = state.halfWidth(row->type());
        const bool newPlace = !(half && openHalfRow);
        // Only an entry that needs a sixth place ends the list, so a half-width one can still fill
        // an open fifth row. Full, half, half, full, full, full takes places 1, 2, 2, 3, 4, 5, and
        // the next new place stops the loop.
        if (collapsed && newPlace && places >= 5) {
            break;
        }
        if (newPlace) {
            ++places;
        }
        // Turns false after a full-width entry and after the second half, so at most two entries
        // share a row and they must be neighbours in the list.
        openHalfRow = half && newPlace;
        if (type == cfg::EBankGiftType_SuitReturnGift) {
            entry.returnSlot = returnSlotsTaken++;
        }
        entries.push_back(entry);
    }
    return entries;
}

BankEntryCount StandardEntryCount(const cfg::BankGiftPack& row, const cfg::PBKxPay& product, bool hasBankRecord,
                                  bool doubleFlagEmpty) {
    const bool tokenKind = row.type() == cfg::EBankGiftType_TokenGift || row.type() == cfg::EBankGiftType_PowerGift;
    if (tokenKind) {
        return {row.zone1num().empty() ? product.diamond() : row.zone1num(0), false};
    }
    // `doubled` is only a mark: `count` stays the plain number, so 60 diamonds give {60, true},
    // not 120. A product with 0 diamonds is never marked.
    const bool doubled = product.type() == cfg::EPayType_Mall && hasBankRecord && doubleFlagEmpty;
    return {product.diamond(), doubled && product.diamond() > 0};
}

} // namespace orvel::schema::config
