#pragma once
// One text download over the program's HTTP client, pooled (ObjectPool) and run as a routine on the
// start-up object. Callers go through DownLoadUtil:
//
//   DownLoadUtil::RequestFile<BaseLoader>(url, "VersionConfig.json",
//       [](std::optional<std::string> text, std::optional<std::string> error) { ... });
//
// The callback runs once, on the main thread in a later frame: with the body on a 2xx-3xx response, else
// with the error text (a transport failure, a time-out after kTimeout, an HTTP error status). After the
// callback the loader goes back to the pool. A subclass may override StartLoad for another kind of fetch.

#include "platform/core/Routine.h"
#include "platform/http/HttpRequest.h"
#include "shell/common/ObjectPool.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class BaseLoader : public IStorable {
public:
    using Callback = std::function<void(std::optional<std::string> text, std::optional<std::string> error)>;
    static constexpr std::chrono::milliseconds kTimeout{3000};

    ~BaseLoader() override = default;

    // Stores the request and starts StartLoad on the routine host (DownLoadUtil::SetRoutineHost); returns
    // the request it sends. Without a host or an HTTP client the callback gets an error at once.
    platform::http::HttpRequest OnLoad(std::string url, std::string filepath, Callback callback);

    const std::string& Url() const { return m_url; }
    const std::string& FilePath() const { return m_filepath; }
    // True while its request runs.
    bool IsLoading() const { return m_loading; }

    // --- pool ---
    int MaxStackCount() const override { return 6; }
    bool IsDirty() const override { return m_isDirty; }
    void SetDirty(bool dirty) override { m_isDirty = dirty; }
    void OnNew() override;
    void OnPop() override {}
    void OnPush() override { Clear(); }
    void OnDispos() override;
    // Drops the address and the callback, the request, and stops the running routine.
    void Clear();

protected:
    // The request; calls Finish exactly once.
    virtual platform::Routine StartLoad();
    // Runs the callback, then hands the loader back to the pool. Nothing of the loader may be touched after.
    void Finish(std::optional<std::string> text, std::optional<std::string> error);

    platform::http::HttpRequest m_request;

private:
    friend class DownLoadUtil;

    std::string m_url;
    std::string m_filepath;
    Callback m_callback;
    platform::RoutineHandle m_routine;
    uint64_t m_requestId = 0; // in flight, for Clear to cancel
    bool m_isDirty = false;
    bool m_loading = false;
    // Hands this loader back to its pool (set by DownLoadUtil for the loader's type).
    std::function<void(BaseLoader*)> m_release;
};

} // namespace orvel::shell
