/*
 * Replaces files whole through a temporary neighbour and a rename, reads them back whole, and
 * moves unreadable ones out of the way. WriteFileAtomic fills the temporary file, flushes it when
 * asked to, lets the test hook step in, renames it over the target and then flushes the folder;
 * the target stays whole because of that order. One hook is shared by the process and is empty
 * until SetAtomicWriteHookForTests sets it.
 */
#include "platform/core/AtomicFile.h"
#include "platform/core/CompilerWarnings.h"

#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

namespace orvel::platform {
namespace {

std::function<bool(const std::filesystem::path&)>& Hook() {
    static std::function<bool(const std::filesystem::path&)> hook;
    return hook;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4 of 10 go out, p moves by 4 and the loop
        // sends the other 6. An interrupting signal is no failure, just a retry.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is a change to the folder, so it is sure to survive a power loss only after the folder
// is flushed too. An empty dir means a bare file name, hence the current folder.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileFlush flush) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);

    std::filesystem::path temp = path;
    // Same folder, so the rename stays within one file system; across two it would fail.
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("[AtomicFile] cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && (flush == FileFlush::Cache || ::fsync(fd) == 0);
    // close may overwrite errno, so it is saved for the log line.
    int err = errno;
    ::close(fd);
    if (!ok) {
        log::Error("[AtomicFile] cannot write {}: {}", temp.string(), std::strerror(err));
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (Hook() && !Hook()(temp))
        return false;
    KillPoint("file.written " + path.filename().string());
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log::Error("[AtomicFile] cannot replace {}: {}", path.string(), std::strerror(errno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (flush == FileFlush::ToDisk) {
        SyncDirectory(path.parent_path());
    }
    KillPoint("file.renamed " + path.filename().string()); // the new file is the one in place
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // A folder opens as a stream whose first read throws.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    try {
        // A file of a known size in one read; anything else (a pipe) byte by byte.
        std::string bytes;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0 && in) {
            bytes.resize(static_cast<size_t>(size));
            in.read(bytes.data(), size);
            bytes.resize(static_cast<size_t>(in.gcount()));
        }
        // Reading exactly size bytes does not set end of file, so this also collects what was
        // appended meanwhile. A failed seek, as on a pipe, lands here too, and clear resets its
        // error so that reading can start.
        if (!in.eof()) {
            in.clear();
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (in.bad())
            return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);

    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-";
        aside += stamp;
        if (n > 0) {
            ORVEL_GCC12_STRING_COPY_BEGIN
            aside += "-" + std::to_string(n);
            ORVEL_WARNINGS_END
        }
        // rename would replace an existing file, so a taken name moves on to the next suffix:
        // none, then -1, up to -99.
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            log::Error("[AtomicFile] cannot keep {} aside: {}", path.string(), ec.message());
            return std::nullopt;
        }
        return aside;
    }
    log::Error("[AtomicFile] cannot keep {} aside: too many kept files", path.string());
    return std::nullopt;
}

void SetAtomicWriteHookForTests(std::function<bool(const std::filesystem::path&)> hook) {
    Hook() = std::move(hook);
}

} // namespace orvel::platform
