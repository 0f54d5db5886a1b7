#pragma once
// The mailbox in the running program: `MailData` in the player state's PlayerMail slot over the game
// connection's mail operations, the mail panel's prefab types, and the main screen's mail entry (its
// polling and red dot, and its press, which opens "UI_Mail").
//
//   social::mail::MailComposition mail({.network = [&] { return connection.Network(); },
//                                       .panels = [&] { return panelManager; }});
//   social::mail::MailComposition::AddFactories(factories, [&] { return connection.Network(); });
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "social/mail/MailData.h"

#include <functional>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::social::mail {

// The prefab components of the mail panel and its entry.
void RegisterMailTypes();

// The mail operations of the request layer; a missing connection sends nothing and fails the exchange.
class NetworkMailServer final : public IMailServer {
public:
    explicit NetworkMailServer(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    platform::Task<bool> GetMailStatus(net::ErrorCallback onError,
                                       MailReply<pb::GetUserMailStatusReply> onReply) override;
    platform::Task<bool> GetAllMail(net::ErrorCallback onError, MailReply<pb::GetUserMailReply> onReply) override;
    platform::Task<bool> TakeMailRewards(int64_t mailId, net::ErrorCallback onError,
                                         MailReply<pb::TakeMailRewardsReply> onReply) override;
    platform::Task<bool> TakeAllMailRewards(std::vector<int64_t> mails, net::ErrorCallback onError,
                                            MailReply<pb::TakeAllMailRewardsReply> onReply) override;
    platform::Task<bool> DeleteAllUsedMails(std::vector<int64_t> mails, net::ErrorCallback onError,
                                            MailReply<pb::DeleteMailUsedReply> onReply) override;
    bool IsOffline() const override;

private:
    std::function<net::Network*()> m_network;
};

struct MailCompositionOptions {
    std::function<ui::UIManager*()> panels{};
};

class MailComposition {
public:
    explicit MailComposition(MailCompositionOptions options);
    ~MailComposition();
    MailComposition(const MailComposition&) = delete;
    MailComposition& operator=(const MailComposition&) = delete;

    // The PlayerMail slot: a mailbox over `server` (kept alive by the mailbox).
    static void AddFactories(player::FeatureFactories& factories, std::shared_ptr<IMailServer> server);

private:
    class Feature final : public meta::main_screen::IMailFeature, public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(MailComposition& owner);
        void AttachEntry(platform::GameObject& entry) override;
        bool IsShown() const override { return true; }
        // Opens the mail panel.
        void Open() override;

    private:
        MailComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };

    MailCompositionOptions m_options;
    Feature m_feature{*this};
};

} // namespace orvel::social::mail
