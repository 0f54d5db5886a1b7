/*
 * Simulates a billing service whose answers are decided by its options. Settings are parsed into a
 * product list and connection faults; a purchase then goes from LaunchPurchase through a worker
 * task, which adds it to m_owned, saves it and tells the purchases listener, until Consume removes
 * it. m_mutex guards the connection state, the owned purchases, the sink and the listeners. It is
 * not recursive, so methods ending in Locked expect it held, and callbacks are called only after
 * it is released. Changes to m_owned are written to store.json, which the constructor reads back.
 */
#include "platform/services/StoreStandIn.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Sha256.h"
#include "platform/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <system_error>

namespace orvel::platform::services {
namespace {

using nlohmann::ordered_json;

constexpr std::string_view kStoreFile = "store.json";

// The whole trimmed text must be a number: " 12 " gives 12, while "12x", "" and a value too large
// for int give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text, " \t");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Takes a dot as the decimal separator whatever the locale, since from_chars ignores it; trailing
// characters and negative values give nullopt.
std::optional<double> ParsePrice(std::string_view text) {
    text = Trim(text, " \t");
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::string DefaultPriceText(double price) {
    return fmt::format("${:.2f}", price);
}

// These words are also the file format: Load accepts exactly these two, so a new state must be
// added in both places.
std::string_view StateName(StorePurchaseState state) {
    return state == StorePurchaseState::Pending ? "pending" : "purchased";
}

// Writes an outcome in the same spelling that ParseStoreOutcome reads, for the "launch" sink line.
std::string OutcomeText(const StoreProduct& product) {
    switch (product.outcome) {
    case StoreOutcome::Complete:
        return "complete";
    case StoreOutcome::Cancel:
        return "cancel";
    case StoreOutcome::Fail:
        return fmt::format("fail:{}", product.failCode);
    case StoreOutcome::Pending:
        return "pending";
    case StoreOutcome::Never:
        return "never";
    case StoreOutcome::AlreadyOwned:
        return "already_owned";
    case StoreOutcome::Twice:
        return "twice";
    }
    return "complete";
}

const std::string* Find(const std::map<std::string, std::string, std::less<>>& services, std::string_view key) {
    const auto it = services.find(key);
    return it == services.end() ? nullptr : &it->second;
}

// A bad outcome is logged and the product keeps the one it had.
StoreProduct ParseOutcomeSetting(std::string_view text, std::string_view key, StoreProduct product) {
    // The parser gets a copy of the product, so the one returned below is unchanged when the text
    // is refused.
    if (auto parsed = ParseStoreOutcome(text, product)) {
        return std::move(*parsed);
    }
    log::Warning("[services] {}: \"{}\" is not one of complete, cancel, fail:<code>, pending, never, "
                 "already_owned, twice; ignored",
                 key, text);
    return product;
}

} // namespace

// Works on its own copy and sets only the outcome, plus failCode for "fail:<code>". The match is
// case-sensitive, and spaces are trimmed only at the ends of the text and around the code:
// "fail:3" and "fail: 3" both give code 3.
std::optional<StoreProduct> ParseStoreOutcome(std::string_view text, StoreProduct product) {
    text = Trim(text, " \t");
    if (text == "complete") {
        product.outcome = StoreOutcome::Complete;
    } else if (text == "cancel") {
        product.outcome = StoreOutcome::Cancel;
    } else if (text == "pending") {
        product.outcome = StoreOutcome::Pending;
    } else if (text == "never") {
        product.outcome = StoreOutcome::Never;
    } else if (text == "already_owned") {
        product.outcome = StoreOutcome::AlreadyOwned;
    } else if (text == "twice") {
        product.outcome = StoreOutcome::Twice;
    } else if (text.starts_with("fail:")) {
        const auto code = ParseInt(text.substr(5));
        // "fail:0" is refused, because 0 is kOk and the listener would take the failure for a
        // success.
        if (!code || *code == store_code::kOk) {
            return std::nullopt;
        }
        product.outcome = StoreOutcome::Fail;
        product.failCode = *code;
    } else {
        return std::nullopt;
    }
    return product;
}

StoreOptions StoreOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                        std::optional<std::filesystem::path> folder,
                                        std::span<const std::pair<std::string, double>> catalogue) {
    StoreOptions options;
    options.folder = std::move(folder);
    // Carries only the store-wide outcome and fail code, which addProduct copies into each
    // product.
    StoreProduct base;
    if (const std::string* outcome = Find(services, "store_outcome")) {
        base = ParseOutcomeSetting(*outcome, "store_outcome", base);
    }
    const auto addProduct = [&](std::string_view id, double price) {
        StoreProduct product;
        product.id = std::string(id);
        product.price = price;
        const std::string key(id);
        if (const std::string* text = Find(services, "store_price_text." + key)) {
            product.priceText = *text;
        }
        if (const std::string* currency = Find(services, "store_currency." + key)) {
            product.currency = *currency;
        }
        // The store-wide outcome goes in first so that a product's own setting can override it.
        // With "store_outcome" = "fail:3", a misspelt "store_outcome.gems_1" leaves gems_1 at
        // fail:3, not at complete.
        product.outcome = base.outcome;
        product.failCode = base.failCode;
        if (const std::string* outcome = Find(services, "store_outcome." + key)) {
            product = ParseOutcomeSetting(*outcome, "store_outcome." + key, product);
        }
        // Only fills a gap: a non-empty "store_price_text.<id>" has already been taken and stays.
        if (product.priceText.empty()) {
            product.priceText = DefaultPriceText(product.price);
        }
        options.products.push_back(std::move(product));
    };
    // The setting replaces the catalogue as soon as it exists, so an empty "store_products" gives
    // a store with nothing to sell.
    if (const std::string* list = Find(services, "store_products")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::string_view entry = Trim(rest.substr(0, comma), " \t");
            // Moves on before the entry is checked, so each `continue` below still makes progress.
            // Without a comma left, rest becomes empty and the loop ends after this entry.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            // Empty entries, as in "a=1,,b=2" or after a trailing comma, are passed over without a
            // warning.
            if (entry.empty()) {
                continue;
            }
            const auto equals = entry.find('=');
            // Without '=' there is no price and the whole entry counts as the id, so the check
            // below skips it. As commas separate entries, "a=1,09" is read as "a=1" and a skipped
            // "09".
            const auto price = equals == std::string_view::npos ? std::nullopt : ParsePrice(entry.substr(equals + 1));
            const std::string_view id = Trim(entry.substr(0, equals), " \t");
            if (id.empty() || !price) {
                log::Warning("[services] store_products: \"{}\" is not id=price; skipped", entry);
                continue;
            }
            addProduct(id, *price);
        }
    } else {
        for (const auto& [id, price] : catalogue) {
            // Checks the products already added, so the first price of a repeated id wins.
            if (std::none_of(options.products.begin(), options.products.end(),
                             [&id = id](const StoreProduct& p) { return p.id == id; })) {
                addProduct(id, price);
            }
        }
    }
    // Gives nullopt for a missing or bad count, which lets the caller tell "not set" from 0.
    const auto count = [&](std::string_view key) -> std::optional<int> {
        const std::string* text = Find(services, key);
        if (!text) {
            return std::nullopt;
        }
        const auto value = ParseInt(*text);
        if (!value || *value < 0) {
            log::Warning("[services] {} must be a whole number of at least 0; ignored", key);
            return std::nullopt;
        }
        return value;
    };
    options.connectFailures = count("store_connect_failures").value_or(0);
    options.connectDisconnects = count("store_connect_disconnects").value_or(0);
    // Stays optional, unlike the two counts above: without a value the connection is never dropped
    // by counting calls.
    options.dropAfter = count("store_drop_after");
    if (const std::string* settles = Find(services, "store_pending_settles")) {
        options.settlePendingAtStart = Trim(*settles, " \t") == "restart";
    }
    return options;
}

