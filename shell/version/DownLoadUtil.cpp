/*
 * Holds the HTTP client, the host object and the list of working loaders in one state object.
 * RequestFile enters a loader through Keep before starting it, since the release hook gets
 * ownership back through Take and may run during the start itself. Abandon sends the listed
 * loaders through that same hook.
 */
#include "shell/version/DownLoadUtil.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

#include <algorithm>

namespace orvel::shell {

namespace {

struct DownLoadUtilState {
    platform::http::HttpClient* http = nullptr;
    platform::ObjectRef<platform::GameObject> host;
    std::vector<std::unique_ptr<BaseLoader>> running;
};

DownLoadUtilState& GetState() {
    return platform::ContextSlot<DownLoadUtilState>();
}

} // namespace

void DownLoadUtil::SetHttp(platform::http::HttpClient* http) {
    GetState().http = http;
}
platform::http::HttpClient* DownLoadUtil::Http() {
    return GetState().http;
}
void DownLoadUtil::SetRoutineHost(platform::GameObject* host) {
    GetState().host = host;
}
platform::GameObject* DownLoadUtil::RoutineHost() {
    return GetState().host.Get();
}

size_t DownLoadUtil::RunningCount() {
    return GetState().running.size();
}

void DownLoadUtil::Keep(std::unique_ptr<BaseLoader> loader) {
    GetState().running.push_back(std::move(loader));
}

// Matches by address; null when the loader is not listed, as on a second Take of the same one.
std::unique_ptr<BaseLoader> DownLoadUtil::Take(BaseLoader* loader) {
    std::vector<std::unique_ptr<BaseLoader>>& running = GetState().running;
    const auto found =
        std::find_if(running.begin(), running.end(), [loader](const auto& kept) { return kept.get() == loader; });
    if (found == running.end()) {
        return nullptr;
    }
    // Ownership leaves the slot first, otherwise the erase would delete the loader.
    std::unique_ptr<BaseLoader> taken = std::move(*found);
    running.erase(found);
    return taken;
}

void DownLoadUtil::Abandon() {
    // Emptied up front, because the hooks change the shared list during the loop. Each loader is
    // put back just before its hook, which looks for it there.
    std::vector<std::unique_ptr<BaseLoader>> running = std::move(GetState().running);
    GetState().running.clear();
    for (std::unique_ptr<BaseLoader>& loader : running) {
        BaseLoader* raw = loader.get();
        raw->Clear();
        const std::function<void(BaseLoader*)> release = raw->m_release;
        GetState().running.push_back(std::move(loader));
        if (release) {
            release(raw);
        } else {
            // Without a hook there is no pool to return to: the dropped result deletes the loader.
            Take(raw);
        }
    }
}

} // namespace orvel::shell
