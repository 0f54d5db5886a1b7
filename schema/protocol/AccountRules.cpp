/*
 * Wraps account operations in a PBReq envelope and edits a repeated field of bound accounts in
 * place. IsTypedAccountRequest steers BuildAccountRequest twice: it decides whether a missing
 * inner message is acceptable and whether platform and country are filled in. Nothing here keeps
 * state, so the list and the messages stay with the caller.
 */
#include "schema/protocol/AccountRules.h"

#include "platform/core/Log.h"
#include "schema/MessageEquality.h"
#include "schema/protocol/SessionRules.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;
using Orvel::PBReq;

bool IsTypedAccountRequest(PBReq::EType type) {
    switch (type) {
    case PBReq::GetVersion:
    case PBReq::GetPlayer:
    case PBReq::CreatePack:
    case PBReq::GetUserId:
    case PBReq::GetAccounts:
        return true;
    default:
        return false;
    }
}

std::optional<PBReq> BuildAccountRequest(PBReq::EType type, std::string_view userId,
                                         const google::protobuf::Message* inner, std::string_view country) {
    const bool typed = IsTypedAccountRequest(type);
    if (!typed && inner == nullptr) {
        log::Error("[Account] {} needs an inner request; nothing is sent", PBReq::EType_Name(type));
        return std::nullopt;
    }
    PBReq request;
    request.set_type(type);
    // A user id passed along with CreatePack or GetUserId is dropped here, so callers need not
    // blank it first.
    if (type != PBReq::CreatePack && type != PBReq::GetUserId) {
        request.set_user_id(std::string(userId));
    }
    if (inner != nullptr) {
        // The inner message travels as protobuf binary, so the receiver has to know its type from
        // the operation.
        request.set_data(inner->SerializeAsString());
    }
    if (typed) {
        request.set_platid(1);
        request.set_country(country.empty() ? std::string(kUnknownCountry) : std::string(country));
    }
    return request;
}

std::string AccountFailureText(PBReq::EType type, const Orvel::PBResp& reply) {
    return fmt::format("{} {} {}", PBReq::EType_Name(type), reply.code(), reply.msg());
}

bool AddBoundAccount(google::protobuf::RepeatedPtrField<Orvel::PBAccount>& accounts, const Orvel::PBAccount& account) {
    const bool present = std::any_of(accounts.begin(), accounts.end(),
                                     [&](const Orvel::PBAccount& bound) { return MessageEquals(bound, account); });
    if (present) {
        return false;
    }
    *accounts.Add() = account;
    return true;
}

bool RemoveBoundAccount(google::protobuf::RepeatedPtrField<Orvel::PBAccount>& accounts,
                        const Orvel::PBAccount& account) {
    for (int i = 0; i < accounts.size(); ++i) {
        if (MessageEquals(accounts.Get(i), account)) {
            // Only the first equal entry goes. Returning at once also keeps the loop from going on
            // over indexes that the deletion has shifted.
            accounts.DeleteSubrange(i, 1);
            return true;
        }
    }
    return false;
}

} // namespace orvel::schema::protocol
