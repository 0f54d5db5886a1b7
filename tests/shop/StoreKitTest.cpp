/*
 * Checks the native store bridge at its edges: raw record arrays become vectors and their block is
 * freed, native answers are passed to a delegate, and transaction texts are split into parts.
 * Native memory is imitated by malloc blocks of plain records whose strings stay with the test.
 * The last test joins the pieces: a transaction text enters at the kit, waits in the main thread
 * queue and comes out at the client's listener as a purchase record.
 */
#include "shop/ios/StoreKit.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace orvel::shop {
namespace {

// A C string the way the native side hands it over (the block frees only itself, not its strings).
struct NativeTexts {
    std::vector<std::string> texts;
    // The pointer refers into a string held by the vector. Growth moves the strings and can leave
    // earlier pointers dangling, so reserve enough room before the first call.
    const char* Add(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }
};

// The bytes are copied as they are, so T must be trivially copyable. The block comes from malloc
// and belongs to whoever frees it: the reader, or the test if the reader leaves it alone.
template <class T> void* NativeBlock(const std::vector<T>& elements) {
    void* block = std::malloc(sizeof(T) * elements.size());
    std::memcpy(block, elements.data(), sizeof(T) * elements.size());
    return block;
}

TEST(StoreKit, ReadsANativeProductArrayInOrderAndFreesIt) {
    NativeTexts strings;
    // Seven strings are added below, so room for 8 means that the vector never grows and the
    // pointers stay good.
    strings.texts.reserve(8);
    const std::vector<NativeStoreProduct> natives = {
        {strings.Add("gems_1"), strings.Add("Handful"), strings.Add("0,99 €"), strings.Add("100 gems")},
        {strings.Add("gems_2"), nullptr, strings.Add("4,99 €"), strings.Add("")},
    };
    platform::log::Capture logs;
    // Run under the address sanitizer, a missing or double free shows here.
    const std::vector<StoreProduct> products = StoreKit::ObjCMarshalArray<StoreProduct>(NativeBlock(natives), 2, {});
    // The null text of the second product comes back as an empty string, just like its empty last
    // text, so callers need no null check but cannot tell the two apart.
    EXPECT_EQ(products,
              (std::vector<StoreProduct>{{"gems_1", "Handful", "0,99 €", "100 gems"}, {"gems_2", "", "4,99 €", ""}}));
    EXPECT_EQ(logs.Count("[Marshall Start]: "), 1u);
    EXPECT_EQ(logs.Count("Marshall To : "), 2u);
}

TEST(StoreKit, ReadsValueRecordsAndGivesTheFallbackWhenThereIsNothingToRead) {
    struct Pair {
        int32_t id;
        int32_t count;
        bool operator==(const Pair&) const = default;
    };
    // A record that does not occur in the values, so a returned fallback cannot be mistaken for
    // data that was read.
    const std::vector<Pair> fallback = {{-1, -1}};
    const std::vector<Pair> values = {{11, 50}, {12, 3}, {56, 9}};
    EXPECT_EQ(StoreKit::ObjCMarshalArray<Pair>(NativeBlock(values), 3, fallback), values);

    platform::log::Capture logs;
    // A null block gives the fallback even with a length of 3; the length alone must not lead to a
    // read.
    EXPECT_EQ(StoreKit::ObjCMarshalArray<Pair>(nullptr, 3, fallback), fallback);
    void* untouched = NativeBlock(values);
    EXPECT_EQ(StoreKit::ObjCMarshalArray<Pair>(untouched, 0, fallback), fallback);
    std::free(untouched); // a length of 0 frees nothing
    // Both fallback cases return before the line that marks the start of reading is logged.
    EXPECT_EQ(logs.Count("[Marshall Start]"), 0u);
}

struct RecordingDelegate final : IStoreDelegate {
    void OnStoreRequestSuccess(std::span<const StoreProduct> products) override {
        heard.push_back("products " + std::to_string(products.size()));
    }
    void OnStoreRequestFailed(std::string_view error) override {
        heard.push_back("request failed " + std::string(error));
    }
    void OnStoreTransactionSuccess(std::string_view message) override {
        heard.push_back("bought " + std::string(message));
    }
    void OnStoreTransactionFailed(std::string_view id) override { heard.push_back("failed " + std::string(id)); }
    void OnStoreTransactionRestore(std::string_view id) override { heard.push_back("restored " + std::string(id)); }
    std::vector<std::string> heard;
};

TEST(StoreKit, TheNativeAnswersReachTheDelegateOnlyWhileOneIsSet) {
    StoreKit kit;
    EXPECT_FALSE(kit.IsAvailable());
    kit.HandleTransactionSuccess("r...p...t"); // no delegate: nothing happens
    RecordingDelegate delegate;
    kit.SetDelegate(&delegate);
    kit.HandleRequestSuccess();
    kit.HandleRequestFailed("offline");
    kit.HandleTransactionSuccess("r...p...t");
    kit.HandleTransactionFailed("t2");
    kit.HandleTransactionRestore("t3");
    // "bought" is listed once: the answer that came before SetDelegate is dropped, not kept for
    // later. A request success without products still reaches the delegate, as "products 0".
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"products 0", "request failed offline", "bought r...p...t",
                                                        "failed t2", "restored t3"}));
}

TEST(StoreKit, ATransactionTextSplitsIntoReceiptProductAndTransaction) {
    const struct {
        std::string_view message;
        bool ok;
        StoreKit::Transaction parts;
    } cases[] = {
        {"MIIT.rec...gems_3...1000000123", true, {"MIIT.rec", "gems_3", "1000000123"}},
        {"rec...gems_3...", false, {}},
        {"rec...gems_3", false, {}},
        {"", false, {}},
    };
    // Three dots separate the parts, so the single dot in "MIIT.rec" stays inside the receipt. All
    // three parts are needed: "rec...gems_3..." has an empty transaction id and is refused like a
    // text with only two parts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        StoreKit::Transaction parts;
        EXPECT_EQ(StoreKit::SplitTransaction(c.message, parts), c.ok);
        if (c.ok) {
            EXPECT_EQ(parts.receipt, c.parts.receipt);
            EXPECT_EQ(parts.productId, c.parts.productId);
            EXPECT_EQ(parts.transactionId, c.parts.transactionId);
        }
    }
}

TEST(StoreKit, AsTheAppleBillingClientABoughtTransactionArrivesOnTheMainQueueWithoutItsReceiptInTheLog) {
    StoreKit kit;
    platform::MainThreadQueue queue;
    std::vector<StorePurchase> bought;
    StoreKitClient client(kit, queue, [&](int code, std::vector<StorePurchase> purchases) {
        EXPECT_EQ(code, 0);
        bought = std::move(purchases);
    });
    int setup = -100;
    client.StartConnection([&](int code) { setup = code; }, {});
    // Capturing starts before the transaction arrives, so lines logged while it is handled and
    // while the queue is drained are both searched for the receipt.
    platform::log::Capture logs;
    kit.HandleTransactionSuccess("secret-receipt...gems_3...t-1");
    EXPECT_TRUE(bought.empty()) << "only through the queue";
    queue.Drain();
    EXPECT_NE(setup, 0) << "this build's store is not available";
    ASSERT_EQ(bought.size(), 1u);
    // The parts change names on the way: the transaction id becomes orderId and the receipt
    // becomes token.
    EXPECT_EQ(bought.front(), (StorePurchase{.productId = "gems_3", .orderId = "t-1", .token = "secret-receipt"}));
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find("secret-receipt"), std::string::npos) << line.text;
    }
}

} // namespace
} // namespace orvel::shop
