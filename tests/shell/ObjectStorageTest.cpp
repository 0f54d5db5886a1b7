/*
 * Checks the object-storage client from its building blocks up to whole transfers, without a
 * network. The first tests feed fixed inputs to the digest, URL, MIME type, signing and stream
 * helpers and compare literal results. SetHeaders ties these together: it sets the method, the
 * content type and the Authorization value on a request, and StringToSign exposes the text behind
 * that signature. The proxy tests then script replies into a fake HTTP client and run engine
 * frames until the task ends. They check the result, the requests sent, the error log and the
 * files on disk.
 */
#include "shell/storage/MimeTypeMap.h"
#include "shell/storage/ObjectStorageConfig.h"
#include "shell/storage/ObjectStorageDigest.h"
#include "shell/storage/ObjectStorageProxy.h"
#include "shell/storage/ObjectStorageUtils.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/http/FakeHttpClient.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvel::shell {
namespace {

namespace http = platform::http;
using platform::device::Secret;
using platform::log::Level;

// The expected Authorization values below were computed with this key; changing it, or the public
// key in Configured, makes them fail.
constexpr std::string_view kPrivateKey = "0f3c8e2a-6a4b-4d3e-9c1d-2b7e5f8a9c01";

// The suffix begins with a dot because it is appended directly to the bucket: "b" gives the host
// "b.storage.test".
ObjectStorageConfig Configured(std::string suffix = ".storage.test") {
    return {std::move(suffix), Secret("TOKEN_public-uuid"), Secret(std::string(kPrivateKey))};
}

// 76,800 bytes: more than two digest chunks.
std::string BinaryContent() {
    std::string bytes;
    for (int copy = 0; copy < 300; ++copy) {
        // The byte at offset i is i % 256, so the content includes zeros, line ends and values
        // above 127. A read in text mode or one that stops at a zero would change the digest.
        for (int b = 0; b < 256; ++b) {
            bytes.push_back(static_cast<char>(b));
        }
    }
    return bytes;
}

TEST(ObjectStorageMd5Test, DigestsOfKnownInputs) {
    struct Case {
        std::string_view text;
        std::string_view md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c", "43bc99102ce99a607b562e210927ab2c"}, // UTF-8 bytes as given
    };
    // These digests of bytes in memory come out in lower case, like those of GetMD5HashFromFile;
    // the overload taking an offset and a size gives capitals.
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectStorageUtils::GetMD5(c.text), c.md5) << c.text;
    }
}

TEST(ObjectStorageMd5Test, FileDigestsReadInChunksAndDifferFromBytesOnlyInCase) {
    orvel::test::TempDir dir;
    const std::string content = BinaryContent();
    orvel::test::WriteFile(dir / "blob.bin", content);

    // The in-memory digest is the reference: the file versions have to arrive at the same value
    // although they gather it over several reads.
    EXPECT_EQ(ObjectStorageUtils::GetMD5(content), "97ab7d414a0df5138afc887ee74a0aff");
    EXPECT_EQ(ObjectStorageUtils::GetMD5HashFromFile(dir / "blob.bin"), "97ab7d414a0df5138afc887ee74a0aff");
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "blob.bin", 0, 0), "97AB7D414A0DF5138AFC887EE74A0AFF");
    // The arguments are offset and size, not start and end: this covers bytes 1000 to 50999.
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "blob.bin", 1000, 50000), "9551DE787D5DF911FFF175AD080BA9FE");
    // From offset 70,000 there are 6,800 bytes left. A size of 0 means exactly those, and so does
    // the oversized request below, hence the equal digests.
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "blob.bin", 70000, 0), "14829F8CE50BBE34194A1535021067FF")
        << "size 0: the rest of the file";
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "blob.bin", 70000, 1'000'000), "14829F8CE50BBE34194A1535021067FF")
        << "a slice past the end stops at the end";
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "blob.bin", 90000, 10), "D41D8CD98F00B204E9800998ECF8427E")
        << "an offset past the end digests nothing";
    EXPECT_EQ(ObjectStorageUtils::GetContengLength(dir / "blob.bin"), 76800);
}

