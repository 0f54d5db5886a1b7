/*
 * Exercises WriteFileAtomic, ReadWholeFile and KeepAside on real files in a temporary folder made
 * for each run. A write goes to a temporary file that then takes the place of the target, so the
 * tests look both at the final bytes and at what is left beside them. A file that cannot be read
 * comes back as nullopt, which is distinct from an empty string.
 */
#include "platform/core/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace orvel::platform {
namespace {

// A cache skips the flushes only: it is written and replaced whole, as a save is.
TEST(AtomicFile, WriteThenReadReturnsTheBytes) {
    for (const FileFlush flush : {FileFlush::ToDisk, FileFlush::Cache}) {
        SCOPED_TRACE(static_cast<int>(flush));
        test::TempDir dir;
        // The length 4 is given because the text holds a zero byte: without it the string would
        // end after "a". The "sub" folder does not exist yet, so the write has to create it.
        const std::string bytes("a\0b\xff", 4);
        ASSERT_TRUE(WriteFileAtomic(dir / "sub" / "save", bytes, flush));
        EXPECT_EQ(ReadWholeFile(dir / "sub" / "save"), bytes);
        EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "save.tmp"));
    }
}

TEST(AtomicFile, CrashBeforeRenameKeepsThePreviousFile) {
    for (const FileFlush flush : {FileFlush::ToDisk, FileFlush::Cache}) {
        SCOPED_TRACE(static_cast<int>(flush));
        test::TempDir dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "save", "old", flush));
        // Returning false from the hook makes the write give up before the rename, which stands in
        // for a crash at that point.
        SetAtomicWriteHookForTests([](const std::filesystem::path&) { return false; });
        EXPECT_FALSE(WriteFileAtomic(dir / "save", "new content", flush));
        // The hook outlives the call that set it. Left in place, it would make the first write of
        // the next loop round fail as well.
        SetAtomicWriteHookForTests(nullptr);
        EXPECT_EQ(ReadWholeFile(dir / "save"), "old");
    }
}

TEST(AtomicFile, MissingFileOrAFolderReadsAsNothing) {
    test::TempDir dir;
    EXPECT_EQ(ReadWholeFile(dir / "absent"), std::nullopt);
    std::filesystem::create_directories(dir / "folder");
    EXPECT_EQ(ReadWholeFile(dir / "folder"), std::nullopt) << "no exception from the stream";
}

TEST(AtomicFile, ReadsWholeFilesOfAnySizeAndFilesThatReportNoSize) {
    test::TempDir dir;
    for (const size_t size : {size_t{0}, size_t{1}, size_t{8191}, size_t{8193}, size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            // The pattern repeats every 251 bytes, which does not divide a block of 8192, so a
            // block read twice or out of place shows. Byte 8192 is 191, for example, and not 0 as
            // at the start.
            bytes[i] = static_cast<char>(i * 31 % 251);
        }
        ASSERT_TRUE(WriteFileAtomic(dir / "file", bytes));
        EXPECT_EQ(ReadWholeFile(dir / "file"), bytes);
    }
    // A kernel file says it is empty and is not.
    const std::optional<std::string> status = ReadWholeFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("VmRSS"), std::string::npos);
}

TEST(AtomicFile, KeepAsideMovesTheFileAndNeverOverwritesAnEarlierOne) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "save", "first"));
    auto a = KeepAside(dir / "save");
    ASSERT_TRUE(WriteFileAtomic(dir / "save", "second"));
    auto b = KeepAside(dir / "save");
    // Both moves must have succeeded before the results are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(ReadWholeFile(*a), "first");
    EXPECT_EQ(ReadWholeFile(*b), "second");
    EXPECT_FALSE(std::filesystem::exists(dir / "save"));
}

} // namespace
} // namespace orvel::platform
