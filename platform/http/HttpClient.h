#pragma once
// The HTTP seam of the program: the game sends through an `HttpClient` so that tests can swap in
// `FakeHttpClient`. The real one is `CurlHttpClient`.
//
//   RequestId id = client.Send(std::move(request), [](HttpResponse r) { ... });   // main thread
//   ...
//   client.Pump();   // once per frame: advances transfers, runs completions
//
// Every request ends with exactly one completion, run from a later `Pump` on the thread that pumps (the main
// thread), never inside `Send`, even for a request refused at once. So code after `Send` always runs before
// the completion, and a task built on it never hangs.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace orvel::platform::http {

using RequestId = std::uint64_t;
inline constexpr RequestId kNoRequest = 0;

using HttpCompletion = std::function<void(HttpResponse response)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a request and returns its id (never kNoRequest). `onComplete` may be empty.
    virtual RequestId Send(HttpRequest request, HttpCompletion onComplete) = 0;
    // Stops a request whose completion has not run yet; the completion then runs on the next Pump with
    // HttpError::Cancelled. False (and nothing happens) when the id is unknown or already completed.
    virtual bool Cancel(RequestId id) = 0;
    // Advances the transfers without blocking and runs the completions that are due. Not re-entrant: a
    // completion may Send or Cancel, but not Pump, and must not destroy the client.
    virtual void Pump() = 0;
    // Requests whose completion has not run yet.
    virtual std::size_t InFlight() const = 0;
};

} // namespace orvel::platform::http
