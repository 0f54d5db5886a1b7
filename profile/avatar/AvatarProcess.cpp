/*
 * Turns a look, the string of make-up items, into cached head pictures and hands them to whoever
 * shows them. A subscription hashes its look into a key and attaches to the loader of that key's
 * file; the loader reads the PNG or draws the head, then tells its subscriptions, which pass the
 * texture to their callbacks. The look must be set before a subscription attaches, since the
 * loader is found by it. Encoding and writing run on worker threads, chained through one shared
 * future, while loader state and callbacks stay on the main thread.
 */
#include "profile/avatar/AvatarProcess.h"

#include "profile/avatar/AvatarDownloadManager.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "schema/protocol/UserRules.h"
#include "shell/common/TextureScaler.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
#include <vector>

namespace orvel::profile::avatar {

namespace {

namespace fs = std::filesystem;
namespace log = platform::log;
using platform::render::Texture2D;

// The cut block must fit in this size: 75 + 190 = 265 of 340 columns and 100 + 148 = 248 of 284
// rows. Heads already on disk keep their old cut after a change here unless kHeadDrawing is raised
// too.
constexpr PictureSize kScaledSize{340, 284};
constexpr int kCropX = 75;
constexpr int kCropY = 100; // from the bottom row

// Errors are dropped here; a folder that could not be made shows up later as a failed write. The
// result refers to the argument, so a caller passing a temporary must copy it in the same
// statement.
const fs::path& Ensured(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

// The 190 x 148 block whose lower-left corner is at (75, 100) of the scaled picture, rows counted from the
// bottom (the pixels are stored top row first).
std::shared_ptr<Texture2D> Crop(const Texture2D& scaled) {
    auto crop = std::make_shared<Texture2D>(ThumbnailSize.width, ThumbnailSize.height, false);
    // For the 284-row picture this is 284 - (100 + 148) = 36, so rows 36 to 183 from the top are
    // copied.
    const int top = scaled.Height() - (kCropY + ThumbnailSize.height);
    std::span<uint32_t> out = crop->EditPixels();
    for (int row = 0; row < ThumbnailSize.height; ++row) {
        for (int column = 0; column < ThumbnailSize.width; ++column) {
            out[static_cast<size_t>(row) * ThumbnailSize.width + column] = scaled.GetPixel(kCropX + column, top + row);
        }
    }
    crop->Apply();
    return crop;
}

// A copy of the pixels for the worker: never uploaded, so it may be dropped on any thread.
std::shared_ptr<const Texture2D> PixelCopy(const Texture2D& picture) {
    auto copy = std::make_shared<Texture2D>(picture.Width(), picture.Height(), false);
    std::ranges::copy(picture.GetPixels(), copy->EditPixels().begin());
    return copy;
}

struct PictureFile {
    std::shared_ptr<const Texture2D> picture;
    fs::path path;
};

// The last files handed to the worker (main thread only). Two loaders of one look (its two sizes) write the
// same files, so each write waits for the one before.
std::shared_future<std::string> g_lastWrites;

// Encodes and writes the pictures, after the writes before them; the paths that failed, or "".
std::shared_future<std::string> WriteLater(std::vector<PictureFile> pictures) {
    // The job holds its own handle on the previous write. Dropping the last handle of an
    // std::async result blocks until that job ends, so this copy keeps the wait on the worker when
    // g_lastWrites is replaced below.
    auto job = [before = g_lastWrites, pictures = std::move(pictures)]() mutable {
        if (before.valid()) {
            before.wait();
            before = {}; // no chain of finished writes is kept
        }
        std::string failed;
        for (PictureFile& file : pictures) {
            const std::string png = file.picture->EncodeToPNG();
            if (png.empty() || !platform::WriteFileAtomic(file.path, png)) {
                // One failed file does not stop the others; the paths are joined for a single log
                // line.
                failed += (failed.empty() ? "" : ", ") + file.path.string();
            }
            // Frees each picture's pixels as soon as it is written, not when the whole job ends.
            file.picture.reset();
        }
        return failed;
    };
    g_lastWrites = std::async(std::launch::async, std::move(job)).share();
    return g_lastWrites;
}

} // namespace

fs::path AvatarFiles::AvatarCacheDir() const {
    return Ensured(dataFolder / "temp" / "avatar");
}

fs::path AvatarFiles::UserCacheDir() const {
    return Ensured(dataFolder / "temp" / "user");
}

// ---- loader ----

std::string AvatarProcess::FileName(bool isThumbnail) {
    const PictureSize size = isThumbnail ? ThumbnailSize : StandardSize;
    return fmt::format("avatar_{}x{}.png", size.width, size.height);
}

std::string AvatarProcess::CacheKey(std::string_view avatarData) {
    return fmt::format("{}-v{}", schema::protocol::HeadDigest(avatarData), kHeadDrawing);
}

// Also creates the avatar cache folder as a side effect, but not the look's own folder, which
// KeepDrawnHead makes.
std::string AvatarProcess::GetUri(const AvatarFiles& files, std::string_view avatarData, bool isThumbnail) {
    return (files.AvatarCacheDir() / CacheKey(avatarData) / FileName(isThumbnail)).string();
}

// The key comes from the data alone and is not checked against the path; SetLoadHandle builds both
// from the same look.
void AvatarProcess::Set(std::string uri, std::string data) {
    m_uri = std::move(uri);
    _avatarData = std::move(data);
    m_key = CacheKey(_avatarData);
}

// Keeps the countdown right: entering Release starts a full 10 s, setting Release again does not
// extend it, and going back to a live state refills it.
void AvatarProcess::setLoadState(LoadState state) {
    if (state == LoadState::Release) {
        if (_loadState != LoadState::Release) {
            _lifetime = kReleaseSeconds;
        }
    } else if (state != LoadState::Released) {
        _lifetime = kReleaseSeconds;
    }
    _loadState = state;
}

// Keyed by user id and size, so registering the same subscription twice changes nothing. The
// pointer is not owned: a subscription has to unregister before it dies, which its destructor
// does.
void AvatarProcess::RegisterNotification(AvatarProxy& proxy) {
    _listeners.try_emplace(proxy.Uri(), &proxy);
}

void AvatarProcess::UnregisterNotification(AvatarProxy& proxy) {
    // A subscription that was not registered leaves the state alone, even when the list is empty.
    if (_listeners.erase(proxy.Uri()) != 0 && _listeners.empty()) {
        Reset();
    }
}

void AvatarProcess::Notify() {
    // A callback may subscribe or leave: walk a copy.
    std::vector<AvatarProxy*> listeners;
    listeners.reserve(_listeners.size());
    for (const auto& [uri, proxy] : _listeners) {
        listeners.push_back(proxy);
    }
    for (AvatarProxy* proxy : listeners) {
        proxy->Notify();
    }
}

// A loader that still holds its picture can serve it at once; one without goes back to the start.
// Either way the countdown is full again.
void AvatarProcess::Reset() {
    setLoadState(m_avatar != nullptr ? LoadState::Completed : LoadState::Init);
}

void AvatarProcess::ReportWrites() {
    // Valid and no longer pending means the result is ready, so get() cannot stall the frame.
    if (m_writes.valid() && !WritesPending()) {
        if (const std::string& failed = m_writes.get(); !failed.empty()) {
            log::Error("[Avatar] the picture could not be written: {}", failed);
        }
        // Dropping the future makes a failure logged once, not on each Tick.
        m_writes = {};
    }
}

// Losing the last listener takes two steps: one Tick enters Release, and the later ones count
// down. At 0.5 s a frame the picture is dropped on the 20th Tick after that.
void AvatarProcess::Tick(float dt) {
    ReportWrites();
    if (_loadState == LoadState::Release) {
        _lifetime -= dt;
        if (_lifetime <= 0.0f) {
            Release();
        }
    } else if (_loadState != LoadState::Released && _listeners.empty()) {
        setLoadState(LoadState::Release);
    }
}

void AvatarProcess::Release() {
    log::Info("[Avatar] released {}", m_uri);
    // Only the loader's share goes; a viewer still holding the picture keeps it alive.
    m_avatar.reset();
    setLoadState(LoadState::Released);
}

// The routine is suspended between frames, so the loader and the files it refers to must outlive
// it.
platform::Routine AvatarProcess::LoadAvatar(const AvatarFiles& files, bool isThumbnail) {
    setLoadState(LoadState::Loading);
    const fs::path path = m_uri;
    // Five attempts have four pauses between them, 0.4 s in all besides the reading.
    for (int attempt = 1; attempt <= kLoadAttempts; ++attempt) {
        // Read and decoded off the main thread; the routine looks again each frame.
        std::future<std::unique_ptr<Texture2D>> reading = std::async(std::launch::async, [path] {
            return Texture2D::ReadPngFile(path.parent_path(), path.filename().string());
        });
        co_await platform::Until{[&reading] {
            return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }};
        std::unique_ptr<Texture2D> loaded = reading.get();
        if (loaded != nullptr) {
            loaded->Apply();
            m_avatar = std::move(loaded);
            setLoadState(LoadState::Completed);
            Notify();
            co_return;
        }
        log::Error("url: file://{}\n{}", path.string(), "the picture could not be read");
        if (attempt < kLoadAttempts) {
            co_await platform::Seconds{kLoadRetrySeconds};
        }
    }
    log::Error("load url: file://{}\n failed", path.string());
    // The files are gone while markers still name them: render the look again, in the heads' turn.
    setLoadState(LoadState::Init);
    if (AvatarDownloadManager* manager = AvatarDownloadManager::Instance()) {
        manager->DrawAgain(*this, isThumbnail);
        co_return;
    }
    // Without an installed manager there is no queue to wait in, so the head is drawn here.
    SaveToLocal(files, isThumbnail);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void AvatarProcess::SaveToLocal(const AvatarFiles& files, bool isThumbnail) {
    KeepDrawnHead(files, RenderHead(files), isThumbnail);
}

std::shared_ptr<Texture2D> AvatarProcess::RenderHead(const AvatarFiles& files) const {
    if (!files.renderHead) {
        throw std::runtime_error("no head renderer");
    }
    std::shared_ptr<Texture2D> standard = files.renderHead(_avatarData);
    // Null becomes an exception because KeepDrawnHead dereferences the picture it gets.
    if (standard == nullptr) {
        throw std::runtime_error("the head could not be drawn");
    }
    return standard;
}

void AvatarProcess::KeepDrawnHead(const AvatarFiles& files, std::shared_ptr<Texture2D> standard, bool isThumbnail) {
    m_key = CacheKey(_avatarData);
    if (files.toHeadSize) {
        standard = files.toHeadSize(std::move(standard));
    }
    const fs::path folder = Ensured(files.AvatarCacheDir() / m_key);
    std::vector<PictureFile> pictures;
    // Must come before the scaling, which shrinks the picture in place; taken later, the standard
    // file would hold the 340 x 284 pixels.
    pictures.push_back({PixelCopy(*standard), folder / FileName(false)});
    shell::GPUTextureScaler::Scale(*standard, kScaledSize.width, kScaledSize.height,
                                   platform::render::FilterMode::Trilinear);
    std::shared_ptr<Texture2D> thumbnail = Crop(*standard);
    pictures.push_back({PixelCopy(*thumbnail), folder / FileName(true)});
    for (const PictureFile& file : pictures) {
        log::Info("[Avatar]: {}", file.path.string());
    }
    m_writes = WriteLater(std::move(pictures));
    // The picture and the Completed state are set before Notify, because the subscriptions fetch
    // the picture from this loader. Viewers do not wait for the disk.
    m_avatar = isThumbnail ? std::move(thumbnail) : std::move(standard);
    setLoadState(LoadState::Completed);
    Notify();
}

// A zero wait only polls. With no write started, or one already reported, nothing is pending.
bool AvatarProcess::WritesPending() const {
    return m_writes.valid() && m_writes.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Keeps the result, so ReportWrites can still log a failure afterwards.
void AvatarProcess::FinishWrites() {
    if (m_writes.valid()) {
        m_writes.wait();
    }
}

void AvatarProcess::FinishAllWrites() {
    if (g_lastWrites.valid()) {
        g_lastWrites.wait(); // each write waits for the one before
    }
}

// ---- subscription ----

AvatarProxy::AvatarProxy(std::string userId, bool isThumbnail)
    : _userId(std::move(userId)), _isThumbnail(isThumbnail), m_uri(GetUri(_userId, isThumbnail)) {}

// Leaves the loader, which would otherwise keep a dangling pointer. If the loader dies first,
// ForgetHandle has to be called before this runs.
AvatarProxy::~AvatarProxy() {
    Reset();
}

// A name for the loader's listener list, not a file path: user 42's thumbnail is
// "42/avatar_190x148.png".
std::string AvatarProxy::GetUri(std::string_view userId, bool isThumbnail) {
    const PictureSize size = isThumbnail ? ThumbnailSize : StandardSize;
    return fmt::format("{}/avatar_{}x{}.png", userId, size.width, size.height);
}

// The old loader stays attached until SetLoadHandle; the key mismatch meanwhile makes
// NeedCreateAvatar answer true.
void AvatarProxy::SetAvatarData(std::string avatarData) {
    _avatarData = std::move(avatarData);
    _key = AvatarProcess::CacheKey(_avatarData);
}

// Delivers nothing by itself, even if the picture is already loaded; callbacks wait for the next
// Notify. Ids start at 1, so 0 can mean none.
uint64_t AvatarProxy::Subscribe(Callback notification, Callback disposableNotification) {
    uint64_t id = 0;
    if (notification) {
        id = m_nextId++;
        m_notification.emplace_back(id, std::move(notification));
    }
    if (disposableNotification) {
        m_disposable.push_back(std::move(disposableNotification));
    }
    return id;
}

// One-shot callbacks still waiting do not keep the loader attached.
void AvatarProxy::Unsubscribe(uint64_t id) {
    std::erase_if(m_notification, [id](const auto& entry) { return entry.first == id; });
    if (m_notification.empty()) {
        Reset();
    }
}

void AvatarProxy::Reset() {
    if (m_handle != nullptr) {
        m_handle->UnregisterNotification(*this);
        m_handle = nullptr;
    }
}

// Comparing keys is enough, as a subscription's size is fixed when it is made.
bool AvatarProxy::NeedCreateAvatar() const {
    return m_handle == nullptr || m_handle->key() != _key;
}

// One marker serves both sizes, since a drawn head writes both files. It does not prove that the
// files exist; LoadAvatar copes when they are gone. A marker ending in "-v1" fails against "-v2".
bool AvatarProxy::HasValidCache(const AvatarFiles& files) const {
    const std::optional<std::string> marker =
        platform::ReadWholeFile(files.UserCacheDir() / schema::protocol::AvatarCacheName(_userId) / "data.txt");
    return marker && *marker == _key;
}

AvatarProcess& AvatarProxy::SetLoadHandle(const AvatarFiles& files,
                                          std::map<std::string, std::unique_ptr<AvatarProcess>, std::less<>>& handleCache) {
    const std::string path = AvatarProcess::GetUri(files, _avatarData, _isThumbnail);
    auto found = handleCache.find(path);
    if (found == handleCache.end()) {
        auto made = std::make_unique<AvatarProcess>();
        made->Set(path, _avatarData);
        found = handleCache.emplace(path, std::move(made)).first;
    }
    AvatarProcess& process = *found->second;
    if (m_handle != nullptr && m_handle != &process) {
        m_handle->UnregisterNotification(*this);
    }
    // Tick does not look at listeners during Release, so without this the countdown would go on
    // and drop a picture in use.
    if (process.loadState() == LoadState::Release) {
        process.Reset();
    }
    process.RegisterNotification(*this);
    m_handle = &process;
    return process;
}

void AvatarProxy::Notify() {
    // Held for the whole delivery, so a callback that detaches the loader does not take the
    // picture from the next one. It is null when no loader is attached.
    const Picture picture = m_handle != nullptr ? m_handle->Avatar() : Picture();
    // Callbacks may change the lists: call copies.
    const auto persistent = m_notification;
    std::vector<Callback> once;
    // Emptied before any call, so a one-shot callback added during the delivery waits for the next
    // one.
    once.swap(m_disposable);
    for (const auto& [id, callback] : persistent) {
        callback(picture);
    }
    for (const Callback& callback : once) {
        callback(picture);
    }
}

void AvatarProxy::SaveUserData(const AvatarFiles& files) const {
    // The file holds the bare key with no line end, because HasValidCache compares the whole
    // content.
    const fs::path folder = Ensured(files.UserCacheDir() / schema::protocol::AvatarCacheName(_userId));
    // A cache marker, written for each row a list shows: a lost one only makes the head drawn again.
    if (!platform::WriteFileAtomic(folder / "data.txt", _key, platform::FileFlush::Cache)) {
        log::Error("[Avatar] the marker of {} could not be written", schema::protocol::AvatarCacheName(_userId));
    }
}

} // namespace orvel::profile::avatar
