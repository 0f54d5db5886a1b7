/*
 * Stands in for sharing by writing what was shared into a folder and answering with an error text,
 * empty on success. Each Share method posts a job that writes its file under m_mutex, releases the
 * lock, and passes the outcome to Answer, which records it and runs the callback. A configured
 * error skips the write and is reported in its place. The lock also covers m_next and m_sink,
 * which Lines reads from other threads.
 */
#include "platform/services/ShareStandIn.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <fstream>
#include <sstream>

namespace orvel::platform::services {

ShareOptions ShareOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                        std::filesystem::path folder, std::optional<std::filesystem::path> sinkFolder) {
    ShareOptions options;
    options.folder = std::move(folder);
    options.sinkFolder = std::move(sinkFolder);
    if (const auto it = services.find("share_result"); it != services.end()) {
        options.error = it->second;
    }
    return options;
}

ShareStandIn::ShareStandIn(ShareOptions options)
    : m_options(std::move(options)), m_sink("share", m_options.sinkFolder), m_worker(m_options.mode) {}

// The caller holds m_mutex; this does not lock it itself.
bool ShareStandIn::WriteLocked(const std::string& name, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.folder, ec);
    if (!WriteFileAtomic(m_options.folder / name, bytes)) {
        log::Error("[services] share: cannot write {}", (m_options.folder / name).string());
        return false;
    }
    return true;
}

// Takes m_mutex itself, so it must be called without the lock held. Here written means "no write
// failed", not "a file exists": false gives the write error, true gives the configured one, or
// success if that is empty.
void ShareStandIn::Answer(const Done& done, std::string op, nlohmann::ordered_json params, bool written) {
    std::string error;
    {
        std::lock_guard lock(m_mutex);
        error = !written ? std::string("the share could not be written") : m_options.error;
        params["result"] = error.empty() ? "shared" : error;
        m_sink.Record(op, "", std::move(params));
    }
    if (done) {
        done(std::move(error));
    }
}

void ShareStandIn::ShareImage(std::string caption, std::string png, Done done) {
    m_worker.Post([this, caption = std::move(caption), png = std::move(png), done = std::move(done)] {
        std::string name;
        bool written = false;
        {
            std::lock_guard lock(m_mutex);
            // Images and links draw on the same counter, so an image numbered 4 is followed by
            // link_5.txt. The number is used up, and the name recorded, even when a configured
            // error skips the write.
            name = "share_" + std::to_string(m_next++) + ".png";
            written = m_options.error.empty() && WriteLocked(name, png);
        }
        Answer(done, "image", nlohmann::ordered_json{{"file", name}, {"caption", caption}},
               written || !m_options.error.empty());
    });
}

void ShareStandIn::ShareImageFile(std::filesystem::path path, Done done) {
    m_worker.Post([this, path = std::move(path), done = std::move(done)] {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened is answered here, ahead of any configured error.
        if (!in) {
            {
                std::lock_guard lock(m_mutex);
                m_sink.Record("image_file", "",
                              nlohmann::ordered_json{{"file", path.filename().string()}, {"result", "no such file"}});
            }
            if (done) {
                done("no such file");
            }
            return;
        }
        std::stringstream bytes;
        // Reads the whole source in before the lock is taken. An empty file sets only the stream's
        // fail bit, and str() then gives empty bytes.
        bytes << in.rdbuf();
        bool written = false;
        {
            std::lock_guard lock(m_mutex);
            // The copy keeps the source's file name without its folders, so sharing two files both
            // called a.png writes to one path.
            written = m_options.error.empty() && WriteLocked(path.filename().string(), bytes.str());
        }
        Answer(done, "image_file", nlohmann::ordered_json{{"file", path.filename().string()}},
               written || !m_options.error.empty());
    });
}

void ShareStandIn::ShareLink(std::string url, std::string title, std::string description, Done done) {
    m_worker.Post([this, url = std::move(url), title = std::move(title), description = std::move(description),
                   done = std::move(done)] {
        std::string name;
        bool written = false;
        {
            std::lock_guard lock(m_mutex);
            name = "link_" + std::to_string(m_next++) + ".txt";
            // Three lines in a fixed order: url, title, description. The description is kept only
            // in this file, not in the recorded line.
            written = m_options.error.empty() && WriteLocked(name, url + "\n" + title + "\n" + description + "\n");
        }
        Answer(done, "link", nlohmann::ordered_json{{"file", name}, {"url", url}, {"title", title}},
               written || !m_options.error.empty());
    });
}

std::vector<nlohmann::ordered_json> ShareStandIn::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_sink.Lines();
}

} // namespace orvel::platform::services