TEST(ObjectStorageMd5Test, AnUnreadableFileGivesNothingAndTheErrorLine) {
    orvel::test::TempDir dir;
    platform::log::Capture capture;
    EXPECT_EQ(ObjectStorageUtils::GetMD5HashFromFile(dir / "missing.bin"), std::nullopt);
    EXPECT_EQ(ObjectStorageUtils::GetMD5(dir / "missing.bin", 0, 0), std::nullopt);
    // One line for each of the two digest calls. The count is taken before GetContengLength runs,
    // so whatever that call logs is not covered.
    EXPECT_EQ(capture.Count("GetMD5HashFromFile() fail,error:"), 2u);
    EXPECT_EQ(ObjectStorageUtils::GetContengLength(dir / "missing.bin"), std::nullopt);
}

// The key is encoded as one piece, so its slashes become %2f and do not split the path. Hex digits
// are in lower case, each byte of a UTF-8 character is encoded separately, and an empty key adds
// no trailing slash.
TEST(ObjectStorageUrlTest, KeysAreFormEncodedWithBlanksAsPercent20) {
    struct Case {
        std::string_view key;
        std::string_view url;
    };
    const Case cases[] = {
        {"a b.png", "http://b.storage.test/a%20b.png"}, {"dir/x.png", "http://b.storage.test/dir%2fx.png"},
        {"1+1=2", "http://b.storage.test/1%2b1%3d2"},   {"keep-_.!*()", "http://b.storage.test/keep-_.!*()"},
        {"\xc3\xa9", "http://b.storage.test/%c3%a9"},   {"", "http://b.storage.test"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectStorageUtils::GetURL("b", c.key, ".storage.test"), c.url) << c.key;
    }
}

TEST(ObjectStorageMimeTest, ExtensionsAreLookedUpWithoutCaseAndWithOrWithoutTheDot) {
    struct Case {
        std::string_view extension;
        std::string_view type;
    };
    // Case and the leading dot do not matter: ".JPG" and "jpeg" give the same type. An unknown or
    // empty extension falls back to application/octet-stream and is not an error.
    const Case cases[] = {
        {".png", "image/png"},
        {"PNG", "image/png"},
        {".JPG", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".json", "application/json"},
        {".txt", "text/plain"},
        {".mp3", "audio/mpeg"},
        {".mp4", "video/mp4"},
        {".zip", "application/x-zip-compressed"},
        {".bin", "application/octet-stream"},
        {".nosuch", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MimeTypeMap::GetMimeType(c.extension), c.type) << c.extension;
    }
    // Here a whole path is passed, and the extension is taken from its end; "README" has none and
    // gets the fallback.
    EXPECT_EQ(ObjectStorageUtils::GetMimeType("photos/Face.PNG"), "image/png");
    EXPECT_EQ(ObjectStorageUtils::GetMimeType("README"), "application/octet-stream");
}

TEST(ObjectStorageDigestTest, ThePutTextCarriesTheContentTypeAndTheUnencodedKey) {
    http::HttpRequest request;
    // "up/42.png" is the local file and "42.png" the key in the bucket. SetHeaders has to run
    // before StringToSign, because the content type in the signed text belongs to the request it
    // fills.
    EXPECT_TRUE(ObjectStorageUtils::SetHeaders(request, "up/42.png", "avatars", "42.png", "PUT", Configured()));
    EXPECT_EQ(request.method, http::HttpMethod::Put);
    // The text is the method, an empty line, the content type, another empty line and then the
    // resource, with no newline at the end.
    EXPECT_EQ(ObjectStorageDigest::StringToSign("PUT", request, "avatars", "42.png"),
              "PUT\n\nimage/png\n\n/avatars/42.png");
    EXPECT_EQ(request.Header("Content-Type"), "image/png");
    EXPECT_EQ(request.Header("User-Agent"), "OrvelObjectStorage/1.0.2");
    // The value is the scheme, the public key, a colon and the signature. The private key enters
    // only through the signature.
    EXPECT_EQ(request.Header("Authorization"), "UCloud TOKEN_public-uuid:CAir4EwkPE7BvebfaX7UFmDcJ+I=");
}

