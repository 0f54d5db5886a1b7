#pragma once
// The task form of `HttpClient::Send`, for flows written as coroutines:
//
//   HttpResponse response = co_await SendAsync(http, std::move(request));
//   if (!response.Succeeded()) throw std::runtime_error(response.FailureText());
//
// The task completes with the response whatever it holds: transport failures and error statuses are values,
// not exceptions, so each caller decides what counts as a failure. The awaiting flow resumes on the main
// thread after the Pump that completed the request. If the client goes away first, the task is abandoned
// (its awaiters never continue), as with any task whose source is dropped.

#include "platform/core/Task.h"
#include "platform/http/HttpClient.h"

namespace orvel::platform::http {

// `id`, when given, receives the request's id for `HttpClient::Cancel`; the task then completes with
// HttpError::Cancelled.
Task<HttpResponse> SendAsync(HttpClient& client, HttpRequest request, RequestId* id = nullptr);

} // namespace orvel::platform::http