// Options may also be filled in by hand, so empty price texts get their default here too. The
// failure counters are copied from the options because Connect counts them down.
StoreStandIn::StoreStandIn(StoreOptions options)
    : m_options(std::move(options)), m_connectFailuresLeft(m_options.connectFailures),
      m_connectDisconnectsLeft(m_options.connectDisconnects),
      m_sink("store", m_options.folder), m_worker(m_options.mode) {
    for (auto& product : m_options.products) {
        if (product.priceText.empty()) {
            product.priceText = DefaultPriceText(product.price);
        }
    }
    std::lock_guard lock(m_mutex);
    // Tokens are unique to this store (a data folder): two installations never share one.
    m_tokenSalt = Sha256Hex(fmt::format("{}", std::random_device{}())).substr(0, 16) + ":";
    // Must follow the drawing of the salt: a salt found in store.json replaces the random one,
    // while a new or unreadable store keeps the random one and writes it with its next save.
    Load();
}

StoreStandIn::~StoreStandIn() = default;

void StoreStandIn::SetPurchasesListener(PurchasesListener listener) {
    std::lock_guard lock(m_mutex);
    m_purchasesListener = std::move(listener);
}

void StoreStandIn::SetDisconnectListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_disconnectListener = std::move(listener);
}

// The configured disconnects are used up first, then the failures, then connects succeed. With 4
// disconnects and 2 failures, connects 1 to 4 never call `done`, 5 and 6 answer
// kServiceUnavailable, and the 7th answers kOk.
void StoreStandIn::Connect(std::function<void(int)> done) {
    m_worker.Post([this, done = std::move(done)] {
        int code = store_code::kOk;
        {
            std::lock_guard lock(m_mutex);
            if (m_connectDisconnectsLeft > 0) {
                // The service goes away before the set-up answers: only the disconnect listener hears it.
                --m_connectDisconnectsLeft;
                DropLocked();
                return;
            }
            if (m_connectFailuresLeft > 0) {
                --m_connectFailuresLeft;
                code = store_code::kServiceUnavailable;
            } else {
                m_connected = true;
                // Each successful connect starts the count anew, so the configured drop happens
                // again after every reconnect.
                m_callsBeforeDrop = m_options.dropAfter;
            }
            m_sink.Record("connect", "", ordered_json{{"code", code}});
        }
        if (done) {
            done(code);
        }
    });
}

