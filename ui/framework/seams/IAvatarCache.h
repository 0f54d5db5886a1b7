#pragma once
// The avatar cache of the players' pictures on the device (rendered from their looks, kept per user), as the
// avatar loaders use it. Its user ids are lookup keys: the cache decides where and how a picture is kept.
// The default (until the cache is installed in UIServices) keeps nothing and never calls back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::ui {

class IAvatarCache {
public:
    using Listener = std::function<void(std::shared_ptr<const platform::render::Texture2D> picture)>;

    virtual ~IAvatarCache() = default;
    // From now on the listener gets the user's picture of that size each time it becomes ready; the returned
    // id ends that with Unsubscribe.
    virtual uint64_t Subscribe(std::string_view userId, bool thumbnail, Listener listener) {
        (void)userId, (void)thumbnail, (void)listener;
        return 0;
    }
    virtual void Unsubscribe(std::string_view userId, bool thumbnail, uint64_t subscription) {
        (void)userId, (void)thumbnail, (void)subscription;
    }
    // The cached picture when it is valid, else one rendered from the look (item ids joined by ","; empty:
    // the default look); the subscribers of that user and size are told either way.
    virtual void RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail) {
        (void)userId, (void)avatarData, (void)thumbnail;
    }
};

} // namespace orvel::ui
