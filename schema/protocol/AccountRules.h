#pragma once
// The account and cloud-save channel's envelope: building a PBReq, reading a PBResp's status, and the list of
// bound platform accounts.

#include "PBHttp.pb.h"

#include <google/protobuf/message.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::protocol {

// Operations that expect an inner reply (GetVersion, GetPlayer, CreatePack, GetUserId, GetAccounts); the
// others are status-only.
bool IsTypedAccountRequest(Orvel::PBReq::EType type);

// The envelope of one operation: the user id (left empty for CreatePack and GetUserId), the serialized inner
// request (nothing for `inner` null), and on typed requests platID 1 and the country ("unKnown" while it is
// not known). A status-only request needs an inner request: nothing without one (logged).
std::optional<Orvel::PBReq> BuildAccountRequest(Orvel::PBReq::EType type, std::string_view userId,
                                                const google::protobuf::Message* inner, std::string_view country);

// The error text of a failed exchange: the operation's name, the code and msg, each separated by one space.
std::string AccountFailureText(Orvel::PBReq::EType type, const Orvel::PBResp& reply);

// The bound accounts, kept by value: adding an equal entry changes nothing, removing takes only an entry equal
// in kind and id. True when the list changed.
bool AddBoundAccount(google::protobuf::RepeatedPtrField<Orvel::PBAccount>& accounts, const Orvel::PBAccount& account);
bool RemoveBoundAccount(google::protobuf::RepeatedPtrField<Orvel::PBAccount>& accounts,
                        const Orvel::PBAccount& account);

// The sign-in road's code for a platform account already bound to another user.
inline constexpr int32_t kAccountAlreadyBoundCode = 128;

} // namespace orvel::schema::protocol