// A wanted end: unlike DropLocked it neither runs the disconnect listener nor writes a sink line.
void StoreStandIn::EndConnection() {
    std::lock_guard lock(m_mutex);
    m_connected = false;
}

bool StoreStandIn::IsReady() const {
    std::lock_guard lock(m_mutex);
    return m_connected;
}

// Call it once per service call, because each call uses up one step of the drop count. With
// dropAfter = 3 the first two calls pass (3 to 2, 2 to 1) and the third sees 1 and drops. A value
// of 0 acts like 1: the first call drops.
bool StoreStandIn::UseConnection() {
    if (!m_connected) {
        return false;
    }
    if (m_callsBeforeDrop) {
        if (*m_callsBeforeDrop <= 1) {
            DropLocked();
            return false;
        }
        --*m_callsBeforeDrop;
    }
    return true;
}

// Needs m_mutex held. Clearing the count keeps an old one from lasting into the next connection;
// Connect sets it again.
void StoreStandIn::DropLocked() {
    m_connected = false;
    m_callsBeforeDrop.reset();
    m_sink.Record("disconnect", "", ordered_json::object());
    log::Info("[services] store: the connection dropped");
    // The listener is called from a task of its own, since the lock is held here and a listener
    // that calls the store, for instance to reconnect, would block on it. The task reads the
    // listener when it runs, so one set in the meantime is the one called.
    m_worker.Post([this] {
        std::function<void()> listener;
        {
            std::lock_guard lock(m_mutex);
            listener = m_disconnectListener;
        }
        if (listener) {
            listener();
        }
    });
}

void StoreStandIn::DropConnection() {
    std::lock_guard lock(m_mutex);
    // Does nothing when already disconnected, so the listener does not hear of the same loss
    // twice.
    if (m_connected) {
        DropLocked();
    }
}

