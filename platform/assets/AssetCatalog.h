#pragma once
// The asset catalog: the game's data files by address ("Configs/PBItems", "UI/UI_Login") and by label
// ("Preload"), loaded asynchronously and reference-counted.
//
//   AssetCatalog catalog({.assetFolder = build / "assets", .cacheFolder = dataFolder / "content"});
//   catalog.Initialize();                                   // blocking: reads the catalogs
//   engine.AddFrameHook(FramePhase::AfterUpdate, [&] { catalog.Pump(); });
//
//   AssetListHandle tables = catalog.LoadAssetsAsync("Preload");
//   co_await tables;                                        // a later frame
//   for (const auto& asset : tables.Result()) Cache(asset->name, asset->bytes);
//   catalog.Release(tables);                                // bytes freed when nobody else holds them
//
// Addresses: only those listed in the catalog resolve. The address is never joined to a path: it is looked
// up, and the file comes from the catalog entry, whose path was checked to stay inside its folder when the
// catalog was read; at load, a file that is a link leading out of its folder is refused. An address that could not be a
// catalog address at all ("..", absolute, backslash) is refused with its own error line; both kinds fail the handle (on
// a later frame, as any completion).
//
// Content: the asset folder built into the application (its catalog.json and files), and, when a cache
// folder is given, content downloaded by RemoteContent:
//   <cache>/catalog.json       the downloaded catalog, written only once every file it needs is verified
//   <cache>/files/<sha256>     downloaded files, named by the hash of their bytes; checked against the
//                              catalog's size and hash at each load: a file that differs is refused (logged)
//                              and removed (unless readOnly), so that the next content update fetches it
//                              again
// The downloaded catalog takes precedence over the built-in one when every one of its files is on the
// device (downloaded, or identical to a built-in file); otherwise it is ignored and the built-in content is
// used. Loaded bytes stay in memory as loaded: switching catalogs affects later loads only.
//
// Loads complete in Pump, in a frame after the one in which they started (never inside the call), or at
// once with WaitForCompletion. File reads are blocking and happen there: asset files are small local files.
// Main thread only.

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/CatalogFile.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/assets/ResourceLocation.h"
#include "platform/core/ObjectRef.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::platform::assets {

class RemoteContent;

using AssetHandle = AsyncOperationHandle<std::shared_ptr<const Asset>>;
using AssetListHandle = AsyncOperationHandle<std::vector<std::shared_ptr<const Asset>>>;
using InstantiateHandle = AsyncOperationHandle<ObjectRef<GameObject>>;

struct AssetCatalogOptions {
    std::filesystem::path assetFolder; // holds catalog.json and the files it lists
    std::filesystem::path cacheFolder{}; // downloaded content; empty: none
    // Nothing in the cache folder is ever changed (a tool that only looks): a damaged file is refused, not removed.
    bool readOnly = false;
};

class AssetCatalog {
public:
    static constexpr std::string_view kCatalogFileName = "catalog.json";
    static constexpr std::string_view kCachedFilesFolder = "files";
    // The asset folder's sub-folder of package copies of remote files (not listed in its catalog): a remote
    // file with the same name and hash is read from there instead of downloaded (see ContentUpdate).
    static constexpr std::string_view kBundleFolder = "Bundles";

    explicit AssetCatalog(AssetCatalogOptions options);
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;
    // Pending operations never complete (their callbacks are dropped). Results already delivered stay
    // valid: they share ownership of their bytes.
    ~AssetCatalog();

    // --- set-up ---
    // Reads the built-in catalog, then the downloaded one. Blocking. False (logged) when the built-in catalog
    // is missing or unreadable: the catalog is then empty and every load fails.
    bool Initialize();
    bool IsInitialized() const { return m_initialized; }
    const AssetCatalogOptions& Options() const { return m_options; }
    // True when the downloaded catalog is the one in use.
    bool UsesDownloadedContent() const { return m_usesDownloaded; }

    // --- what it lists ---
    const CatalogFile& Catalog() const { return m_catalog; }
    const CatalogEntry* Find(std::string_view address) const { return m_catalog.Find(address); }
    // In catalog order (by address).
    std::vector<std::string> AddressesWithLabel(std::string_view label) const;

    // --- loading ---
    AssetHandle LoadAssetAsync(std::string_view address);
    // Every asset carrying the label, in catalog order; a label nobody carries gives an empty list. If one
    // of them cannot be read the whole load fails and holds nothing.
    AssetListHandle LoadAssetsAsync(std::string_view label);
    // Loads the prefab and hands it to the registered instantiator; the handle completes with the root
    // object it built under `parent` (null: a new root). Fails when no instantiator is registered, the
    // instantiator fails, or `parent` was destroyed meanwhile. The prefab's bytes are not kept.
    InstantiateHandle InstantiateAsync(std::string_view address, GameObject* parent = nullptr);
    void SetInstantiator(std::unique_ptr<PrefabInstantiator> instantiator);
    // Asked in the pump for each instantiation that is due, before it is built: false keeps it for a later
    // frame (its pictures are still being made ahead). WaitForCompletion builds at once all the same. None set:
    // every due instantiation is built.
    using InstantiateGate = std::function<bool(std::string_view address)>;
    void SetInstantiateGate(InstantiateGate gate) { m_instantiateGate = std::move(gate); }

