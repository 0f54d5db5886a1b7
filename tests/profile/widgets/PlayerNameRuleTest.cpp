// The one name rule, with a stand-in word filter that masks "darn".

#include "profile/widgets/CardServices.h"
#include "profile/widgets/PlayerNameRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvel::profile::widgets {
namespace {

class PlayerNameRule : public ::testing::Test {
protected:
    PlayerNameRule() {
        CardServices::Install({.filter = [](std::string& text) {
            for (size_t at = text.find("darn"); at != std::string::npos; at = text.find("darn", at)) {
                text.replace(at, 4, "****");
            }
        }});
    }
    ~PlayerNameRule() override { CardServices::Install({}); }
};

TEST_F(PlayerNameRule, TrimsMasksAndCutsToSixteenUtf16Units) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"Mia", "Mia"},
        {"  Mia Rose \t", "Mia Rose"},
        {"\xE3\x80\x80Mia\xC2\xA0", "Mia"},                             // ideographic and no-break spaces
        {"", std::nullopt},
        {" \t\n", std::nullopt},
        {"\xE3\x80\x80", std::nullopt},
        {"abcdefghijklmnopqrst", "abcdefghijklmnop"},                    // 20 units: the first 16
        {"abcdefghijklmno\xF0\x9F\x98\x80", "abcdefghijklmno"},          // a pair does not fit in one unit
        {"abcdefghijklmn\xF0\x9F\x98\x80", "abcdefghijklmn\xF0\x9F\x98\x80"}, // 14 + 2 units
        {"\xC3\xA9l\xC3\xA8ve", "\xC3\xA9l\xC3\xA8ve"},                 // two-byte characters count one unit
        {"abcdefghijklmno pq", "abcdefghijklmno"},                       // a space left at the cut goes too
        {"Mi\xFF" "a\xE3\x80", "Mia"},                                   // malformed bytes are dropped
        {"darn", "****"},
        {"Zoe darn", "Zoe ****"},
        {"abcdefghijklmdarn", "abcdefghijklm***"},                      // masked before the cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizePlayerName(c.typed), c.stored) << '"' << c.typed << '"';
    }
}

} // namespace
} // namespace orvel::profile::widgets