// Returns a pointer into m_options.products, which stays valid because the list is not changed
// after the constructor. With a repeated id the first product is found.
const StoreProduct* StoreStandIn::FindProduct(std::string_view id) const {
    const auto it = std::find_if(m_options.products.begin(), m_options.products.end(),
                                 [&](const StoreProduct& p) { return p.id == id; });
    return it == m_options.products.end() ? nullptr : &*it;
}

void StoreStandIn::QueryProducts(std::vector<std::string> ids,
                                 std::function<void(int, std::vector<StoreProductDetails>)> done) {
    m_worker.Post([this, ids = std::move(ids), done = std::move(done)] {
        int code = store_code::kOk;
        std::vector<StoreProductDetails> details;
        {
            std::lock_guard lock(m_mutex);
            if (!UseConnection()) {
                code = store_code::kServiceDisconnected;
            } else {
                // The answer follows the order of `ids`, so a caller must match details by product
                // id and not by position: an unknown id shortens the list.
                for (const auto& id : ids) {
                    if (const StoreProduct* product = FindProduct(id)) {
                        details.push_back({product->id, product->price, product->priceText, product->currency});
                    }
                }
            }
        }
        if (done) {
            done(code, std::move(details));
        }
    });
}

// Checks the connection and the product at once on the calling thread, and returns kOk before the
// outcome is known. Only the purchase itself is left to the worker.
int StoreStandIn::LaunchPurchase(std::string_view productId) {
    std::lock_guard lock(m_mutex);
    if (!UseConnection()) {
        return store_code::kServiceDisconnected;
    }
    const StoreProduct* product = FindProduct(productId);
    if (!product) {
        m_sink.Record("launch", productId, ordered_json{{"code", store_code::kItemUnavailable}});
        return store_code::kItemUnavailable;
    }
    m_sink.Record("launch", productId, ordered_json{{"outcome", OutcomeText(*product)}});
    // The sheet counts as opened, and the launch is recorded, but with no task posted the listener
    // hears nothing.
    if (product->outcome == StoreOutcome::Never) {
        return store_code::kOk;
    }
    // Captures the id by value, as the caller's string_view may be gone when the task runs.
    m_worker.Post([this, id = product->id] {
        int code = store_code::kOk;
        std::vector<StorePurchase> bought;
        bool twice = false;
        {
            std::lock_guard lock(m_mutex);
            // Cannot be null: the id came from a found product and the list does not change.
            const StoreProduct* product = FindProduct(id);
            // Checked here and not at launch, so that earlier queued purchases count. Two quick
            // launches of the same product both return kOk; the first then buys it and the second
            // answers kItemAlreadyOwned. A pending purchase counts as owned too.
            const bool owned =
                std::any_of(m_owned.begin(), m_owned.end(), [&](const StorePurchase& p) { return p.productId == id; });
            switch (product->outcome) {
            case StoreOutcome::Complete:
            case StoreOutcome::Twice:
            case StoreOutcome::Pending:
                if (owned) {
                    code = store_code::kItemAlreadyOwned;
                } else {
                    // A pending purchase is also delivered with kOk, so the listener must look at
                    // its state before granting anything.
                    bought.push_back(NewPurchaseLocked(*product, product->outcome == StoreOutcome::Pending
                                                                     ? StorePurchaseState::Pending
                                                                     : StorePurchaseState::Purchased));
                }
                break;
            case StoreOutcome::Cancel:
                code = store_code::kUserCanceled;
                break;
            case StoreOutcome::Fail:
                code = product->failCode;
                break;
            case StoreOutcome::AlreadyOwned:
                code = store_code::kItemAlreadyOwned;
                break;
            case StoreOutcome::Never:
                return;
            }
            ordered_json params{{"code", code}};
            if (!bought.empty()) {
                params["order_id"] = bought.front().orderId;
                params["state"] = StateName(bought.front().state);
            }
            m_sink.Record("purchase", id, std::move(params));
            // False when the product was already owned, so that refusal is delivered once.
            twice = product->outcome == StoreOutcome::Twice && !bought.empty();
        }
        if (twice) {
            // Passes a copy, since the call below moves the list away. Both deliveries carry the
            // same order id and token, and m_owned holds the purchase once.
            Answer(code, bought);
        }
        Answer(code, std::move(bought));
    });
    return store_code::kOk;
}

