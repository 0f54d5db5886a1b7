/*
 * Connects the mailbox to the panel manager and to the connection's requests, both looked up at
 * each call.
 */
#include "app/compositions/MailComposition.h"

#include "app/compositions/PlayerComposition.h"
#include "shell/common/GameServices.h"

namespace orvel::app {

MailComposition::MailComposition(shell::GameServices& services, PlayerComposition& player)
    : m_mail({.panels = [&services] { return services.panels; }}) {
    // The factory callback shares ownership of this server, so it survives the constructor; an
    // empty services.requests yields null.
    auto server = std::make_shared<social::mail::NetworkMailServer>(
        [&services] { return services.requests ? services.requests() : nullptr; });
    player.AddFeatures({.addFactories = [server](player::FeatureFactories& factories) {
        social::mail::MailComposition::AddFactories(factories, server);
    }});
}

} // namespace orvel::app
