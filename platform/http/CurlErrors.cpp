/*
 * Sorts curl's many result codes into the few HttpError kinds the client reports, grouped by the
 * stage that failed. CurlHttpClient's Finish calls it once a transfer is done, unless a callback
 * had already marked the response too large.
 */
#include "platform/http/CurlErrors.h"

#include <curl/curl.h>

#include <cerrno>

namespace orvel::platform::http {

HttpError ClassifyCurlResult(int curlCode, long osErrno) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return HttpError::None;

    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;

    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::DnsFailure;

    case CURLE_COULDNT_CONNECT:
        // The errno matters only for this code: ECONNREFUSED means the host answered but refused
        // the port, while ETIMEDOUT, for example, gives ConnectionFailed.
        return osErrno == ECONNREFUSED ? HttpError::ConnectionRefused : HttpError::ConnectionFailed;

    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return HttpError::ConnectionFailed;

    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpError::Tls;

    // Curl's own size limit ends here. A stop by OnBody or OnHeader arrives as CURLE_WRITE_ERROR,
    // which would fall to Other, hence Finish's separate tooLarge flag.
    case CURLE_FILESIZE_EXCEEDED:
        return HttpError::TooLarge;

    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return HttpError::InvalidRequest;

    // Codes not listed land here, such as CURLE_TOO_MANY_REDIRECTS.
    default:
        return HttpError::Other;
    }
}

} // namespace orvel::platform::http