// Needs m_mutex held. Takes the next order number and stores the purchase before returning it, so
// it is on file before the listener hears of it.
StorePurchase StoreStandIn::NewPurchaseLocked(const StoreProduct& product, StorePurchaseState state) {
    const long long n = m_nextOrder++;
    StorePurchase purchase;
    purchase.productId = product.id;
    // The number is padded to five digits: order 7 becomes "GPA.0000-0000-0000-00007".
    purchase.orderId = fmt::format("GPA.0000-0000-0000-{:05d}", n);
    // Order ids repeat between data folders, so the salt is what makes the token differ. The
    // result is "tok." and 40 hex digits.
    purchase.token = "tok." + Sha256Hex("orvel-store-token:" + m_tokenSalt + purchase.orderId).substr(0, 40);
    purchase.state = state;
    m_owned.push_back(purchase);
    SaveLocked();
    // Here the purchase is saved but not yet delivered. If the program ends at this point, the
    // next start finds it through QueryPurchases.
    KillPoint("store.purchased");
    log::Info("[services] store: {} bought, order {} ({})", product.id, purchase.orderId, StateName(state));
    return purchase;
}

// Must be called without the lock: it takes m_mutex to copy the listener, then calls the copy
// unlocked so that the listener may use the store, for instance to consume what it just got.
void StoreStandIn::Answer(int code, std::vector<StorePurchase> purchases) {
    PurchasesListener listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_purchasesListener;
    }
    if (listener) {
        listener(code, std::move(purchases));
    }
}

void StoreStandIn::QueryPurchases(std::function<void(int, std::vector<StorePurchase>)> done) {
    m_worker.Post([this, done = std::move(done)] {
        int code = store_code::kOk;
        std::vector<StorePurchase> owned;
        {
            std::lock_guard lock(m_mutex);
            if (!UseConnection()) {
                code = store_code::kServiceDisconnected;
            } else {
                // Hands out a copy, pending purchases included, so the caller can keep it while
                // the store changes.
                owned = m_owned;
            }
        }
        if (done) {
            done(code, std::move(owned));
        }
    });
}

void StoreStandIn::Consume(std::string token, std::function<void(int, std::string)> done) {
    // Mutable so that the token can be moved into the callback at the end; it is handed back on
    // failure as well.
    m_worker.Post([this, token = std::move(token), done = std::move(done)]() mutable {
        int code = store_code::kOk;
        {
            std::lock_guard lock(m_mutex);
            const auto it =
                std::find_if(m_owned.begin(), m_owned.end(), [&](const StorePurchase& p) { return p.token == token; });
            // Comes after the search, but only touches the connection state, so `it` stays valid.
            if (!UseConnection()) {
                code = store_code::kServiceDisconnected;
            } else if (it == m_owned.end()) {
                code = store_code::kItemNotOwned;
            } else if (it->state != StorePurchaseState::Purchased) {
                // Found but still pending: it stays owned and can be consumed once SettlePending
                // has paid it.
                code = store_code::kError;
            } else {
                // The record and the log line read the purchase through `it`, so they must come
                // before the erase.
                m_sink.Record("consume", it->productId, ordered_json{{"order_id", it->orderId}, {"code", code}});
                log::Info("[services] store: order {} consumed", it->orderId);
                m_owned.erase(it);
                SaveLocked();
                KillPoint("store.consumed");
            }
            // After a successful erase `it` is no longer valid; this test keeps the line below
            // from using it. A failure leaves m_owned unchanged, and an unknown token is recorded
            // with an empty product.
            if (code != store_code::kOk) {
                m_sink.Record("consume", it == m_owned.end() ? "" : it->productId, ordered_json{{"code", code}});
            }
        }
        if (done) {
            done(code, std::move(token));
        }
    });
}

