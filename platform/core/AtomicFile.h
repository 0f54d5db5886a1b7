#pragma once
// Whole-file reads and crash-safe whole-file writes. Every save of the game goes through WriteFileAtomic:
// the bytes go to a temporary file beside the target, are flushed to disk, and only then replace the target
// by rename, so an interruption at any point leaves either the old file or the new one, never a mix.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform {

// How far a write goes before it returns: a save waits for the disk; a cache (a file the game can make again)
// is still replaced whole, but a crash may leave its old version in place.
enum class FileFlush { ToDisk, Cache };

// Returns false (and logs) when the file could not be written; the previous file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileFlush flush = FileFlush::ToDisk);

// The whole file, or nullopt when it does not exist, is a folder or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Moves an unreadable file out of the way ("<name>.corrupt-<UTC yyyyMMdd-HHmmss>[-N]") so that a fresh file
// can take its place without destroying what was there. Returns the new path, or nullopt on failure.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

// Test hook: called after the temporary file is complete and before the rename. A hook that returns false
// simulates a crash at that point: the write stops there and reports failure.
void SetAtomicWriteHookForTests(std::function<bool(const std::filesystem::path& temp)> hook);

} // namespace orvel::platform
