/*
 * Resolves asset addresses and labels through the catalog in use and delivers reference-counted
 * bytes on a later frame. Initialize comes first: it reads the built-in catalog, then puts a
 * complete downloaded one in its place, so m_catalog and m_paths describe one content set. A load
 * call queues a Pending; Pump moves the due ones from m_pending to m_due, and Process settles
 * each, reading files through Acquire. Loaded bytes sit in m_slots, and each operation lists the
 * slot keys it holds, which Release gives back. Without Pump, a queued operation waits until its
 * completeNow is called.
 */
#include "platform/assets/AssetCatalog.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Sha256.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <unordered_set>

namespace orvel::platform::assets {
namespace {

namespace fs = std::filesystem;

// The hash is part of the key so that one address can have two slots at once: after a catalog
// switch changes its bytes, older handles keep the old slot while new loads fill another.
std::string SlotKey(const CatalogEntry& entry) {
    return entry.sha256 + ':' + entry.address;
}

// For "Configs/PBItems" the last slash is at 7, so the name is what follows from 8, "PBItems"; an
// address without a slash is its own name.
std::string NameOf(std::string_view address) {
    const size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

// False when `path` exists but, with every link resolved, lies outside `folder` (also resolved, once: the
// catalog keeps `resolved` for each of its folders, as it asks for every file it reads). A file that is not a
// link is where its folder's real path says; each folder is resolved once. A path that does not exist passes:
// its read fails on its own.
template <class ResolvedFolder>
bool StaysInside(const fs::path& path, const fs::path& folder, ResolvedFolder& resolved) {
    std::error_code ec;
    // The status is that of the link itself, not of its target. A dangling link therefore counts
    // as existing and goes on to be refused below, where a plain missing file passes.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status) || ec) {
        return true;
    }
    // `folder` is read on the first successful call alone, so a given `resolved` must be used with
    // the same folder each time. When the folder cannot be resolved, `real` stays empty and the
    // next call tries again.
    if (resolved.real.empty()) {
        fs::path root = fs::canonical(folder, ec);
        if (ec) {
            return false;
        }
        resolved.real = std::move(root);
    }
    const auto realOf = [&ec](const fs::path& link) {
        fs::path real = fs::canonical(link, ec);
        return ec ? fs::path() : real; // empty for a dangling or looping link
    };
    fs::path real;
    // A link is resolved in full each time. For other files the real path of the parent is enough,
    // as it already accounts for linked folders higher up.
    if (fs::is_symlink(status)) {
        real = realOf(path);
    } else {
        const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
        auto known = resolved.folders.find(parent.native());
        if (known == resolved.folders.end()) {
            // A parent that cannot be resolved is remembered as an empty path, which leaves `real`
            // empty and refuses the files in it.
            known = resolved.folders.emplace(parent.native(), realOf(parent)).first;
        }
        if (!known->second.empty()) {
            real = known->second / path.filename();
        }
    }
    // Compared part by part, not as text: with the root /data/assets, /data/assets/UI/a passes,
    // while /data/assets2/a stops at "assets2" before the root is used up and is refused.
    return !real.empty() &&
           std::mismatch(resolved.real.begin(), resolved.real.end(), real.begin(), real.end()).first ==
               resolved.real.end();
}

// Whether a downloaded file's bytes have the entry's size and hash; a file that has not is removed unless
// `keep`.
bool MatchesCatalog(const CatalogEntry& entry, std::string_view bytes, const fs::path& path, bool keep,
                    std::string& error) {
    // The size is compared first, so a truncated file is refused without hashing it.
    std::string why;
    if (bytes.size() != entry.size) {
        why = fmt::format("{} bytes where the catalog says {}", bytes.size(), entry.size);
    } else if (platform::Sha256Hex(bytes) != entry.sha256) {
        why = "its SHA-256 is not the catalog's";
    } else {
        return true;
    }
    error = fmt::format("refused the downloaded file of \"{}\": {}", entry.address, why);
    // Removed, so that the next content update sees the file missing and fetches it again.
    std::error_code ec;
    if (!keep) {
        fs::remove(path, ec);
    }
    log::Error("[Assets] {} ({}, {})", error, path.string(), keep ? "kept" : ec ? "could not be removed" : "removed");
    return false;
}

} // namespace

AssetCatalog::AssetCatalog(AssetCatalogOptions options) : m_options(std::move(options)) {}

// Handles share ownership of their operations and can outlive the catalog, so the operations still
// waiting are abandoned here rather than left pointing at a queue that is gone.
AssetCatalog::~AssetCatalog() {
    for (const auto& pending : m_pending) {
        pending->op->Abandon();
    }
    for (const auto& pending : m_due) {
        pending->op->Abandon();
    }
}

// --- set-up ---

bool AssetCatalog::Initialize() {
    // Everything about the content is reset first, so a repeated call that fails leaves an empty
    // catalog and not the earlier one. Slots and queued operations are not touched: bytes already
    // loaded stay with their handles.
    m_initialized = false;
    m_usesDownloaded = false;
    m_builtIn = {};
    m_builtInFileByHash.clear();
    Activate({}, {}, false);

    const fs::path file = m_options.assetFolder / kCatalogFileName;
    if (!StaysInside(file, m_options.assetFolder, m_realAssetFolder)) {
        log::Error("[Assets] refused the catalog {}: it leads out of the asset folder; no asset can be loaded",
                   file.string());
        return false;
    }
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        log::Error("[Assets] no catalog at {}: no asset can be loaded", file.string());
        return false;
    }
    CatalogParseResult parsed = ParseCatalog(*text, file.string());
    // Errors in single entries are logged and the rest of the built-in catalog is still used, as
    // there is nothing to fall back on. The downloaded catalog is held to a stricter rule.
    for (const std::string& error : parsed.errors) {
        log::Error("[Assets] {}", error);
    }
    if (!parsed.catalog) {
        log::Error("[Assets] the catalog {} is unreadable: no asset can be loaded", file.string());
        return false;
    }
    m_builtIn = std::move(*parsed.catalog);
    for (const CatalogEntry& entry : m_builtIn.assets) {
        // When two entries share a hash, emplace keeps the first file; either would do, since the
        // same hash means the same bytes.
        m_builtInFileByHash.emplace(entry.sha256, entry.file);
    }
    m_initialized = true;
    // Needs m_builtInFileByHash filled, because a downloaded catalog may list files that exist
    // only among the built-in ones.
    if (!LoadDownloadedCatalog()) {
        std::vector<fs::path> paths;
        paths.reserve(m_builtIn.assets.size());
        for (const CatalogEntry& entry : m_builtIn.assets) {
            // The path is joined without looking at the disk, so a missing built-in file shows up
            // when its asset is loaded, not here.
            paths.push_back(Locate(entry, false));
        }
        Activate(m_builtIn, std::move(paths), false);
    }
    log::Info("[Assets] catalog ready: {} assets ({})", m_catalog.assets.size(),
              m_usesDownloaded ? "downloaded content" : "built-in content");
    return true;
}

