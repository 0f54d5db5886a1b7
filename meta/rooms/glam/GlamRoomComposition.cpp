/*
 * Builds the glam room's services from the given options, installs them on construction and clears
 * them on destruction. Options that are left out leave their service slots empty, apart from the
 * views getter, which is set regardless.
 */
#include "meta/rooms/glam/GlamRoomComposition.h"

#include "net/Network.h"
#include "shell/text/DirtyWord.h"
#include "ui/framework/popups/ViewManagerInstall.h"

namespace orvel::meta::rooms::glam {

GlamRoomComposition::GlamRoomComposition(GlamRoomCompositionOptions options) {
    GlamRoomServices services;
    services.toolPool = options.toolPool;
    if (shell::DirtyWord* words = options.words) {
        // The filter edits the text in place, so its return value is dropped. The pointer is
        // captured as is and must stay valid while the services are installed.
        services.filterWords = [words](std::string& text) { (void)words->Filter(text); };
    }
    services.views = [] { return ui::ViewManagerInstall::Current(); };
    services.makeUpGiftPanel = std::move(options.makeUpGiftPanel);
    // The getter is copied and asked again at each sign-up, so a server that appears later is
    // found. While it answers null, onError runs at once and onReply is not called.
    if (auto network = options.network) {
        services.signUp = [network](std::string look, GlamRoomServices::SignUpError onError,
                                    GlamRoomServices::SignUpReply onReply) {
            net::Network* server = network();
            if (server == nullptr) {
                onError("no game server");
                return;
            }
            (void)server->GetMatchContestSignUpRequest(std::move(look), std::move(onError), std::move(onReply));
        };
    }
    GlamRoomServices::Install(std::move(services));
}

GlamRoomComposition::~GlamRoomComposition() {
    // Clears the whole set, whoever installed it, so a second composition must not be alive at
    // this time.
    GlamRoomServices::Install({});
}

} // namespace orvel::meta::rooms::glam
