#include "profile/card/CardComposition.h"

#include "profile/card/UIPlayerRenamePanel.h"
#include "ui/framework/FrameworkTypes.h"

namespace orvel::profile::card {

void RegisterCardTypes() {
    static const bool registered = [] {
        ui::RegisterFrameworkTypes(); // the panels' base types first
        UIPlayerRenamePanel::RegisterType();
        return true;
    }();
    (void)registered;
}

CardComposition::CardComposition(CardServices services) {
    RegisterCardTypes();
    CardServices::Install(std::move(services));
}

CardComposition::~CardComposition() {
    CardServices::Install({});
}

} // namespace orvel::profile::card