// Returns false without changing the active content, since Activate is the last step. No cache
// folder or no stored catalog is the ordinary state before a first download and is not logged.
bool AssetCatalog::LoadDownloadedCatalog() {
    if (m_options.cacheFolder.empty()) {
        return false;
    }
    const fs::path file = m_options.cacheFolder / kCatalogFileName;
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        return false;
    }
    // It was checked entry by entry before it was stored, so any problem now means it was damaged.
    CatalogParseResult parsed = ParseCatalog(*text, file.string());
    if (!parsed.catalog || !parsed.errors.empty()) {
        for (const std::string& error : parsed.errors) {
            log::Error("[Assets] {}", error);
        }
        log::Error("[Assets] the downloaded catalog {} is damaged; using the built-in content", file.string());
        return false;
    }
    std::vector<fs::path> paths;
    paths.reserve(parsed.catalog->assets.size());
    for (const CatalogEntry& entry : parsed.catalog->assets) {
        paths.push_back(Locate(entry, true));
        // One missing file rejects the whole catalog, so built-in and downloaded versions are not
        // mixed. This checks presence alone; size and hash are checked in Acquire when the file is
        // read.
        if (paths.back().empty()) {
            log::Warning("[Assets] the downloaded catalog lists \"{}\", whose file is not on the device; using the "
                         "built-in content",
                         entry.address);
            return false;
        }
    }
    Activate(std::move(*parsed.catalog), std::move(paths), true);
    return true;
}