TEST(ObjectStorageDigestTest, TheGetTextHasAnEmptyContentTypeAndSignsTheKeyAsItStands) {
    http::HttpRequest request;
    // The URL is set first to show that SetHeaders leaves it alone.
    request.url = ObjectStorageUtils::GetURL("avatars", "dir/a b.png", ".storage.test");
    // No local file is given for a download, so the content type stays empty although the key ends
    // in ".png".
    EXPECT_TRUE(ObjectStorageUtils::SetHeaders(request, {}, "avatars", "dir/a b.png", "GET", Configured()));
    EXPECT_EQ(request.method, http::HttpMethod::Get);
    EXPECT_EQ(request.url, "http://avatars.storage.test/dir%2fa%20b.png");
    // One key is used in two forms: "dir%2fa%20b.png" in the URL and "dir/a b.png" in the signed
    // text. Signing the encoded form would produce a different signature.
    EXPECT_EQ(ObjectStorageDigest::StringToSign("GET", request, "avatars", "dir/a b.png"),
              "GET\n\n\n\n/avatars/dir/a b.png");
    EXPECT_EQ(request.Header("Content-Type"), "");
    EXPECT_EQ(request.Header("Authorization"), "UCloud TOKEN_public-uuid:kQgtus0uOCBnZpQzi8HTwB+A86o=");
}

TEST(ObjectStorageDigestTest, StorageHeadersJoinTheTextInNameOrder) {
    // A request with no x-ucloud- header adds nothing at all to the text, not even an empty line.
    const std::vector<http::HttpHeader> none = {{"Content-Type", "image/png"}};
    EXPECT_EQ(ObjectStorageDigest::CanonicalizedUCloudHeaders(none), "");
    const std::vector<http::HttpHeader> some = {
        {"X-UCloud-Zeta", "1"}, {"Accept", "x"}, {"x-ucloud-alpha", "a"}, {"x-ucloud-alpha", "b"}};
    // Names are put in lower case and sorted, so alpha comes before Zeta although it was added
    // later. Repeated names are merged into one line with their values in the given order, "a,b";
    // Accept is left out, and each line ends with a newline.
    EXPECT_EQ(ObjectStorageDigest::CanonicalizedUCloudHeaders(some), "x-ucloud-alpha:a,b\nx-ucloud-zeta:1\n");
    EXPECT_EQ(ObjectStorageDigest::CanonicalizedResource("b", "dir/k"), "/b/dir/k");
}

TEST(ObjectStorageStreamTest, CopiesStopAtTheCountOrTheEndAndRewindTheSource) {
    const std::string content = BinaryContent();
    std::istringstream source(content);
    // Copies start where the source stands and not at its beginning, which is why the expected
    // text begins at offset 100.
    source.seekg(100);
    std::ostringstream first;
    // The count is in bytes, whatever the name says: 40000 copies 40,000 characters.
    EXPECT_EQ(ObjectStorageUtils::CopyNBit(first, source, 40000), 40000);
    EXPECT_EQ(first.str(), content.substr(100, 40000));
    EXPECT_EQ(source.tellg(), 100) << "the source is put back";

    std::ostringstream rest;
    EXPECT_EQ(ObjectStorageUtils::CopyNBit(rest, source, 1'000'000), 76700) << "stops where the source ends";
    // tellg returns -1 on a stream in a failed state, so getting 100 here also shows that running
    // into the end did not leave the source unusable.
    EXPECT_EQ(source.tellg(), 100);

    std::ostringstream all;
    // Copy takes no count and runs to the end. It finds the full remainder only because both
    // earlier copies put the source back to 100.
    ObjectStorageUtils::Copy(all, source);
    EXPECT_EQ(all.str(), content.substr(100));
    EXPECT_EQ(source.tellg(), 100);
}

