#pragma once
// Who sends a game API request: the player's server user id and the session token.
//
// Nearly every request opens with AccountID and UserToken, but at numbers that differ from message to
// message; StampIdentity finds them by name, so one call fills any request:
//
//     auto request = MakeRequest<pb::GetLotteryDataRequest>(identity);
//
// The builders of the topic files (ShareCodeRules.h, GuildRules.h, ...) start from MakeRequest and add the
// arguments of their request.

#include <google/protobuf/message.h>

#include <string>

namespace orvel::schema::protocol {

struct RequestIdentity {
    std::string accountId; // user_id of the save record
    std::string userToken; // session token of the last enter-game reply with code 0; empty while none
};

// Writes the identity into the request's AccountID and UserToken fields. A type without one of them (the
// entry query, the login-data request) keeps that field absent.
void StampIdentity(google::protobuf::Message& request, const RequestIdentity& identity);

template <class Request> Request MakeRequest(const RequestIdentity& identity) {
    Request request;
    StampIdentity(request, identity);
    return request;
}

} // namespace orvel::schema::protocol
