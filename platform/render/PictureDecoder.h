#pragma once
// Image files decoded on threads of their own, so that a screen's pictures are made while earlier frames
// draw; the upload into the renderer stays with the main thread, which takes the results:
//
//   PictureDecoder decoder(2);                              // two threads
//   decoder.Post("Home/Home_page0", asset);                 // the catalog's bytes, shared while decoding
//   for (PictureDecoder::Result& done : decoder.TakeDone()) // a later frame, on the main thread
//       done.texture->Apply(false);
//
// A decoded texture is not applied (Texture2D::Decode): nothing of the renderer is touched off the main thread.
// On destruction the running decodes finish and the queued ones are dropped.

#include "platform/render/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Posted and not yet taken.
    size_t Outstanding() const;

private:
    struct Job {
        std::string name;
        std::shared_ptr<const std::string> bytes;
    };
    void Loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Result> m_done;
    size_t m_outstanding = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads; // last: started after the state above exists, joined first
};

} // namespace orvel::platform::render
