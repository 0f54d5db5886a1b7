#pragma once
// Text downloads for the version check and its like, each on a pooled loader:
//
//   DownLoadUtil::SetHttp(&http);                    // the composition root, once
//   DownLoadUtil::SetRoutineHost(launchObject);      // the start-up object the requests run on
//   BaseLoader* loader = DownLoadUtil::RequestFile<BaseLoader>(url, "VersionConfig.json", callback);
//
// The returned loader belongs to DownLoadUtil while it runs and goes back to the pool after its callback:
// do not keep the pointer past the callback. Loaders still running when the host goes are stopped and
// pooled without a callback (Abandon). Main thread only.

#include "shell/version/BaseLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::http {
class HttpClient;
}

namespace orvel::shell {

class DownLoadUtil {
public:
    static void SetHttp(platform::http::HttpClient* http);
    static platform::http::HttpClient* Http();
    // Requests run as routines on this object (null: none can run; their callbacks report an error).
    static void SetRoutineHost(platform::GameObject* host);
    static platform::GameObject* RoutineHost();

    template <class T> static T* RequestFile(std::string url, std::string filepath, BaseLoader::Callback callback) {
        std::unique_ptr<T> loader = ObjectPool::GetObject<T>();
        T* raw = loader.get();
        raw->m_release = [](BaseLoader* done) { ObjectPool::StoreObject(TakeRunning<T>(done)); };
        Keep(std::move(loader));
        raw->OnLoad(std::move(url), std::move(filepath), std::move(callback));
        return raw;
    }

    // Loaders handed out and not yet back in the pool.
    static size_t RunningCount();
    // Stops every running loader and pools it, without callbacks (the host or the client goes away).
    static void Abandon();

private:
    static void Keep(std::unique_ptr<BaseLoader> loader);
    static std::unique_ptr<BaseLoader> Take(BaseLoader* loader);
    template <class T> static std::unique_ptr<T> TakeRunning(BaseLoader* loader) {
        return std::unique_ptr<T>(static_cast<T*>(Take(loader).release()));
    }
};

} // namespace orvel::shell