// The catalog and its paths are replaced together because Acquire finds a path by the entry's
// position. Entry pointers obtained from the previous catalog must not be used after this.
void AssetCatalog::Activate(CatalogFile catalog, std::vector<fs::path> paths, bool downloaded) {
    m_catalog = std::move(catalog);
    m_paths = std::move(paths);
    m_usesDownloaded = downloaded;
}

fs::path AssetCatalog::CachedFilePath(std::string_view sha256) const {
    return m_options.cacheFolder / kCachedFilesFolder / std::string(sha256);
}

// Looks for the downloaded copy first, then for a built-in file with the same hash, which lets a
// download skip content that was shipped unchanged. A file system error while looking counts as
// not being there.
fs::path AssetCatalog::Locate(const CatalogEntry& entry, bool downloaded) const {
    if (!downloaded) {
        return m_options.assetFolder / entry.file;
    }
    std::error_code ec;
    if (!m_options.cacheFolder.empty()) {
        fs::path cached = CachedFilePath(entry.sha256);
        if (fs::is_regular_file(cached, ec)) {
            return cached;
        }
    }
    if (auto it = m_builtInFileByHash.find(entry.sha256); it != m_builtInFileByHash.end()) {
        return m_options.assetFolder / it->second;
    }
    return {};
}

bool AssetCatalog::IsOnDevice(const CatalogEntry& entry) const {
    return !Locate(entry, true).empty();
}

