/*
 * Reads a task script from JSON into bubble layouts. Load finds and loads the asset and passes its
 * bytes to Parse, which fills one BubbleTaskData per entry through the small readers. Absent or
 * null fields keep the defaults of the struct, while a field of the wrong form raises BadField and
 * rejects the whole script. Parse reports failure with a log line and an empty optional; Load
 * turns that into an exception.
 */
#include "meta/story/runner/ReactTask.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace orvel::meta::story::runner {

namespace log = platform::log;
using Json = nlohmann::json;

namespace {

// A JSON value not of the expected form.
class BadField : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leaves the target untouched when the field is absent or null. The library converts between kinds
// of number, so 3.7 read into an integer becomes 3 and is not an error.
template <class V> void Read(const Json& object, const char* name, V& into) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return;
    }
    try {
        into = it->get<V>();
    } catch (const Json::exception&) {
        throw BadField(std::string(name) + " has the wrong kind of value");
    }
}

// An empty result means absent or null. This is unambiguous only because callers ask for 2 or 3
// numbers, so a list that passes the size test is never empty.
std::vector<float> Numbers(const Json& object, const char* name, size_t count) {
    std::vector<float> numbers;
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return numbers;
    }
    if (!it->is_array() || it->size() != count) {
        throw BadField(std::string(name) + " is not a list of " + std::to_string(count) + " numbers");
    }
    for (const Json& number : *it) {
        // Needed because the conversion to float also accepts booleans: true would otherwise be
        // read as 1.
        if (!number.is_number()) {
            throw BadField(std::string(name) + " is not a list of " + std::to_string(count) + " numbers");
        }
        numbers.push_back(number.get<float>());
    }
    return numbers;
}

void ReadVector(const Json& object, const char* name, platform::ui::Vector2& into) {
    if (const std::vector<float> n = Numbers(object, name, 2); !n.empty()) {
        into = {n[0], n[1]};
    }
}

void ReadTransform(const Json& object, const char* name, SerializeRectTransform& into) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return;
    }
    // Looking up a name in a value that is not an object finds nothing, so without this test a
    // string here would pass as a transform with default values.
    if (!it->is_object()) {
        throw BadField(std::string(name) + " is not an object");
    }
    Read(*it, "overrideTransform", into.overrideTransform);
    ReadVector(*it, "anchoredPosition", into.anchoredPosition);
    if (const std::vector<float> n = Numbers(*it, "rotation", 3); !n.empty()) {
        into.rotation = {n[0], n[1], n[2]};
    }
}

} // namespace

std::optional<ReactTask> ReactTask::Parse(std::string_view json, std::string_view source) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log::Error("[Story] {} is not a task script (JSON object)", source);
        return std::nullopt;
    }
    const auto tasks = document.find("tasks");
    // An empty list passes and gives a script without bubbles.
    if (tasks == document.end() || !tasks->is_array()) {
        log::Error("[Story] {} has no list of tasks", source);
        return std::nullopt;
    }
    ReactTask script;
    for (size_t i = 0; i < tasks->size(); ++i) {
        const Json& entry = (*tasks)[i];
        try {
            if (!entry.is_object()) {
                throw BadField("not an object");
            }
            // Filled locally and added only after every field was read, so a half-read entry never
            // reaches the script.
            BubbleTaskData data;
            Read(entry, "taskID", data.taskID);
            Read(entry, "icon", data.icon);
            Read(entry, "customBubble", data.customBubble);
            ReadVector(entry, "position", data.position);
            ReadVector(entry, "confirmPos", data.confirmPos);
            ReadTransform(entry, "arrowTransform", data.arrowTransform);
            ReadTransform(entry, "dragBubbleTransform", data.dragBubbleTransform);
            script.tasks.push_back(std::move(data));
        } catch (const BadField& bad) {
            // The index counts from 0: a bad third entry is logged as task 2. The entries read
            // before it are dropped too.
            log::Error("[Story] {}: task {}: {}", source, i, bad.what());
            return std::nullopt;
        }
    }
    return script;
}

platform::Task<ReactTask> ReactTask::Load(platform::assets::AssetCatalog& catalog, int32_t number) {
    const std::string address = std::string(kAddressFolder) + std::to_string(number);
    // Tested apart from loading, so the error tells an unlisted script from one that failed to
    // load.
    if (catalog.Find(address) == nullptr) {
        throw std::runtime_error("no task script " + address);
    }
    platform::assets::AssetHandle handle = catalog.LoadAssetAsync(address);
    co_await handle;
    // The shared pointer is taken before the handle is released and keeps the asset's bytes alive
    // for Parse.
    const std::shared_ptr<const platform::assets::Asset> asset = handle.Result();
    catalog.Release(handle);
    if (asset == nullptr) {
        throw std::runtime_error("the task script " + address + " did not load");
    }
    std::optional<ReactTask> script = Parse(asset->bytes, address);
    if (!script) {
        throw std::runtime_error("the task script " + address + " cannot be read");
    }
    co_return std::move(*script);
}

} // namespace orvel::meta::story::runner
