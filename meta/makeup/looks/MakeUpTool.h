#pragma once
// Draws a character's look from a list of item ids: each item's make-up event goes to the layer
// (MakeUpLoader) registered under the event's `eventkey`. Sits on the root of the template "UI/makeuptool";
// panels borrow one from the pool (MakeUpToolManager) or from the capture rig (CaptureTool).
//
//   tool->SetAvatar("3001,3002,3032");     // synchronous: the whole look is there when it returns
//   tool->SetAvatarAsync({3011, 3012});    // pictures arrive on later frames
//   tool->SetAvatar("");                   // the default avatar (the first make-up battle row's look)
//
// Items missing from the catalogue, items without an event and events whose key names no layer are
// skipped without a message; within one list the last item of a layer wins. The layers are registered
// once, on the first operation (hidden ones too); a repeated key keeps the first layer. Hands follow the
// skin's colour profile unless their own event says `applyprofile`. Registered in prefabs as "MakeUpTool".
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::meta::makeup::looks {

namespace cfg = ::Orvel::Match3::Config;

class MakeUpLoader;

class MakeUpTool : public platform::Component {
public:
    static constexpr std::string_view kTemplateAddress = "UI/makeuptool";
    static constexpr std::string_view kSkinKey = "base";
    static constexpr std::string_view kLeftHandKey = "lefthand";
    static constexpr std::string_view kRightHandKey = "righthand";

    static void RegisterType();

    virtual void Init();
    void SetAvatar(std::string_view avatar);
    void SetAvatar(std::span<const int32_t> items);
    void SetAvatarAsync(std::span<const int32_t> items);
    void MakeUp(const cfg::PBKxMakeUpEvent& event, bool wait);
    void UnMakeUp(const cfg::PBKxMakeUpEvent& event);
    void ClearAll();
    void UpdateOtherProfile(const cfg::PBKxMakeUpEvent* event, MakeUpLoader* loader);

    // The text form of the default avatar, built on first use for the process (empty while the make-up
    // battle table is missing).
    static const std::string& DefaultAvatar();
    // The ids of an avatar text: the parts between "," that are decimal int32 numbers, in order.
    static std::vector<int32_t> ParseAvatar(std::string_view avatar);

    // The addresses of the pictures the items' make-up events show (main and slot pictures, each once, in item
    // order): what dressing a figure with them loads.
    static std::vector<std::string> LookPictures(std::span<const int32_t> items);

    // The layer under a key, or null.
    MakeUpLoader* Layer(std::string_view makeUpKey);
    size_t LayerCount();

private:
    void Apply(std::span<const int32_t> items, bool wait);
    void EnsureInit();

    std::vector<std::pair<std::string, platform::ObjectRef<MakeUpLoader>>> _makeUpLoaders;
    bool _init = false;
};

} // namespace orvel::meta::makeup::looks
