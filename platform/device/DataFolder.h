#pragma once
// The persistent data folder: the save file, the preferences, the device id, the logs and the downloaded
// content live there.

#include "platform/device/Environment.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvel::platform::device {

// The folder given on the command line (--data-dir) when there is one; otherwise $XDG_DATA_HOME/orvel,
// else $HOME/.local/share/orvel. A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Without HOME
// either, "orvel-data" in the working folder.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& given, const Environment& env);

// Creates the folder (and its parents) when missing and checks that a file can be made in it. Returns what is
// wrong ("cannot be created: Not a directory", "cannot be written: Permission denied"), nothing when the
// folder is usable. Logs nothing: the caller decides whether the program can go on.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder);

} // namespace orvel::platform::device