// The order protects the stored content: locate every file, store the catalog, switch in memory,
// then delete. A failure in the first two steps returns with the active content unchanged. `text`
// must be the JSON of `catalog`, as the next start reads the text.
bool AssetCatalog::SwitchToDownloaded(CatalogFile catalog, std::string_view text) {
    std::vector<fs::path> paths;
    paths.reserve(catalog.assets.size());
    for (const CatalogEntry& entry : catalog.assets) {
        paths.push_back(Locate(entry, true));
        if (paths.back().empty()) {
            log::Error("[Assets] cannot use the new catalog: the file of \"{}\" is not on the device", entry.address);
            return false;
        }
    }
    const fs::path file = m_options.cacheFolder / kCatalogFileName;
    // Stored before the old files are deleted. In the reverse order, a program ending in between
    // would leave the old catalog on disk with files missing, and the next start would drop back
    // to the built-in content.
    if (!WriteFileAtomic(file, text)) {
        log::Error("[Assets] cannot store the new catalog at {}; keeping the content in use", file.string());
        return false;
    }
    // Collected before Activate, which moves `catalog` away.
    std::unordered_set<std::string> kept;
    for (const CatalogEntry& entry : catalog.assets) {
        kept.insert(entry.sha256);
    }
    Activate(std::move(catalog), std::move(paths), true);
    log::Info("[Assets] now using the downloaded catalog: {} assets", m_catalog.assets.size());

    // Downloaded files the new catalog does not need. Bytes already loaded stay in memory.
    std::error_code ec;
    // Clean-up is best effort: a missing folder or an iteration error ends the loop, and a file
    // that cannot be removed has its own error code so that the loop goes on. What is left over is
    // tried again at the next switch.
    for (fs::directory_iterator it(m_options.cacheFolder / kCachedFilesFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!kept.count(it->path().filename().string())) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
    return true;
}

// --- what it lists ---

std::vector<std::string> AssetCatalog::AddressesWithLabel(std::string_view label) const {
    std::vector<std::string> addresses;
    for (const CatalogEntry& entry : m_catalog.assets) {
        if (entry.HasLabel(label)) {
            addresses.push_back(entry.address);
        }
    }
    return addresses;
}

// Counts holders of the bytes the current catalog lists. After a switch that changed the asset
// this gives 0 even while older handles hold the previous bytes.
int AssetCatalog::ReferenceCount(std::string_view address) const {
    const CatalogEntry* entry = Find(address);
    if (!entry) {
        return 0;
    }
    auto it = m_slots.find(SlotKey(*entry));
    return it == m_slots.end() ? 0 : it->second.references;
}

// --- loading ---

std::string AssetCatalog::CheckAddress(std::string_view address, std::string_view what) const {
    // The form is tested before the lookup so that a malformed address gets its own message. The
    // text returned is not acted on here: it travels as the Pending's refusal and fails the handle
    // in Process.
    if (std::string_view problem = PathProblem(address); !problem.empty()) {
        std::string why = fmt::format("refused address \"{}\": it {}", Printable(address), problem);
        log::Error("[Assets] {}: {}", what, why);
        return why;
    }
    if (!Find(address)) {
        std::string why = fmt::format("unknown address \"{}\": the catalog does not list it", Printable(address));
        log::Error("[Assets] {}: {}", what, why);
        return why;
    }
    return {};
}

AssetHandle AssetCatalog::LoadAssetAsync(std::string_view address) {
    auto op = std::make_shared<detail::Operation<std::shared_ptr<const Asset>>>();
    Enqueue(Pending::Kind::Asset, op, std::string(address), CheckAddress(address, "LoadAssetAsync"));
    return AssetHandle(op);
}

AssetListHandle AssetCatalog::LoadAssetsAsync(std::string_view label) {
    auto op = std::make_shared<detail::Operation<std::vector<std::shared_ptr<const Asset>>>>();
    // This lookup serves the warning alone. The list itself is gathered in Process, from the
    // catalog in use at that time.
    if (AddressesWithLabel(label).empty()) {
        log::Warning("[Assets] LoadAssetsAsync: no asset carries the label \"{}\"", Printable(label));
    }
    Enqueue(Pending::Kind::Label, op, std::string(label), {});
    return AssetListHandle(op);
}

InstantiateHandle AssetCatalog::InstantiateAsync(std::string_view address, GameObject* parent) {
    auto op = std::make_shared<detail::Operation<ObjectRef<GameObject>>>();
    Enqueue(Pending::Kind::Instantiate, op, std::string(address), CheckAddress(address, "InstantiateAsync"), parent);
    return InstantiateHandle(op);
}

void AssetCatalog::SetInstantiator(std::unique_ptr<PrefabInstantiator> instantiator) {
    m_instantiator = std::move(instantiator);
}

void AssetCatalog::Enqueue(Pending::Kind kind, const std::shared_ptr<detail::OperationBase>& op, std::string key,
                           std::string refusal, GameObject* parent) {
    auto pending = std::make_shared<Pending>();
    pending->kind = kind;
    pending->op = op;
    pending->key = std::move(key);
    pending->refusal = std::move(refusal);
    pending->parent = parent;
    // Kept apart from the reference, since a null `parent` later could mean either that none was
    // asked for or that it was destroyed in the meantime.
    pending->hasParent = parent != nullptr;
    pending->startFrame = CurrentFrame();
    op->owner = this;
    // The capture is weak because the Pending owns the operation and the operation owns this
    // function; a strong one would be a cycle that keeps both alive.
    op->completeNow = [this, weak = std::weak_ptr<Pending>(pending)] {
        if (auto locked = weak.lock(); locked && !locked->processed) {
            Process(*locked);
        }
    };
    m_pending.push_back(std::move(pending));
}

void AssetCatalog::FinishLater(const std::shared_ptr<detail::OperationBase>& op, AsyncStatus status,
                               std::string error) {
    // The error text rides in `refusal`, which Process hands to Finish together with the status.
    // Enqueue appends, so back() is the entry just made.
    Enqueue(Pending::Kind::Finish, op, {}, std::move(error));
    m_pending.back()->finishStatus = status;
}

int64_t AssetCatalog::CurrentFrame() const {
    // The engine's frame number when one runs, so that a load started during a frame's Update does not
    // complete in that same frame's pump; without an engine, pumps count as frames.
    if (const Engine* engine = Engine::Current()) {
        return engine->GetTime().FrameCount();
    }
    return m_pumpCount;
}

void AssetCatalog::Pump() {
    // Raised before the frame is read and even when nothing waits. Without an engine, a load
    // started at count 4 is due in the next pump, which makes it 5; one started by a callback in
    // that pump is stamped 5 and waits for 6.
    ++m_pumpCount;
    if (m_pending.empty()) {
        return;
    }
    const int64_t frame = CurrentFrame();
    m_due.clear();
    // Asked before the sweep: the gate may load assets itself, which joins them to m_pending.
    m_held.clear();
    if (m_instantiateGate) {
        // Goes by index and holds its own pointer, as a gate that loads assets can make m_pending
        // reallocate. Entries added that way carry the current frame and are not asked about.
        for (size_t i = 0; i < m_pending.size(); ++i) {
            const std::shared_ptr<Pending> pending = m_pending[i];
            if (!pending->processed && pending->startFrame < frame && HeldByGate(*pending)) {
                m_held.push_back(pending.get());
            }
        }
    }
    auto keep = m_pending.begin();
    // Compacts m_pending in place and keeps the order. With A already processed, B due and C too
    // new, A is dropped, B moves to m_due and C slides to the front.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if ((*it)->processed) {
            continue;
        }
        if ((*it)->startFrame < frame && std::find(m_held.begin(), m_held.end(), it->get()) == m_held.end()) {
            m_due.push_back(std::move(*it));
        } else {
            if (keep != it) {
                *keep = std::move(*it);
            }
            ++keep;
        }
    }
    m_pending.erase(keep, m_pending.end());
    // Completions may start operations (they join m_pending for a later frame) or finish due ones early.
    for (size_t i = 0; i < m_due.size(); ++i) {
        // A callback run earlier in this loop may have waited for this operation and so completed
        // it already.
        if (!m_due[i]->processed) {
            std::shared_ptr<Pending> pending = m_due[i];
            Process(*pending);
        }
    }
    m_due.clear();
}

