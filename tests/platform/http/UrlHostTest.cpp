#include "platform/http/UrlHost.h"

#include <gtest/gtest.h>

namespace orvel::platform::http {
namespace {

TEST(UrlHost, OnlyLoopbackAddressesCountAsLoopback) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.1:8080", true},
        {"127.255.3.4:1", true},
        {"127.1", true},      // an IPv4 number libcurl reads as 127.0.0.1
        {"0x7f.1", true},     // likewise
        {"2130706433", true}, // likewise
        {"localhost", true},
        {"LocalHost:8080", true},
        {"::1", true},
        {"[::1]", true},
        {"[::1]:8080", true},
        {"[0:0:0:0:0:0:0:1]:80", true},
        {"", false},
        {"127.example.com", false},
        {"127.0.0.1.evil.com", false},
        {"127.0.0.1.evil.com:8080", false},
        {"localhost.example.com", false},
        {"mylocalhost", false},
        {"128.0.0.1", false},
        {"126.255.255.255", false},
        {"0x80.1", false},
        {"[::2]:8080", false},
        {"[::ffff:127.0.0.1]", false},
        {"game.example.com", false},
        {"10.0.0.1:8080", false},
        {"127.0.0.1 evil.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(IsLoopbackHost(c.host), c.loopback);
    }
}

TEST(UrlHost, ReadsTheHostTheWayTheTransferWill) {
    EXPECT_EQ(UrlHost("http://127.0.0.1:8080/x"), "127.0.0.1");
    EXPECT_EQ(UrlHost("http://0x7f.1/"), "127.0.0.1");
    EXPECT_EQ(UrlHost("http://[::1]:8080"), "[::1]");
    EXPECT_EQ(UrlHost("http://user@game.example.com/"), "game.example.com");
    EXPECT_EQ(UrlHost("http://a b/"), std::nullopt);
}

} // namespace
} // namespace orvel::platform::http
