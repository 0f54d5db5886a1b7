/*
 * Bridges a completion to a task: the completion owns the source and sets its result.
 */
#include "platform/http/HttpTask.h"

namespace orvel::platform::http {

Task<HttpResponse> SendAsync(HttpClient& client, HttpRequest request, RequestId* id) {
    TaskCompletionSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    RequestId sent = client.Send(std::move(request), [source = std::move(source)](HttpResponse response) mutable {
        source.SetResult(std::move(response));
    });
    // Set in time for any completion, which never runs inside Send.
    if (id)
        *id = sent;
    return task;
}

} // namespace orvel::platform::http