// True keeps the instantiation queued. The gate is consulted last, so it is asked only about
// prefabs that could be built; completeNow goes straight to Process and does not ask it.
bool AssetCatalog::HeldByGate(const Pending& pending) const {
    // A released or refused one fails at once; only a buildable prefab waits for its pictures.
    return m_instantiateGate && pending.kind == Pending::Kind::Instantiate && !pending.op->released &&
           pending.refusal.empty() && !m_instantiateGate(pending.key);
}

// Operations completed early stay in m_pending until the next sweep and are skipped here. Those
// that Pump has moved to m_due are not counted while their callbacks run.
size_t AssetCatalog::PendingCount() const {
    return static_cast<size_t>(
        std::count_if(m_pending.begin(), m_pending.end(), [](const auto& pending) { return !pending->processed; }));
}

void AssetCatalog::Process(Pending& pending) {
    // Set before any work, so that a wait from inside a callback or a later sweep does not process
    // the same entry twice.
    pending.processed = true;
    // Kept alive through the callbacks, which may drop every handle.
    std::shared_ptr<detail::OperationBase> op = pending.op;
    op->completeNow = nullptr;
    // References and result are given up before Finish, so whoever is told of the failure finds an
    // operation that holds nothing. Calling it with nothing retained is harmless.
    auto fail = [&](std::string why) {
        ReleaseReferences(*op);
        op->ClearResult();
        op->Finish(AsyncStatus::Failed, std::move(why));
    };

    // Comes before the released and refusal tests: here `refusal` is just the message that goes
    // with finishStatus, and the status may be any the caller chose.
    if (pending.kind == Pending::Kind::Finish) {
        op->Finish(pending.finishStatus, std::move(pending.refusal));
        return;
    }
    if (op->released) {
        fail("released before it completed");
        return;
    }
    if (!pending.refusal.empty()) {
        fail(std::move(pending.refusal));
        return;
    }

    std::string error;
    switch (pending.kind) {
    case Pending::Kind::Asset: {
        // Looked up again by address because the catalog may have been switched since the call,
        // which can drop the entry or change its file.
        const CatalogEntry* entry = Find(pending.key);
        if (!entry) {
            log::Error("[Assets] LoadAssetAsync: \"{}\" is no longer listed", Printable(pending.key));
            fail(fmt::format("unknown address \"{}\"", Printable(pending.key)));
            return;
        }
        std::shared_ptr<const Asset> asset = Acquire(*entry, *op, error);
        if (!asset) {
            fail(std::move(error));
            return;
        }
        // The cast relies on LoadAssetAsync pairing Kind::Asset with exactly this operation type;
        // the other kinds pair up in the same way.
        static_cast<detail::Operation<std::shared_ptr<const Asset>>&>(*op).result = std::move(asset);
        break;
    }
    case Pending::Kind::Label: {
        std::vector<std::shared_ptr<const Asset>> assets;
        for (const CatalogEntry& entry : m_catalog.assets) {
            if (!entry.HasLabel(pending.key)) {
                continue;
            }
            std::shared_ptr<const Asset> asset = Acquire(entry, *op, error);
            if (!asset) {
                // Assets acquired before the unreadable one are recorded in the operation, so
                // `fail` returns them too: if the third of five fails, two references go back.
                fail(fmt::format("label \"{}\": {}", Printable(pending.key), error));
                return;
            }
            assets.push_back(std::move(asset));
        }
        static_cast<detail::Operation<std::vector<std::shared_ptr<const Asset>>>&>(*op).result = std::move(assets);
        break;
    }
    case Pending::Kind::Instantiate: {
        const CatalogEntry* entry = Find(pending.key);
        std::shared_ptr<const Asset> prefab = entry ? Acquire(*entry, *op, error) : nullptr;
        if (!entry) {
            error = fmt::format("unknown address \"{}\"", Printable(pending.key));
        }
        // From here on, resetting `prefab` is what skips the remaining steps, so the first problem
        // found is the one reported.
        if (prefab && !m_instantiator) {
            error = fmt::format("cannot instantiate \"{}\": no prefab instantiator is registered", entry->address);
            prefab.reset();
        }
        GameObject* parent = pending.parent.Get();
        if (prefab && pending.hasParent && parent == nullptr) {
            error = fmt::format("cannot instantiate \"{}\": its parent was destroyed", entry->address);
            prefab.reset();
        }
        GameObject* root = nullptr;
        if (prefab) {
            // An exception from the instantiator is turned into a failure of this one handle; the
            // references are still released and the other due operations still run.
            try {
                root = m_instantiator->Instantiate(*prefab, parent);
                if (!root) {
                    error = fmt::format("\"{}\" is not a prefab the instantiator can build", entry->address);
                }
            } catch (const std::exception& e) {
                error = fmt::format("instantiating \"{}\" threw: {}", entry->address, e.what());
            } catch (...) {
                error = fmt::format("instantiating \"{}\" threw", entry->address);
            }
        }
        // The object is built; its prefab's bytes are not needed any more.
        ReleaseReferences(*op);
        if (!root) {
            log::Error("[Assets] InstantiateAsync: {}", error);
            fail(std::move(error));
            return;
        }
        static_cast<detail::Operation<ObjectRef<GameObject>>&>(*op).result = ObjectRef<GameObject>(root);
        break;
    }
    // Dealt with before the switch; listed so that each kind has its case.
    case Pending::Kind::Finish:
        break;
    }
    op->Finish(AsyncStatus::Succeeded);
}

