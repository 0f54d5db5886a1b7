#pragma once
// A list of sprites for the image on the same object, shown by position or by sprite name.
//
//   list->SetSprite(1);            // the second sprite; at or past the end: no sprite
//   list->SetSprite("Red_Count");  // the first sprite of that name; the same name twice changes nothing
//
// With m_SetNativeSize a shown sprite also gives the image its size. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvel::platform::ui {
class Image;
class PropertyContext;
} // namespace orvel::platform::ui

namespace orvel::ui {

// A prefab field of sprite keys, ["Atlas/Name", ...], each resolved as the prefab's sprite fields are; for
// components that keep a sprite list of their own (`Custom` properties). `field` names it in errors.
bool ReadSpriteKeys(const nlohmann::json& json, platform::ui::PropertyContext& context, std::string_view field,
                    std::vector<platform::ui::SpritePtr>& sprites);
nlohmann::json WriteSpriteKeys(const std::vector<platform::ui::SpritePtr>& sprites);

// Registers such a list as the prefab field `name` of component T (read, written and copied):
//   SpriteListField(ComponentRegistry::Register<MyTile>("MyTile"), "raritySprites", &MyTile::raritySprites);
template <class Builder, class T>
Builder& SpriteListField(Builder& builder, std::string name, std::vector<platform::ui::SpritePtr> T::*member) {
    const std::string field = name;
    builder
        .Custom(std::move(name),
                [member, field](T& target, const nlohmann::json& json, platform::ui::PropertyContext& context) {
                    return ReadSpriteKeys(json, context, field, target.*member);
                },
                [member](const T& target) { return WriteSpriteKeys(target.*member); })
        .Copy([member](const T& from, T& to) { to.*member = from.*member; });
    return builder;
}

class UISpriteList : public platform::Component {
public:
    // Set in the asset: sprite keys, in order.
    std::vector<platform::ui::SpritePtr> m_Sprites;
    platform::ObjectRef<platform::ui::Image> m_Image;
    bool m_SetNativeSize = false;

    // A negative index is the caller's error (nothing shown).
    void SetSprite(int index);
    void SetSprite(std::string_view name);
    // The first sprite of that name; null when there is none.
    platform::ui::SpritePtr GetSprite(std::string_view name) const;
    const std::string& LastName() const { return m_LastName; }

    // Registers "UISpriteList" with its prefab fields.
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Show(platform::ui::SpritePtr sprite);

    std::string m_LastName;
};

} // namespace orvel::ui
