#pragma once
// The signature of object-storage requests: an HMAC-SHA1, keyed with the private key, over a canonical text
// of the request, sent in the Authorization header as "UCloud <public key>:<Base64 signature>".
//
// Text signed (no line feed at the end):
//   <method> \n <Content-MD5 header> \n <Content-Type header> \n \n <x-ucloud- headers> /<bucket>/<key>
// The key is signed as it stands, not URL-encoded. The date line is empty; this client never sets
// Content-MD5 or x-ucloud- headers, so those parts are empty for its own requests.

#include "platform/http/HttpRequest.h"
#include "shell/storage/ObjectStorageConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {

// Where the signature goes; the header field is the only kind.
enum class RequestHeadType { HEAD_FIELD_CHECK = 0 };

class ObjectStorageDigest {
public:
    // The Authorization value for the request. `method` is named separately because the HTTP client's
    // request knows only the methods it can send.
    static std::string SignRequst(std::string_view method, const platform::http::HttpRequest& request,
                                  RequestHeadType kind, std::string_view bucket, std::string_view key,
                                  const ObjectStorageConfig& config);
    static std::string StringToSign(std::string_view method, const platform::http::HttpRequest& request,
                                    std::string_view bucket, std::string_view key);
    // "/" + bucket + "/" + key.
    static std::string CanonicalizedResource(std::string_view bucket, std::string_view key);
    // One "name:value\n" line per header whose name begins with "x-ucloud-" (names lower-cased, ordered by
    // name, values of one name joined by ","); empty when there are none.
    static std::string CanonicalizedUCloudHeaders(const std::vector<platform::http::HttpHeader>& headers);
};

} // namespace orvel::shell
