#pragma once
// The device's unique identifier: a random UUID (version 4, lower-case text) made on the first start and
// kept in a file of its own in the data folder, so that clearing the preferences or the save leaves it as
// it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvel::platform::device {

inline constexpr std::string_view kDeviceIdFileName = "device_id";

// The id stored in <dataFolder>/device_id. A missing, empty or malformed file is replaced by a new id (a
// malformed one with a log line). When the file cannot be written the new id still serves this process.
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder);

// A fresh random UUID version 4 ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", y one of 8, 9, a, b).
std::string NewUuidV4();

// Whether the text is a UUID in the 8-4-4-4-12 hexadecimal form (either letter case).
bool IsUuid(std::string_view text);

} // namespace orvel::platform::device