TEST(ObjectStorageConfigTest, SettingsHaveNoDefaultKeysAndNeverShowThem) {
    const platform::device::Settings defaults = platform::device::Settings::Parse("{}", "test");
    EXPECT_FALSE(ObjectStorageConfig::FromSettings(defaults).IsAvailable());

    // Capturing starts before the settings are parsed, so that a key written to the log during
    // parsing would be caught by the loop below.
    platform::log::Capture capture;
    const platform::device::Settings settings = platform::device::Settings::Parse(
        R"({"object_storage_suffix": ".storage.test", "object_storage_public_key": "TOKEN_pub",
            "object_storage_private_key": "very-private"})",
        "test");
    const ObjectStorageConfig config = ObjectStorageConfig::FromSettings(settings);
    EXPECT_TRUE(config.IsAvailable());
    EXPECT_EQ(config.proxySuffix, ".storage.test");
    EXPECT_EQ(config.privateKey.Reveal(), "very-private");
    // Reveal is the explicit way to the value; formatting a Secret shows a placeholder, so a log
    // call that includes the key by mistake does not print it.
    EXPECT_EQ(fmt::format("{}", config.privateKey), "(hidden)");
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find("very-private"), std::string::npos) << line.text;
    }

    // A copy with one value blanked: the suffix and the private key are still there, so the empty
    // public key alone makes it unavailable.
    ObjectStorageConfig partial = config;
    partial.publicKey = Secret();
    EXPECT_FALSE(partial.IsAvailable()) << "every one of the three is needed";
}

// The transfers, against the fake HTTP client; the loopback tests send real requests.
class ObjectStorageProxyTest : public ::testing::Test {
protected:
    ObjectStorageProxyTest() {
        // Scripted replies are delivered by Pump, so even the fake client needs a frame before a
        // task can end.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_http.Pump(); });
    }
    // Ten frames are enough because no real network is involved, so there is no sleep and no
    // clock. A failed transfer has to end in an ordinary result; a faulted task counts as an error
    // in every test here.
    template <class T> T Finish(platform::Task<T> task) {
        for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame) {
            m_engine.RunFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        return task.Result();
    }

    platform::Engine m_engine;
    http::FakeHttpClient m_http;
    orvel::test::TempDir m_dir;
};

