#pragma once
// A task's script asset "MetaPlay/<n>": the layouts of the bubbles one story task plays, in order.
//
//   {"tasks": [{"taskID": 11101, "icon": "task_icon_sofa", "position": [120, -80], "confirmPos": [0, 0],
//               "arrowTransform": {"overrideTransform": true, "anchoredPosition": [10, 20], "rotation": [0, 0, 45]}}]}
//
//   std::optional<ReactTask> script = ReactTask::Parse(bytes, "MetaPlay/1110101");
//   platform::Task<ReactTask> loading = ReactTask::Load(catalog, 1110101);   // throws when it cannot be had
//
// Fields that are absent keep their defaults; a document that is not such a script is one log line and no
// script (the task then does not play). Main thread only.

#include "platform/core/Task.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::meta::story::runner {

// A transform a bubble part takes instead of its prefab's own (when overrideTransform is set).
struct SerializeRectTransform {
    bool overrideTransform = false;
    platform::ui::Vector2 anchoredPosition{};
    platform::ui::Vector3 rotation{}; // degrees
};

struct BubbleTaskData {
    int32_t taskID = 0;
    std::string icon{};         // sprite, optional
    std::string customBubble{}; // sprite, optional
    platform::ui::Vector2 position{};
    platform::ui::Vector2 confirmPos{};
    SerializeRectTransform arrowTransform{};
    SerializeRectTransform dragBubbleTransform{};
};

struct ReactTask {
    static constexpr std::string_view kAddressFolder = "MetaPlay/";

    std::vector<BubbleTaskData> tasks;

    // `source` names the document in the log line of a bad one.
    static std::optional<ReactTask> Parse(std::string_view json, std::string_view source);
    // The script "MetaPlay/<number>" from the catalog; fails (logged) when it is not listed or not a script.
    static platform::Task<ReactTask> Load(platform::assets::AssetCatalog& catalog, int32_t number);
};

} // namespace orvel::meta::story::runner
