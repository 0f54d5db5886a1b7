#pragma once
// The game's side of the iOS store: product requests, purchases and restores go to a native store plug-in,
// whose answers come back through the Handle* entries and are passed to one delegate (the Apple wrapper).
// The native calls are empty in this build and IsAvailable answers false, so the bridge stays idle; it
// fixes what an iOS build fills in:
// - a transaction's success is one text, "<receipt>...<product id>...<transaction id>";
// - a product request's answer is a native array of products, each four C-string pointers (ID, Title,
//   Price, Description), read with ObjCMarshalArray, which then frees the block with std::free.
//
//   StoreKit kit;
//   kit.SetDelegate(&apple);                       // answers go nowhere while no delegate is set
//   kit.HandleTransactionSuccess("r...gems_3...t1");
//   auto products = StoreKit::ObjCMarshalArray<StoreProduct>(block, 2, {});
//
// StoreKitClient shapes it as the billing client the Apple wrapper drives. Receipts reach no log line.

#include "platform/core/LifetimeToken.h"
#include "sdk/billing/IBillingClient.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvel::platform {
class MainThreadQueue;
}

namespace orvel::shop {

struct StoreProduct {
    std::string ID;
    std::string Title;
    std::string Price; // the store's localized price text
    std::string Description;

    StoreProduct() = default;
    StoreProduct(std::string id, std::string title, std::string price, std::string description)
        : ID(std::move(id)), Title(std::move(title)), Price(std::move(price)), Description(std::move(description)) {}
    bool operator==(const StoreProduct&) const = default;
};

// How a StoreProduct lies in native memory.
struct NativeStoreProduct {
    const char* ID;
    const char* Title;
    const char* Price;
    const char* Description;
};

class IStoreDelegate {
public:
    virtual ~IStoreDelegate() = default;
    virtual void OnStoreRequestSuccess(std::span<const StoreProduct> products) = 0;
    virtual void OnStoreRequestFailed(std::string_view error) = 0;
    // "<receipt>...<product id>...<transaction id>".
    virtual void OnStoreTransactionSuccess(std::string_view message) = 0;
    virtual void OnStoreTransactionFailed(std::string_view identifier) = 0;
    virtual void OnStoreTransactionRestore(std::string_view identifier) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;
    virtual IStoreDelegate* Delegate() const = 0;
    virtual void SetDelegate(IStoreDelegate* storeDelegate) = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Request(std::span<const std::string> productIds) = 0;
    virtual void Purchase(std::string_view productId) = 0;
    virtual void Restore() = 0;
};

class StoreKit : public IStore {
public:
    IStoreDelegate* Delegate() const override { return m_delegate; }
    void SetDelegate(IStoreDelegate* storeDelegate) override { m_delegate = storeDelegate; }

    // --- calls into the native plug-in (empty in this build)
    bool IsAvailable() const override { return false; }
    void Request(std::span<const std::string> productIds) override;
    void Purchase(std::string_view productId) override;
    void Restore() override;

    // --- the native plug-in's answers
    // Reads the product array the plug-in left (none in this build: an empty sequence).
    void HandleRequestSuccess();
    void HandleRequestFailed(std::string_view error);
    void HandleTransactionSuccess(std::string_view message);
    void HandleTransactionFailed(std::string_view identifier);
    void HandleTransactionRestore(std::string_view identifier);

    // Reads `length` elements of T from the native block at `source` and frees the block; with nothing to
    // read (length 0 or no block) returns `fallback` and frees nothing. A read that fails is logged and ends
    // the reading; the elements after it keep their default values.
    template <class T> static std::vector<T> ObjCMarshalArray(void* source, int length, std::vector<T> fallback);

    // The three fields of a transaction's success text; false when it does not have them.
    struct Transaction {
        std::string receipt;
        std::string productId;
        std::string transactionId;
    };
    static bool SplitTransaction(std::string_view message, Transaction& out);

private:
    template <class T> static T ReadNative(const std::byte* at);
    static void LogMarshalled(const StoreProduct& product);
    template <class T> static void LogMarshalled(const T& value) {
        if constexpr (fmt::is_formattable<T>::value) {
            LogMarshalledText(fmt::format("{}", value));
        } else {
            LogMarshalledText(fmt::format("{} bytes", sizeof(T)));
        }
    }
    static void LogMarshalledText(const std::string& text);
    static void LogMarshalStart(uint64_t address);
    static void LogMarshalError(const std::exception& error);

    IStoreDelegate* m_delegate = nullptr;
};

template <> StoreProduct StoreKit::ReadNative<StoreProduct>(const std::byte* at);

template <class T> T StoreKit::ReadNative(const std::byte* at) {
    static_assert(std::is_trivially_copyable_v<T>, "a value record is copied as it lies");
    T value{};
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <class T> std::vector<T> StoreKit::ObjCMarshalArray(void* source, int length, std::vector<T> fallback) {
    if (length <= 0 || source == nullptr) {
        return fallback;
    }
    constexpr size_t kNativeSize = std::is_same_v<T, StoreProduct> ? sizeof(NativeStoreProduct) : sizeof(T);
    std::vector<T> values(static_cast<size_t>(length));
    LogMarshalStart(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(source)));
    const auto* bytes = static_cast<const std::byte*>(source);
    for (int i = 0; i < length; ++i) {
        try {
            values[static_cast<size_t>(i)] = ReadNative<T>(bytes + static_cast<size_t>(i) * kNativeSize);
            LogMarshalled(values[static_cast<size_t>(i)]);
        } catch (const std::exception& e) {
            LogMarshalError(e);
            break;
        }
    }
    std::free(source);
    return values;
}

// StoreKit as the billing client the Apple wrapper drives. Answers reach the wrapper through `queue`.
class StoreKitClient final : public sdk::billing::IBillingClient, private IStoreDelegate {
public:
    StoreKitClient(IStore& store, platform::MainThreadQueue& queue, PurchasesUpdated onPurchasesUpdated);
    ~StoreKitClient() override;

    void StartConnection(std::function<void(int code)> onSetup, std::function<void()> onDisconnected) override;
    void EndConnection() override {}
    bool IsReady() const override { return m_store.IsAvailable(); }
    void QueryProductDetails(std::vector<std::string> productIds,
                             std::function<void(int, std::vector<sdk::billing::StoreProductDetails>)> done) override;
    int LaunchBillingFlow(const std::string& productId) override;
    // The App Store keeps no owned list to read: a restore is asked, and nothing is answered now.
    void QueryPurchases(std::function<void(int, std::vector<sdk::billing::StorePurchase>)> done) override;
    // Finishing a transaction needs no call of ours.
    void Consume(std::string token, std::function<void(int, std::string)> done) override;

private:
    void OnStoreRequestSuccess(std::span<const StoreProduct> products) override;
    void OnStoreRequestFailed(std::string_view error) override;
    void OnStoreTransactionSuccess(std::string_view message) override;
    void OnStoreTransactionFailed(std::string_view identifier) override;
    void OnStoreTransactionRestore(std::string_view identifier) override;
    void Post(std::function<void()> action);

    IStore& m_store;
    platform::MainThreadQueue& m_queue;
    PurchasesUpdated m_updated;
    std::function<void(int, std::vector<sdk::billing::StoreProductDetails>)> m_details;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::shop
