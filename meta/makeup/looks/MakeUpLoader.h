#pragma once
// One layer of a make-up tool (skin, eyes, lips, hair, dress, a hand ...): it shows the picture that a
// make-up event assigns to the layer, the event's extra slot pictures, and the layer's colour profile, and
// brings back the bare look (`oldMakeUp`) when the layer is cleared or hidden.
//
//   loader->MakeUp(&event, tool, /*wait=*/true);   // "MakeUp/" + eventIcon, slot i "MakeUp/" + targetIcon[i]
//   loader->UnMakeUp();                            // hidden; the event stays current
//   loader->Clear();                               // bare: nothing loaded, nothing current
//
// States: bare (object hidden, bare look shown), loading (event current, main picture on its way), shown
// (object and used slots shown, bare look hidden), hidden by UnMakeUp. The main picture's completion (also
// of a failed load) shows the layer; one that arrives after UnMakeUp is dropped, so a hidden layer stays
// hidden until the next MakeUp. Registered in prefabs as "MakeUpLoader" (key, subKey, img, sp, layerObjs,
// oldMakeUp). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/prefab/UIRef.h"
#include "ui/framework/loaders/Texture2DLoader.h"

#include "PBKxTask.pb.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class RawImage;
}

namespace orvel::meta::makeup::looks {

namespace cfg = ::Orvel::Match3::Config;

class AvatarCustomization;
class MakeUpTool;

class MakeUpLoader : public platform::Component, public ui::Texture2DLoader::IEvent {
public:
    static constexpr std::string_view kPictureFolder = "MakeUp/";

    static void RegisterType();
    // The catalog address of a make-up picture name ("MakeUp/" + name).
    static std::string PictureAddress(std::string_view name);

    // `key` alone, or `key` + "_" + `subKey`; derived once, on the first read.
    const std::string& makeUpKey();

    virtual void MakeUp(const cfg::PBKxMakeUpEvent& event, MakeUpTool* tool, bool wait);
    virtual void UnMakeUp();
    void Clear();
    // The event's colour profile on this layer (none: the layer's profile is switched off).
    void UpdateProfile(const cfg::PBKxMakeUpEvent* event);

    // The main picture's load ended (null: it failed).
    void OnCompleted(ui::Texture2DLoader::TexturePtr texture) override;

    const cfg::PBKxMakeUpEvent* CurrentMakeUp() const { return curMakeup ? &*curMakeup : nullptr; }
    AvatarCustomization* Customization() const;
    // The slot loader at `index` of layerObjs, or null.
    ui::Texture2DLoader* Slot(size_t index) const;

    // --- authored in the template ---
    std::string key;
    std::string subKey;
    platform::ObjectRef<platform::ui::RawImage> img;
    platform::ObjectRef<ui::Texture2DLoader> sp;
    platform::ui::ObjectRefList layerObjs; // Texture2DLoader, slot i shows targetIcon[i]
    platform::ui::ObjectRefList oldMakeUp; // objects of the bare look

protected:
    void OnDestroy() override;

private:
    void ShowBareLook(bool shown);

    std::optional<cfg::PBKxMakeUpEvent> curMakeup;
    platform::ObjectRef<MakeUpTool> makeuptool;
    platform::ObjectRef<AvatarCustomization> _avatarCustomization;
    std::optional<std::string> m_makeUpKey;
    bool m_hidden = false;
};

} // namespace orvel::meta::makeup::looks
