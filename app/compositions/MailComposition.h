#pragma once
// The mailbox in the running program (social::mail::MailComposition): the player state's mailbox over the
// game connection's mail operations, and the main screen's mail entry opening "UI_Mail" through the panel
// manager. Without a game connection the mailbox stays empty and its requests fail quietly.
//
//   MailComposition mail(services, player);
//
// Main thread only.

#include "social/mail/MailComposition.h"

namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class PlayerComposition;

class MailComposition {
public:
    MailComposition(shell::GameServices& services, PlayerComposition& player);
    MailComposition(const MailComposition&) = delete;
    MailComposition& operator=(const MailComposition&) = delete;

private:
    social::mail::MailComposition m_mail;
};

} // namespace orvel::app
