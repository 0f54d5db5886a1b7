// The mailbox as a module of the social list.
#include "social/mail/MailComposition.h"
#include "social/modules/SocialModule.h"

#include <memory>

namespace orvel::social::mail {

namespace {

// Holds the mail composition and one network mail server, made from the context's network when the
// module is built; AddFactories hands out that same shared server rather than making another.
class MailModule final : public modules::SocialModule {
public:
    explicit MailModule(const modules::SocialContext& context)
        : m_mail({.panels = context.panels}), m_server(std::make_shared<NetworkMailServer>(context.network)) {}

    void AddFactories(player::FeatureFactories& factories) override {
        MailComposition::AddFactories(factories, m_server);
    }

private:
    MailComposition m_mail;
    std::shared_ptr<NetworkMailServer> m_server;
};

} // namespace

modules::SocialModuleMaker Module() {
    // Pairs the type registration with a maker: the module and its server come into being when
    // `make` runs with a context, not here.
    return {.registerTypes = &RegisterMailTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<MailModule>(context);
            }};
}

} // namespace orvel::social::mail