// Works without a connection and does not call the purchases listener, so the app learns of the
// payment at its next QueryPurchases. An order that is already paid gives false.
bool StoreStandIn::SettlePending(std::string_view orderId) {
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_owned.begin(), m_owned.end(), [&](const StorePurchase& p) {
        return p.orderId == orderId && p.state == StorePurchaseState::Pending;
    });
    if (it == m_owned.end()) {
        return false;
    }
    it->state = StorePurchaseState::Purchased;
    m_sink.Record("settle", it->productId, ordered_json{{"order_id", it->orderId}});
    SaveLocked();
    return true;
}

std::vector<StorePurchase> StoreStandIn::Owned() const {
    std::lock_guard lock(m_mutex);
    return m_owned;
}

std::vector<nlohmann::ordered_json> StoreStandIn::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_sink.Lines();
}

// Called from the constructor with the lock held. Without a folder or a readable file the store
// starts empty, with order numbers from 1.
void StoreStandIn::Load() {
    if (!m_options.folder) {
        return;
    }
    const auto path = *m_options.folder / kStoreFile;
    const auto text = ReadWholeFile(path);
    if (!text) {
        return;
    }
    try {
        const auto root = ordered_json::parse(*text);
        // Collected in a local list, so an entry that throws halfway leaves the members untouched
        // and no partly read store is used.
        std::vector<StorePurchase> owned;
        for (const auto& entry : root.at("purchases")) {
            StorePurchase p;
            p.productId = entry.at("product_id").get<std::string>();
            p.orderId = entry.at("order_id").get<std::string>();
            p.token = entry.at("token").get<std::string>();
            const auto state = entry.at("state").get<std::string>();
            // An unknown state makes the whole file count as unreadable, so it is not taken for a
            // paid purchase.
            if (state != "purchased" && state != "pending") {
                throw std::runtime_error("unknown purchase state");
            }
            p.state = state == "pending" ? StorePurchaseState::Pending : StorePurchaseState::Purchased;
            owned.push_back(std::move(p));
        }
        // Read before m_owned is replaced, because a missing "next_order" throws. Values below 1
        // are raised to 1.
        m_nextOrder = std::max<long long>(1, root.at("next_order").get<long long>());
        m_owned = std::move(owned);
        // The salt is optional: a file without one still loads, and the random salt from the
        // constructor is used.
        if (const auto salt = root.find("token_salt"); salt != root.end() && salt->is_string()) {
            m_tokenSalt = salt->get<std::string>();
        }
    } catch (const std::exception& e) {
        // Kept aside, not overwritten: the owned purchases in it may still be wanted.
        const auto aside = KeepAside(path);
        log::Error("[services] store: {} cannot be read ({}); kept as {}, the store starts empty", path.string(),
                   e.what(), aside ? aside->string() : std::string("(could not move)"));
        return;
    }
    // Paid quietly while starting, with no "settle" line; the file is rewritten only if a purchase
    // changed.
    if (m_options.settlePendingAtStart) {
        bool changed = false;
        for (auto& p : m_owned) {
            if (p.state == StorePurchaseState::Pending) {
                p.state = StorePurchaseState::Purchased;
                changed = true;
            }
        }
        if (changed) {
            SaveLocked();
        }
    }
}

// Needs m_mutex held. Writes the complete state each time, so it must follow every change to
// m_owned. The order number is saved along with it, so a consumed purchase's id is not given out
// again after a restart.
void StoreStandIn::SaveLocked() {
    if (!m_options.folder) {
        return;
    }
    ordered_json root;
    root["next_order"] = m_nextOrder;
    root["token_salt"] = m_tokenSalt;
    root["purchases"] = ordered_json::array();
    for (const auto& p : m_owned) {
        root["purchases"].push_back(
            {{"product_id", p.productId}, {"order_id", p.orderId}, {"token", p.token}, {"state", StateName(p.state)}});
    }
    std::error_code ec;
    // The error code is there to avoid an exception and is not checked: if the folder is missing,
    // the write below fails and is logged.
    std::filesystem::create_directories(*m_options.folder, ec);
    // A failed save is only logged; the store goes on with the purchases in memory, and the next
    // save writes them all again.
    if (!WriteFileAtomic(*m_options.folder / kStoreFile, root.dump(2))) {
        log::Error("[services] store: the owned purchases could not be saved");
    }
}

} // namespace orvel::platform::services
