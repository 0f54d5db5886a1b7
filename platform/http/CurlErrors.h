#pragma once
// How curl's result codes map onto `HttpError`. Used by `CurlHttpClient`; its own header so that the table can
// be tested without provoking every failure on a real network.

#include "platform/http/HttpResponse.h"

namespace orvel::platform::http {

// `curlCode` is a CURLcode; `osErrno` is CURLINFO_OS_ERRNO of the transfer (it tells a refused connection from
// an unreachable host, which curl reports with the same code).
HttpError ClassifyCurlResult(int curlCode, long osErrno);

} // namespace orvel::platform::http
