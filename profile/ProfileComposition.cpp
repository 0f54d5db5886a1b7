/*
 * Builds the callbacks through which the avatar, card and settings libraries reach the program,
 * from the options handed in. The connection is looked up at each call and not kept, so one that
 * appears or goes later is noticed. Without a connection the three behave differently: account
 * operations throw, head operations report an error and finish with false, and a card request is
 * logged and given up.
 */
#include "profile/ProfileComposition.h"

#include "net/Network.h"
#include "platform/core/Log.h"
#include "profile/settings/LanguageChoice.h"
#include "profile/widgets/AvatarFrame.h"
#include "shell/storage/LocalData.h"

#include <stdexcept>

namespace orvel::profile {

namespace {

// An empty function and a null result are treated alike. The callbacks using this are plain
// lambdas, so the exception leaves the call itself, before any task has been returned.
net::Network& Required(const std::function<net::Network*()>& network) {
    net::Network* connected = network ? network() : nullptr;
    if (connected == nullptr) {
        throw std::runtime_error("no game connection");
    }
    return *connected;
}

} // namespace

// Members are built in the order the header declares them. m_options comes first, and everything
// after it reads m_options because `options` has been moved from. HeadServerFor and SettingsFor
// run while the object is still incomplete, so they may use m_options but not members declared
// after their own. The cards keep `this` and possibly a pointer to m_names, so the object has to
// stay at one address; the deleted copy operations ensure that.
ProfileComposition::ProfileComposition(ProfileCompositionOptions options)
    : m_options(std::move(options)),
      m_avatars({.host = m_options.avatarHost, .dataFolder = m_options.dataFolder, .server = HeadServerFor()}),
      m_cards({.filter = m_options.filter,
               .languageId =
                   [this] {
                       // Asked at each call, so a change of language or of live player is seen; -1
                       // stands for no local data.
                       const shell::LocalData* local = m_options.localData ? m_options.localData() : nullptr;
                       return local != nullptr ? local->curLanguageID() : -1;
                   },
               .random = m_options.deterministic ? &m_names : nullptr,
               .requestCard =
                   [network = m_options.network](std::string userId,
                                                 std::function<void(const ::pb::GetSimpleUserDataReply&)> onReply) {
                       net::Network* connected = network ? network() : nullptr;
                       // `onReply` is not called on this path, so the log line is the only sign
                       // that the card will stay unfilled.
                       if (connected == nullptr) {
                           platform::log::Warning("[UserCard] no game connection: the card is not fetched");
                           return;
                       }
                       // Runs on by itself; a transport failure leaves the card unfilled.
                       (void)connected->GetSimpleUserData(std::move(userId), {}, std::move(onReply));
                   },
               .isOffline =
                   [network = m_options.network] {
                       net::Network* connected = network ? network() : nullptr;
                       // No connection counts as offline, and testing for it first keeps the null
                       // pointer from being used.
                       return connected == nullptr || connected->IsOffline();
                   },
               .storyProgress = m_options.storyProgress},
              m_options.player),
      m_settings(SettingsFor()) {}

// Members go in reverse order: settings, cards and avatars are destroyed before the random source
// and the options they were given.
ProfileComposition::~ProfileComposition() = default;

void ProfileComposition::InitLanguage() {
    // The qualifier is needed: a bare InitLanguage() here would find this method and call itself.
    settings::InitLanguage();
}

void ProfileComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                                      std::function<void(const std::string& text)> showTip) {
    card::CardComposition::AddFactories(factories, configs, std::move(showTip));
}

// The upload is attached to the returned services, so the program has to use the result and not
// what it passed in.
player::PlayerDataServices ProfileComposition::WithProfile(player::PlayerDataServices services) {
    return m_avatars.WithAvatarUpload(std::move(services));
}

// The head operations go to the game connection while there is one; without it they fail as a transport
// error would.
avatar::HeadServer ProfileComposition::HeadServerFor() {
    // Captures a copy of the function and not `this`. A null result tells the caller to stop, and
    // the error has then been reported, if `onError` was set.
    const auto connected = [network = m_options.network](const avatar::HeadServer::Error& onError) -> net::Network* {
        net::Network* found = network ? network() : nullptr;
        if (found == nullptr && onError) {
            onError("no game connection");
        }
        return found;
    };
    return {.setAvatar =
                [connected](std::string md5, std::string avatar, std::string live, avatar::HeadServer::Error onError,
                            avatar::HeadServer::Reply onReply) {
                    // The lookup is a statement of its own because it needs `onError` intact; the
                    // request below moves it away. With no connection the task is already complete
                    // with false and `onReply` is not called.
                    net::Network* network = connected(onError);
                    return network == nullptr ? platform::Task<bool>::FromResult(false)
                                              : network->SetAvatar(std::move(md5), std::move(avatar), std::move(live),
                                                                   std::move(onError), std::move(onReply));
                },
            .setPveAvatar =
                [connected](std::string md5, std::string special, avatar::HeadServer::Error onError,
                            avatar::HeadServer::Reply onReply) {
                    net::Network* network = connected(onError);
                    return network == nullptr ? platform::Task<bool>::FromResult(false)
                                              : network->SetPveAvatar(std::move(md5), std::move(special),
                                                                      std::move(onError), std::move(onReply));
                },
            .isReachable = m_options.isReachable,
            .showTip = m_options.showTip};
}

void ProfileComposition::LoadRankAvatarFrame(int32_t score, platform::GameObject* head) {
    widgets::AvatarFrame::LoadRankChallengeAvatarFrame(score, head);
}

settings::SettingsServices ProfileComposition::SettingsFor() {
    // Each account callback holds its own copy of this function, so none of them refers back to
    // this object.
    const auto network = m_options.network;
    settings::AccountChannel account{
        .uploadPlayerData = [network] { return Required(network).UploadPlayerData(); },
        .bindAccount =
            [network](net::EAccount type, std::string platformId, std::string userId,
                      settings::AccountChannel::BindResponse onResponse) {
                return Required(network).BindAccount(type, std::move(platformId), std::move(userId),
                                                     std::move(onResponse));
            },
        .unbindAccount = [network](net::EAccount type,
                                   std::string platformId) { return Required(network).UnbindAccount(type, platformId); },
        .revokeAppleToken = [network] { return Required(network).RevokeAppleToken(); },
        .deleteAccount =
            [network](net::EAccount type, std::string userId, net::ErrorCallback onError,
                      std::function<void(const std::string&)> onComplete) {
                return Required(network).DeleteAccount(type, std::move(userId), std::move(onError),
                                                       std::move(onComplete));
            },
        .signIn = {},
        .isReachable = m_options.isReachable};
    // `localData` is a function and is asked again when needed, while `prefs` is one pointer fixed
    // here, so the preferences must outlive the settings.
    settings::SettingsServices services{.localData = m_options.localData,
                                        .prefs = [prefs = m_options.prefs] { return prefs; },
                                        .account = std::move(account),
                                        .notifications = m_options.notifications,
                                        .appVersion = m_options.appVersion,
                                        .newVersionAvailable = m_options.newVersionAvailable,
                                        .openAppInStore = m_options.openAppInStore};
    // An empty option leaves the field as SettingsServices initialises it instead of overwriting
    // it with an empty text.
    if (!m_options.webSite.empty()) {
        services.webSite = m_options.webSite;
    }
    return services;
}

} // namespace orvel::profile
