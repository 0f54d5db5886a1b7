/*
 * Connects the mailbox to the rest of the program: mail requests to the network, mail components
 * to the type registry, the mailbox to the player's feature slots, and the mail entry to the main
 * screen. The network and the panel manager are reached through getters called at the time of use,
 * so either may be absent or replaced between calls. The constructor installs the mail feature,
 * and the destructor withdraws it if it is still the installed one.
 */
#include "social/mail/MailComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "social/mail/UIMail.h"
#include "social/mail/UIMailCountdown.h"
#include "social/mail/UIMailOverview.h"
#include "ui/framework/UIManager.h"

namespace orvel::social::mail {

namespace {

// Stands in for an exchange when there is no connection: it reports through the error callback if
// one is given, then ends with false, so callers handle it like any failed request.
platform::Task<bool> Unsent(net::ErrorCallback onError) {
    if (onError) {
        onError("No Network");
    }
    co_return false;
}

} // namespace

void RegisterMailTypes() {
    // The initializer of a static local runs once, so calling this for another composition does
    // not register the types twice.
    static const bool registered = [] {
        UIMailCountdown::RegisterType();
        UIMailItemWidget::RegisterType();
        UIMailDetailWidget::RegisterType();
        UIMail::RegisterType();
        UIMailOverview::RegisterType();
        return true;
    }();
    (void)registered;
}

platform::Task<bool> NetworkMailServer::GetMailStatus(net::ErrorCallback onError,
                                                      MailReply<pb::GetUserMailStatusReply> onReply) {
    // The connection is looked up for each request and not stored. The conditional evaluates just
    // one branch, so the callbacks are moved a single time.
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetMailStatus(std::move(onError), std::move(onReply)) : Unsent(std::move(onError));
}

platform::Task<bool> NetworkMailServer::GetAllMail(net::ErrorCallback onError, MailReply<pb::GetUserMailReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetAllMail(std::move(onError), std::move(onReply)) : Unsent(std::move(onError));
}

platform::Task<bool> NetworkMailServer::TakeMailRewards(int64_t mailId, net::ErrorCallback onError,
                                                        MailReply<pb::TakeMailRewardsReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->TakeMailRewards(mailId, std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkMailServer::TakeAllMailRewards(std::vector<int64_t> mails, net::ErrorCallback onError,
                                                           MailReply<pb::TakeAllMailRewardsReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->TakeAllMailRewards(std::move(mails), std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkMailServer::DeleteAllUsedMails(std::vector<int64_t> mails, net::ErrorCallback onError,
                                                           MailReply<pb::DeleteMailUsedReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->DeleteAllUsedMails(std::move(mails), std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

bool NetworkMailServer::IsOffline() const {
    net::Network* network = m_network ? m_network() : nullptr;
    // Having no connection counts as being offline.
    return network == nullptr || network->IsOffline();
}

MailComposition::MailComposition(MailCompositionOptions options) : m_options(std::move(options)) {
    RegisterMailTypes();
    // The current set is copied and changed in its mail field alone, so features installed by
    // others stay in place.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.mail = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
}

MailComposition::~MailComposition() {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // If another composition has installed its own mail feature since, that one is left alone.
    if (features.mail == &m_feature) {
        features.mail = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void MailComposition::AddFactories(player::FeatureFactories& factories, std::shared_ptr<IMailServer> server) {
    // The factory holds the shared server, and the getter given to the mailbox holds it too, so
    // the server outlives the factories if a mailbox still uses it.
    factories.Set(player::FeatureSlot::PlayerMail, [server](player::PlayerData& player) {
        // The clock getter keeps a bare pointer to the player, so the mailbox must not outlive the
        // player data.
        player::PlayerData* owner = &player;
        return std::unique_ptr<player::IFeatureController>(std::make_unique<MailData>(MailDataContext{
            .player = player,
            .server = [server] { return server.get(); },
            .nowUnix = [owner] { return owner->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp(); }}));
    });
}

// Runs while the owner is still being constructed, so it just stores the reference. The owner's
// options are read later, in Open.
MailComposition::Feature::Feature(MailComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kMail, *this)) {}

void MailComposition::Feature::AttachEntry(platform::GameObject& entry) {
    // The entry may be attached more than once, and the test keeps it to one overview component.
    if (entry.GetComponent<UIMailOverview>() == nullptr) {
        entry.AddComponent<UIMailOverview>();
    }
}

void MailComposition::Feature::Open() {
    // Both the getter and the manager it returns may be empty; either case logs a warning and
    // opens nothing.
    ui::UIManager* panels = m_owner.m_options.panels ? m_owner.m_options.panels() : nullptr;
    if (panels == nullptr) {
        platform::log::Warning("[Mail] no panel manager: the mail panel cannot open");
        return;
    }
    panels->Open(UIMail::kUIName);
}

} // namespace orvel::social::mail
