#pragma once
// Image files decoded on threads of their own, so that a screen's pictures are made while earlier frames
// draw; the upload into the renderer stays with the main thread, which takes the results:
//
//   PictureDecoder decoder(2);                              // two threads
//   decoder.Post("Home/Home_page0", asset);                 // the catalog's bytes, shared while decoding
//   for (PictureDecoder::Result& done : decoder.TakeDone()) // a later frame, on the main thread
//       done.texture->Apply(false);
//
//   std::optional<PictureDecoder::Result> now = decoder.TakeNow("Home/Home_page0"); // needed this frame
//
// A decoded texture is not applied (Texture2D::Decode): nothing of the renderer is touched off the main thread.
// Each posted picture is decoded once and handed over once, by TakeDone or TakeNow. On destruction the running
// decodes finish and the queued ones are dropped.

#include "platform/core/WorkerThreads.h"
#include "platform/render/Texture2D.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {

class PictureDecoder {
public:
    struct Result {
        std::string name;
        std::unique_ptr<Texture2D> texture; // null when the bytes did not decode
        std::string error;
    };

    explicit PictureDecoder(int threads);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Decodes `bytes` (kept alive until done) into a texture named `name`.
    void Post(std::string name, std::shared_ptr<const std::string> bytes);
    // The pictures decoded since the last call, in the order they were done.
    std::vector<Result> TakeDone();
    // The picture posted under `name` at once, for a caller that cannot wait for a later frame: one no thread
    // has started is taken back and decoded on the calling thread, one a thread decodes is waited for, one done
    // is taken from the done ones. Nullopt when none under `name` is posted and not yet taken.
    std::optional<Result> TakeNow(std::string_view name);
    // Blocks until a decoded picture waits to be taken or none is on its way, for at most `atMost`; true when
    // one waits.
    bool WaitDone(std::chrono::milliseconds atMost) const;
    // Posted and not yet taken.
    size_t Outstanding() const;

private:
    struct Job {
        uint64_t id = 0;
        std::string name;
        std::shared_ptr<const std::string> bytes;
        bool running = false;
    };
    void Run(uint64_t id);
    static Result Decode(const std::string& name, const std::string& bytes);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_finished;
    std::list<Job> m_jobs; // posted and not yet decoded
    std::vector<Result> m_done;
    uint64_t m_nextId = 0;
    WorkerThreads m_workers; // last: its threads stop before the state above goes
};

} // namespace orvel::platform::render