// Returns the asset and charges one reference to `op`, or returns null with `error` set and
// nothing charged. A slot already in memory is shared without touching the disk.
std::shared_ptr<const Asset> AssetCatalog::Acquire(const CatalogEntry& entry, detail::OperationBase& op,
                                                   std::string& error) {
    const std::string key = SlotKey(entry);
    auto found = m_slots.find(key);
    if (found == m_slots.end()) {
        // `entry` must be an element of m_catalog.assets itself, not a copy or one from m_builtIn:
        // its position comes from its address in memory, and the fourth entry takes m_paths[3].
        const size_t index = static_cast<size_t>(&entry - m_catalog.assets.data());
        const fs::path& path = m_paths[index];
        // Tells a downloaded file from a built-in one that serves the same hash. It decides which
        // folder the file must stay in and whether its bytes are checked against the catalog;
        // built-in files are not hashed.
        const bool cached = !m_options.cacheFolder.empty() && path == CachedFilePath(entry.sha256);
        // Tested before reading, so a file that leads out of its folder is refused without being
        // opened.
        if (!path.empty() &&
            !StaysInside(path, cached ? m_options.cacheFolder / kCachedFilesFolder : m_options.assetFolder,
                         cached ? m_realCacheFolder : m_realAssetFolder)) {
            error = fmt::format("refused the file of \"{}\": {} leads out of the {} folder", entry.address,
                                path.string(), cached ? "downloaded content" : "asset");
            log::Error("[Assets] {}", error);
            return nullptr;
        }
        std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
        if (!bytes) {
            error = fmt::format("cannot read the file of \"{}\" ({})", entry.address,
                                path.empty() ? std::string("not on the device") : path.string());
            log::Error("[Assets] {}", error);
            return nullptr;
        }
        if (cached && !MatchesCatalog(entry, *bytes, path, m_options.readOnly, error)) {
            return nullptr;
        }
        auto asset = std::make_shared<Asset>();
        asset->address = entry.address;
        asset->name = NameOf(entry.address);
        asset->type = entry.type;
        asset->bytes = std::move(*bytes);
        // The slot is created once every check has passed, so a failed load leaves none behind. It
        // starts at 0 because the line below counts the first holder as it does later ones.
        found = m_slots.emplace(key, Slot{0, std::move(asset)}).first;
    }
    ++found->second.references;
    // One key per reference taken. Two handles on the same address give one slot with a count of
    // 2, and each handle returns its own share.
    op.retained.push_back(key);
    return found->second.asset;
}