    // Gives back what the operation holds: each loaded asset's reference count goes down by one and its
    // bytes are freed at zero (results handed out keep theirs alive until dropped). The handle's result is
    // emptied; a pending operation completes as failed. Releasing twice, or a handle of another catalog,
    // logs and returns false. An instantiated object is not destroyed.
    bool Release(const AsyncOperationHandleBase& handle);

    // --- memory ---
    // Whether the bytes of the address's current entry are in memory, and how many operations hold them.
    bool IsLoaded(std::string_view address) const { return ReferenceCount(address) > 0; }
    int ReferenceCount(std::string_view address) const;
    // Assets in memory, of any catalog version.
    size_t LoadedAssetCount() const { return m_slots.size(); }

    // --- location transform ---
    // Asked for every remote file the catalog is about to fetch (see ResourceLocation): returns where to read
    // it from. One transform at a time; adding one replaces the previous. The id removes it (a stale id does
    // nothing).
    using LocationTransform = std::function<std::string(const ResourceLocation& location)>;
    uint64_t SetLocationTransform(LocationTransform transform);
    void RemoveLocationTransform(uint64_t id);
    // The location's internal id passed through the transform (unchanged without one).
    std::string TransformLocation(const ResourceLocation& location) const;

    // --- frame ---
    // Completes the operations started before this frame. Once per frame, on the main thread.
    void Pump();
    size_t PendingCount() const;

private:
    friend class RemoteContent;

    struct Pending {
        enum class Kind : uint8_t { Asset, Label, Instantiate, Finish };
        Kind kind = Kind::Asset;
        std::shared_ptr<detail::OperationBase> op;
        std::string key;     // address or label
        std::string refusal; // failure decided at the call, reported on completion
        ObjectRef<GameObject> parent;
        bool hasParent = false;
        AsyncStatus finishStatus = AsyncStatus::None; // Kind::Finish
        int64_t startFrame = 0;
        bool processed = false;
    };
    struct Slot {
        int references = 0;
        std::shared_ptr<const Asset> asset;
    };

    int64_t CurrentFrame() const;
    void Enqueue(Pending::Kind kind, const std::shared_ptr<detail::OperationBase>& op, std::string key,
                 std::string refusal, GameObject* parent = nullptr);
    // The refusal text for an address that cannot be loaded (logged here), or empty.
    std::string CheckAddress(std::string_view address, std::string_view what) const;
    void Process(Pending& pending);
    bool HeldByGate(const Pending& pending) const;
    std::shared_ptr<const Asset> Acquire(const CatalogEntry& entry, detail::OperationBase& op, std::string& error);
    void ReleaseReferences(detail::OperationBase& op);

    // --- content locations ---
    std::filesystem::path CachedFilePath(std::string_view sha256) const;
    // Where the entry's bytes are, for a catalog about to be used; empty when they are not on the device.
    std::filesystem::path Locate(const CatalogEntry& entry, bool downloaded) const;
    bool IsOnDevice(const CatalogEntry& entry) const;
    void Activate(CatalogFile catalog, std::vector<std::filesystem::path> paths, bool downloaded);
    bool LoadDownloadedCatalog();

    // --- for RemoteContent ---
    // Stores `text` (the catalog's JSON) as the downloaded catalog and uses it from now on; then removes
    // downloaded files it does not list. False (logged, nothing changed) when a file is missing or the
    // catalog cannot be written.
    bool SwitchToDownloaded(CatalogFile catalog, std::string_view text);
    // Completes `op` in the next frame's Pump.
    void FinishLater(const std::shared_ptr<detail::OperationBase>& op, AsyncStatus status, std::string error);

    // A folder with its links resolved, and the folders under it that files were read from, each resolved
    // once (see StaysInside).
    struct ResolvedFolder {
        std::filesystem::path real;
        std::unordered_map<std::string, std::filesystem::path> folders;
    };

    AssetCatalogOptions m_options;
    ResolvedFolder m_realAssetFolder;
    ResolvedFolder m_realCacheFolder;
    bool m_initialized = false;
    bool m_usesDownloaded = false;
    CatalogFile m_builtIn;
    std::unordered_map<std::string, std::string> m_builtInFileByHash;
    CatalogFile m_catalog;                      // in use
    std::vector<std::filesystem::path> m_paths; // of m_catalog.assets, same order
    std::unique_ptr<PrefabInstantiator> m_instantiator;
    InstantiateGate m_instantiateGate;
    std::vector<const Pending*> m_held; // this pump's instantiations the gate holds
    LocationTransform m_locationTransform;
    uint64_t m_locationTransformId = 0;
    std::unordered_map<std::string, Slot> m_slots; // by address and hash
    std::vector<std::shared_ptr<Pending>> m_pending;
    std::vector<std::shared_ptr<Pending>> m_due; // kept to reuse its capacity
    int64_t m_pumpCount = 0;
};

} // namespace orvel::platform::assets
