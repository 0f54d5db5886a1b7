/*
 * Moves each picture from a job list to a done list, both guarded by one mutex that is released
 * while decoding. Post queues a job and gives the workers only its id; Run looks that id up,
 * decodes and signals the waiters. TakeNow may remove a job first, and then Run finds no id and
 * returns.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <span>

namespace orvel::platform::render {

// SDL keeps a decode's error text per thread: a thread SDL did not start frees it itself.
PictureDecoder::PictureDecoder(int threads) : m_workers(std::max(threads, 1), [] { SDL_TLSCleanup(); }) {}

PictureDecoder::~PictureDecoder() = default;

void PictureDecoder::Post(std::string name, std::shared_ptr<const std::string> bytes) {
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = ++m_nextId;
        m_jobs.push_back({id, std::move(name), std::move(bytes)});
    }
    m_workers.Post([this, id] { Run(id); });
}

std::vector<PictureDecoder::Result> PictureDecoder::TakeDone() {
    std::vector<Result> done;
    std::lock_guard lock(m_mutex);
    done.swap(m_done);
    return done;
}

std::optional<PictureDecoder::Result> PictureDecoder::TakeNow(std::string_view name) {
    std::unique_lock lock(m_mutex);
    const auto posted = [&] { return std::ranges::find(m_jobs, name, &Job::name); };
    if (auto job = posted(); job != m_jobs.end() && !job->running) {
        const std::shared_ptr<const std::string> bytes = std::move(job->bytes);
        m_jobs.erase(job); // its thread's turn then finds nothing to do
        lock.unlock();
        return Decode(std::string(name), *bytes);
    }
    // Waits until no job under this name is left, so a name posted twice is waited for twice; the
    // result finished first is then taken.
    m_finished.wait(lock, [&] { return posted() == m_jobs.end(); });
    auto done = std::ranges::find(m_done, name, &Result::name);
    if (done == m_done.end()) {
        return std::nullopt;
    }
    Result result = std::move(*done);
    m_done.erase(done);
    return result;
}

bool PictureDecoder::WaitDone(std::chrono::milliseconds atMost) const {
    std::unique_lock lock(m_mutex);
    // Also wakes when no jobs remain, which is why the done list is checked again for the answer.
    m_finished.wait_for(lock, atMost, [this] { return !m_done.empty() || m_jobs.empty(); });
    return !m_done.empty();
}

size_t PictureDecoder::Outstanding() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size() + m_done.size();
}

void PictureDecoder::Run(uint64_t id) {
    std::unique_lock lock(m_mutex);
    auto job = std::ranges::find(m_jobs, id, &Job::id);
    if (job == m_jobs.end()) {
        return; // taken back by TakeNow
    }
    // From here TakeNow waits for this job instead of taking it back.
    job->running = true;
    const std::string name = job->name;
    std::shared_ptr<const std::string> bytes = job->bytes;
    lock.unlock();
    Result result = Decode(name, *bytes);
    bytes.reset();
    lock.lock();
    // Still in the list, since TakeNow erases only jobs that are not running. Erasing it and
    // adding the result under one lock means no caller sees the picture in neither list.
    m_jobs.erase(std::ranges::find(m_jobs, id, &Job::id));
    m_done.push_back(std::move(result));
    lock.unlock();
    // Wakes all waiters because their conditions differ: TakeNow waits for one name, WaitDone for
    // any result.
    m_finished.notify_all();
}

PictureDecoder::Result PictureDecoder::Decode(const std::string& name, const std::string& bytes) {
    Result result{name, nullptr, {}};
    result.texture = Texture2D::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())), name, result.error);
    return result;
}

} // namespace orvel::platform::render
