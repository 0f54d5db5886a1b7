/*
 * Turns a transport outcome or an HTTP status into text and builds ready-made responses. The error
 * decides first: FailureText looks at the status only when no transport error is set, and the two
 * builders fill one side each.
 */
#include "platform/http/HttpResponse.h"

#include <fmt/format.h>

namespace orvel::platform::http {

std::string_view ToString(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "None";
    case HttpError::Timeout:
        return "Timeout";
    case HttpError::DnsFailure:
        return "DnsFailure";
    case HttpError::ConnectionRefused:
        return "ConnectionRefused";
    case HttpError::ConnectionFailed:
        return "ConnectionFailed";
    case HttpError::Tls:
        return "Tls";
    case HttpError::TooLarge:
        return "TooLarge";
    case HttpError::Cancelled:
        return "Cancelled";
    case HttpError::InvalidRequest:
        return "InvalidRequest";
    case HttpError::Other:
        return "Other";
    }
    // Reached only by a value outside the enumerators, which then reads as Other.
    return "Other";
}

std::string_view DefaultErrorText(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "";
    case HttpError::Timeout:
        return "Request timed out";
    case HttpError::DnsFailure:
        return "Host name not found";
    case HttpError::ConnectionRefused:
        return "Connection refused";
    case HttpError::ConnectionFailed:
        return "Connection failed";
    case HttpError::Tls:
        return "Secure connection failed";
    case HttpError::TooLarge:
        return "Response too large";
    case HttpError::Cancelled:
        return "Request cancelled";
    case HttpError::InvalidRequest:
        return "Invalid request";
    case HttpError::Other:
        return "Transfer failed";
    }
    return "Transfer failed";
}

// The view points into this response's headers, so it must not outlive them. An absent header and
// one with an empty value look the same.
std::string_view HttpResponse::Header(std::string_view name) const {
    for (const auto& header : headers) {
        if (HeaderNameEquals(header.name, name))
            return header.value;
    }
    return {};
}

std::string HttpResponse::FailureText() const {
    // A specific errorText wins over the stock text for the error.
    if (!Completed())
        return errorText.empty() ? std::string(DefaultErrorText(error)) : errorText;
    if (Succeeded())
        return {};
    // Every status outside 200 to 299 gets here, 302 included. Status 404 with no reason gives
    // "HTTP 404", without a trailing space.
    if (reason.empty())
        return fmt::format("HTTP {}", status);
    return fmt::format("HTTP {} {}", status, reason);
}

HttpResponse HttpResponse::WithStatus(int status, std::string body) {
    HttpResponse response;
    // The reason stays empty, so FailureText shows just the number for a failing status.
    response.status = status;
    response.body = std::move(body);
    return response;
}

HttpResponse HttpResponse::WithError(HttpError error) {
    HttpResponse response;
    // The status stays 0, as no response arrived.
    response.error = error;
    response.errorText = DefaultErrorText(error);
    return response;
}

} // namespace orvel::platform::http
