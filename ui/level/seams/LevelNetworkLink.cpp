/*
 * Sends two level requests through whichever net::Network the installed getter returns at that
 * moment and turns each outcome into one callback. The network is fetched anew per call, so a
 * request made after the connection changed uses the current object. Requests that cannot be sent
 * answer synchronously, before the method returns; the others answer from the request layer's
 * callbacks. The two requests keep their tasks in separate members, so starting a draw leaves a
 * pending life request's task in place.
 */
#include "ui/level/seams/LevelNetworkLink.h"

#include "net/Network.h"
#include "platform/core/Log.h"
#include "schema/protocol/RequestIdentity.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/lives/LifeGifts.h"

#include "PBCharge.pb.h"

#include <memory>

namespace orvel::ui::level {

namespace {

constexpr std::string_view kGetRandNumPath = "brindle/getrandnum";

} // namespace

// No network object counts as unreachable. This asks about the device's internet and not about
// IsOffline, which gates the life request below.
bool LevelNetworkLink::IsReachable() const {
    const net::Network* network = Get();
    return network != nullptr && !network->IsNoInternet();
}

void LevelNetworkLink::GetSendLifeRequest(std::function<void(std::optional<ui::level::GuildLivesReply>)> done) {
    net::Network* network = Get();
    if (network == nullptr || network->IsOffline()) {
        done(std::nullopt);
        return;
    }
    // The request layer answers exactly one of the two callbacks, on the main thread.
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    // Both callbacks need the same done, which can be moved only once, so it sits behind a shared
    // pointer that each lambda copies.
    m_pending = network->GetSendLifeRequest([shared](const std::string&) { (*shared)(std::nullopt); },
                                            [shared](const ::pb::GetSendLifeReply& reply) {
                                                ui::level::GuildLivesReply answer;
                                                answer.code = reply.commonreply().code();
                                                for (const auto& message : reply.lifes()) {
                                                    answer.messageIds.push_back(std::to_string(message.msg().mid()));
                                                }
                                                // The list settles the gifts a stop or a lost reply left.
                                                player::PlayerData* player = ui::UIServices::Player();
                                                // Runs before the answer is moved into the callback,
                                                // as it still reads messageIds. A non-zero code
                                                // skips settling, yet the caller still gets that
                                                // answer with its code.
                                                if (answer.code == 0 && player != nullptr) {
                                                    LifeGifts::Settle(*player, answer.messageIds);
                                                }
                                                (*shared)(std::move(answer));
                                            });
}

void LevelNetworkLink::GetRandNum(std::function<void(const ::pb::GetRandNumReply*, const std::string&)> done) {
    net::Network* network = Get();
    if (network == nullptr) {
        done(nullptr, "No Network");
        return;
    }
    ::pb::GetRandNumRequest request;
    try {
        // Identity is evaluated before StampIdentity is entered, so when it throws the request
        // stays unstamped and its account id empty. The check below then covers both a missing
        // record and an empty id.
        schema::protocol::StampIdentity(request, network->Identity(net::UserIdSource::LocalSave));
    } catch (const net::NoPlayerRecord&) {
    }
    // The request layer sends nothing without a user id and then answers neither callback.
    if (request.accountid().empty()) {
        platform::log::Warning("[Match3] the slot machine's draw needs a user id in the local save");
        done(nullptr, "no user id");
        return;
    }
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    // The request is moved away here, so the account id has to be checked earlier. On success done
    // gets the address of the layer's reply and an empty error; this class keeps no copy of the
    // reply.
    m_draw = network->GetServerRequest<::pb::GetRandNumReply>(
        std::move(request), std::string(kGetRandNumPath),
        [shared](const std::string& error) { (*shared)(nullptr, error); },
        [shared](const ::pb::GetRandNumReply& reply) { (*shared)(&reply, std::string()); });
}

} // namespace orvel::ui::level