// Erasing a slot drops the catalog's share alone; results already copied out keep the bytes alive.
// Clearing the list makes a second call do nothing, which `fail` relies on after an instantiation
// has released its prefab.
void AssetCatalog::ReleaseReferences(detail::OperationBase& op) {
    for (const std::string& key : op.retained) {
        auto it = m_slots.find(key);
        if (it != m_slots.end() && --it->second.references <= 0) {
            m_slots.erase(it);
        }
    }
    op.retained.clear();
}

bool AssetCatalog::Release(const AsyncOperationHandleBase& handle) {
    const std::shared_ptr<detail::OperationBase>& op = handle.Operation();
    if (!op) {
        log::Error("[Assets] Release: the handle is not valid");
        return false;
    }
    // Another catalog can have a slot under the same key, and releasing here would lower a count
    // this operation did not raise.
    if (op->owner != this) {
        log::Error("[Assets] Release: the handle belongs to another catalog");
        return false;
    }
    if (op->released) {
        log::Warning("[Assets] Release: the handle was already released");
        return false;
    }
    // For an operation still queued this mark is the main effect: it holds no references yet, and
    // Process later finishes it as failed without reading the file.
    op->released = true;
    ReleaseReferences(*op);
    op->ClearResult();
    return true;
}

// --- location transform ---

uint64_t AssetCatalog::SetLocationTransform(LocationTransform transform) {
    m_locationTransform = std::move(transform);
    return ++m_locationTransformId;
}

// Ids go up with each transform set. If the first got 1 and a second replaced it with 2, removing
// 1 leaves the second in place.
void AssetCatalog::RemoveLocationTransform(uint64_t id) {
    if (id == m_locationTransformId) {
        m_locationTransform = nullptr;
    }
}

std::string AssetCatalog::TransformLocation(const ResourceLocation& location) const {
    return m_locationTransform ? m_locationTransform(location) : location.internalId;
}

} // namespace orvel::platform::assets
