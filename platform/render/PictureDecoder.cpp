#include "platform/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <span>

namespace orvel::platform::render {

PictureDecoder::PictureDecoder(int threads) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        m_threads.emplace_back([this] { Loop(); });
    }
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void PictureDecoder::Post(std::string name, std::shared_ptr<const std::string> bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(name), std::move(bytes)});
        ++m_outstanding;
    }
    m_wake.notify_one();
}

std::vector<PictureDecoder::Result> PictureDecoder::TakeDone() {
    std::vector<Result> done;
    std::lock_guard lock(m_mutex);
    done.swap(m_done);
    m_outstanding -= done.size();
    return done;
}

size_t PictureDecoder::Outstanding() const {
    std::lock_guard lock(m_mutex);
    return m_outstanding;
}

void PictureDecoder::Loop() {
    // SDL keeps a decode's error text per thread: a thread SDL did not start frees it itself.
    struct TlsCleanup {
        ~TlsCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Result result{job.name, nullptr, {}};
        const std::string& bytes = *job.bytes;
        result.texture =
            Texture2D::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())), job.name, result.error);
        job.bytes.reset();
        std::lock_guard lock(m_mutex);
        m_done.push_back(std::move(result));
    }
}

} // namespace orvel::platform::render