TEST_F(ObjectStorageProxyTest, WithoutKeysNothingIsSentAndTheGapIsLoggedOnce) {
    ObjectStorageProxy storage(m_http, ObjectStorageConfig{});
    // The file to upload exists, so the refusal can only come from the missing configuration.
    orvel::test::WriteFile(m_dir / "a.png", "png");
    platform::log::Capture capture;
    EXPECT_FALSE(storage.IsAvailable());
    EXPECT_EQ(Finish(storage.DownloadFileAsync("b", "k")), std::nullopt);
    EXPECT_FALSE(Finish(storage.UploadFileAsync("b", "k", m_dir / "a.png")));
    EXPECT_FALSE(Finish(storage.GetFile("b", "k", m_dir / "out.bin")));
    EXPECT_TRUE(m_http.Requests().empty());
    // Three calls were refused, yet the message appears once: the proxy remembers that it has
    // already reported it.
    EXPECT_EQ(capture.Count("the client is unavailable"), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.bin"));
}

TEST_F(ObjectStorageProxyTest, OnlyA200ReplyIsADownload) {
    const std::string url = "http://b.storage.test/k.png";
    struct Case {
        http::HttpResponse reply;
        std::string_view logged;
    };
    // 204 is a success status in HTTP but still not a download. The timeout has no status, so its
    // expected text stops after the colon.
    const Case cases[] = {
        {http::HttpResponse::WithStatus(404, "no such key"), "GetFile b.storage.test/k.png: HTTP 404"},
        {http::HttpResponse::WithStatus(204), "HTTP 204"},
        {http::HttpResponse::WithStatus(500, "oops"), "HTTP 500"},
        {http::HttpResponse::WithError(http::HttpError::Timeout), "GetFile b.storage.test/k.png: "},
    };
    ObjectStorageProxy storage(m_http, Configured());
    for (const auto& c : cases) {
        // The reply is scripted just before the request that uses it, so each case meets its own
        // reply although all share one URL and one proxy.
        m_http.ScriptOnce(http::HttpMethod::Get, url, c.reply);
        platform::log::Capture capture;
        EXPECT_EQ(Finish(storage.DownloadFileAsync("b", "k.png")), std::nullopt) << c.logged;
        EXPECT_TRUE(capture.Contains(c.logged, Level::Error)) << c.logged;
    }
    // The same proxy succeeds after four failures, so an error must not put it out of use.
    m_http.ScriptOnce(http::HttpMethod::Get, url, http::HttpResponse::WithStatus(200, "bytes"));
    EXPECT_EQ(Finish(storage.DownloadFileAsync("b", "k.png")), "bytes");
}

TEST_F(ObjectStorageProxyTest, GetFileReplacesTheFileOnlyWithAWholeObject) {
    const std::string url = "http://b.storage.test/k.png";
    orvel::test::WriteFile(m_dir / "k.png", "old");
    ObjectStorageProxy storage(m_http, Configured());
    // The refused reply has a body, "partial", to prove that the old file is left alone until the
    // status is known to be 200.
    m_http.ScriptOnce(http::HttpMethod::Get, url, http::HttpResponse::WithStatus(403, "partial"));
    EXPECT_FALSE(Finish(storage.GetFile("b", "k.png", m_dir / "k.png")));
    EXPECT_EQ(orvel::test::ReadFile(m_dir / "k.png"), "old");
    m_http.ScriptOnce(http::HttpMethod::Get, url, http::HttpResponse::WithStatus(200, "new"));
    EXPECT_TRUE(Finish(storage.GetFile("b", "k.png", m_dir / "k.png")));
    EXPECT_EQ(orvel::test::ReadFile(m_dir / "k.png"), "new");
}

TEST_F(ObjectStorageProxyTest, AMissingFileIsNotUploaded) {
    ObjectStorageProxy storage(m_http, Configured());
    platform::log::Capture capture;
    EXPECT_FALSE(Finish(storage.UploadFileAsync("b", "k", m_dir / "missing.png")));
    EXPECT_TRUE(capture.Contains((m_dir / "missing.png").string() + " does not exist", Level::Error));
    // The folder does exist, so a plain existence check would let it through; the path has to be a
    // regular file.
    EXPECT_FALSE(Finish(storage.UploadFileAsync("b", "k", m_dir.Path()))) << "a folder is not a file to upload";
    EXPECT_TRUE(m_http.Requests().empty());
}

TEST_F(ObjectStorageProxyTest, OnlyA200ReplyIsAnUpload) {
    // The script must name the URL as it is sent, with the slash of "up/a.png" encoded, or the
    // fake client would find no reply for it.
    const std::string url = "http://b.storage.test/up%2fa.png";
    orvel::test::WriteFile(m_dir / "a.png", "png");
    struct Case {
        http::HttpResponse reply;
        bool uploaded;
    };
    // Only 200 counts: 201 is treated as a failure even though it is a success status in HTTP.
    const Case cases[] = {
        {http::HttpResponse::WithStatus(200), true},
        {http::HttpResponse::WithStatus(201), false},
        {http::HttpResponse::WithStatus(403, "SignatureDoesNotMatch"), false},
        {http::HttpResponse::WithError(http::HttpError::Timeout), false},
    };
    ObjectStorageProxy storage(m_http, Configured());
    for (const auto& c : cases) {
        m_http.ScriptOnce(http::HttpMethod::Put, url, c.reply);
        platform::log::Capture capture;
        EXPECT_EQ(Finish(storage.UploadFileAsync("b", "up/a.png", m_dir / "a.png")), c.uploaded) << c.reply.status;
        // Checks both directions: each failure logs the PutFile line, and the successful upload
        // must not.
        EXPECT_EQ(capture.Contains("[ObjectStorage] PutFile b.storage.test/up%2fa.png: ", Level::Error), !c.uploaded)
            << c.reply.status;
    }
    // Four cases and four requests: a failed upload is not sent again. Being an ASSERT, it also
    // guarantees that the list is not empty when back() is read.
    ASSERT_EQ(m_http.CountRequests(http::HttpMethod::Put, url), std::size(cases));
    const http::HttpRequest& sent = m_http.Requests().back();
    EXPECT_EQ(sent.body, "png");
    EXPECT_EQ(sent.timeout, ObjectStorageProxy::kPutTimeout);
}

} // namespace
} // namespace orvel::shell
