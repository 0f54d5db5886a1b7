/*
 * Chooses the data folder's path and, as a separate step, makes the folder and proves that it
 * takes new files. Choosing touches no disk, so a caller can know the path before anything is
 * created.
 */
#include "platform/device/DataFolder.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace orvel::platform::device {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& given, const Environment& env) {
    if (given && !given->empty())
        return *given;
    // "/data" gives /data/orvel, while "data" or an empty value is not absolute and falls through
    // to HOME.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "orvel";
    if (auto home = env("HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "orvel";
    log::Warning("[Device] neither XDG_DATA_HOME nor HOME is set; using ./orvel-data as the data folder");
    return "orvel-data";
}

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "cannot be created: " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return std::string("cannot be created: it is not a folder");
    // A folder the process may not write looks like any other until a save fails: make and remove a file.
    const std::filesystem::path probe = folder / fmt::format(".write-check-{}", ::getpid());
    // O_EXCL refuses a file that already exists, so the removal below deletes just what this call
    // made. The process id keeps two programs starting together from colliding on the name.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return "cannot be written: " + std::string(std::strerror(errno));
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

} // namespace orvel::platform::device
