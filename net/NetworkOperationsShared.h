#pragma once
// What the sources of the network's operations share: the run of one operation row by the form of its row,
// the request identity the frame stamps later, and the macros that spell an operation as its row. Included
// by net/Network*Operations.cpp only; each of them #undefs the macros at its end.

#include "net/OperationTable.h"
#include "platform/core/Log.h"
#include "schema/protocol/RequestIdentity.h"
#include "shell/storage/LocalData.h"

namespace orvel::net {

namespace log = platform::log;
namespace proto = schema::protocol;
using platform::Task;

namespace operations {

// The rank list that UploadRankInfo always sets.
inline constexpr uint32_t kUploadRankId = 1000001;
inline constexpr std::string_view kTipTable = "Match3";
inline constexpr std::string_view kMailRewardFailTip = "ui_mail_getReward_Fail_msg";

// The requests are built without an identity: the frame stamps it when it sends.
inline const proto::RequestIdentity kNoIdentity;

template <class Request> Request Empty() {
    return Request();
}

// A method of the wrong shape for its row does not compile.
consteval const OperationRow& CallbackRow(const OperationRow& row) {
    if (row.form == OperationForm::Value)
        throw "a value-form row has no callbacks";
    return row;
}
consteval std::string_view ValuePath(const OperationRow& row) {
    if (row.form != OperationForm::Value)
        throw "not a value-form row";
    return row.path;
}

} // namespace operations

using namespace operations;

template <class Reply, class Build>
Task<bool> Network::Run(const OperationRow& row, Build build, ErrorCallback errCallBack,
                        ReplyCallback<Reply> finishCallBack, bool isBackEnd) {
    const Operation op = row.ToOperation(isBackEnd);
    if (row.form == OperationForm::Plain || row.form == OperationForm::SessionFirst) {
        std::string transportFailure;
        try {
            if (row.form == OperationForm::SessionFirst)
                co_await EnsureLogin();
            co_return co_await Frame<Reply>(op, build(), std::move(errCallBack), std::move(finishCallBack));
        } catch (const HttpFailure& transport) {
            transportFailure = transport.what();
        }
        // An expected failure (no network, a time-out, an error status): one line with the operation's name,
        // and the task fails for whoever awaits it.
        log::Warning("[Network] {} failed: {}", row.name, transportFailure);
        throw OperationFailure(transportFailure);
    }
    std::string failure;
    try {
        if (row.needsToken && UserToken().empty())
            co_return false;
        co_return co_await Frame<Reply>(op, build(), errCallBack, std::move(finishCallBack));
    } catch (const HttpFailure& transport) {
        failure = transport.what(); // the transport has passed it to errCallBack already
    } catch (const std::exception& caught) {
        failure = caught.what();
        if (row.form == OperationForm::Caught && errCallBack)
            errCallBack(failure);
    }
    if (row.failureToast)
        Hooks().ShowTip(kTipTable, kMailRewardFailTip, failure);
    co_return false;
}

// A callback-form operation: the row of (Request, Reply, name) run with the request `build` makes.
#define ORVEL_OPERATION(Request, Reply, name, build, ...)                                                              \
    Run<pb::Reply>(CallbackRow(OperationOf<pb::Request, pb::Reply>(name)), build, std::move(errCallBack),              \
                   std::move(finishCallBack) __VA_OPT__(, ) __VA_ARGS__)
// A value-form operation.
#define ORVEL_VALUE_OPERATION(Request, Reply, name, request)                                                           \
    CallAsync<pb::Reply>(std::string(ValuePath(OperationOf<pb::Request, pb::Reply>(name))), request)

// A callback-form operation whose request carries nothing but the identity.
#define ORVEL_EMPTY_OPERATION(name, Request, Reply)                                                                    \
    Task<bool> Network::name(ErrorCallback errCallBack, ReplyCallback<pb::Reply> finishCallBack) {                     \
        return ORVEL_OPERATION(Request, Reply, #name, Empty<pb::Request>);                                             \
    }

} // namespace orvel::net
