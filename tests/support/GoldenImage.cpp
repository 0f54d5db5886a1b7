#include "support/GoldenImage.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace orvel::test {
namespace {

// What the UI logs for a text that leaves its box, that a mask above it cuts, or that runs off its button.
constexpr std::string_view kOverflowLines[] = {"text does not fit its box", "text is cut by its mask",
                                               "text leaves its button"};

// Captures the log while each test runs, so a screenshot check sees what was logged while its screen was built.
class TestLog : public ::testing::EmptyTestEventListener {
public:
    static TestLog* Current() { return s_current; }

    void OnTestStart(const ::testing::TestInfo&) override {
        m_capture = std::make_unique<platform::log::Capture>();
        m_checked = 0;
        s_current = this;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        s_current = nullptr;
        m_capture.reset();
    }

    // The lines containing any of `texts` logged since the last call.
    std::vector<std::string> TakeNew(std::span<const std::string_view> texts) {
        std::vector<std::string> found;
        const auto& lines = m_capture->Lines();
        for (; m_checked < lines.size(); ++m_checked) {
            const std::string& line = lines[m_checked].text;
            if (std::any_of(texts.begin(), texts.end(),
                            [&](std::string_view text) { return line.find(text) != std::string::npos; })) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    static inline TestLog* s_current = nullptr;
    std::unique_ptr<platform::log::Capture> m_capture;
    size_t m_checked = 0;
};

// The listeners own what they are given.
const bool kTestLogListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestLog);
    return true;
}();

} // namespace

void ExpectTextsFit(std::string_view name) {
    TestLog* log = TestLog::Current();
    if (log == nullptr) {
        return;
    }
    for (const std::string& line : log->TakeNew(kOverflowLines)) {
        ADD_FAILURE() << name << " (" << ScreenLocale() << "): " << line;
    }
}

std::string ScreenLocale() {
    const char* locale = std::getenv("ORVEL_SCREEN_LOCALE");
    return locale != nullptr && *locale != '\0' ? locale : "en";
}

void ExpectMatchesGolden(PixelImage actual, const std::filesystem::path& golden, std::string_view name) {
    ExpectTextsFit(name);
    if (ScreenLocale() != "en") {
        return;
    }
    // The renderer's target keeps alpha where nothing opaque was drawn; a screen shows it opaque.
    for (uint32_t& pixel : actual.argb) {
        pixel |= 0xFF000000u;
    }
    if (UpdateGolden(actual, golden)) {
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    const std::string mismatch = MatchesGolden(actual, golden, std::string(name));
    EXPECT_EQ(mismatch, "") << name;
}

} // namespace orvel::test
