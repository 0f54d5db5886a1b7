#pragma once
// The styling components that follow the level mode (UILevelModeController): a text colour, an image
// sprite, or one of several objects per mode. Their per-mode fields are set in the asset.
//
//   { "type": "UILevelModeColor", "m_Normal": "#FFFFFF", "m_Hard": "#FF6A3D", ... }
//
// Mode to field: Normal 0 m_Normal, Hard 1 m_Hard, SuperHard 2 m_SuperHard, Endless 3 (gold level)
// m_Bonus (objects: m_Diamond), Infinity 4 m_Infinity; any other value: white, no sprite, the Normal
// object. The colour registers for its whole life, the image while it is enabled (so an enabled image is
// brought up to date at once), the object for its whole life. An owner may also call UpdateLevelMode
// directly on a component it keeps out of the controller.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/level/modes/UILevelModeController.h"

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UILevelModeColor : public platform::Component, public ILevelModeUpate {
public:
    void UpdateLevelMode(int levelMode) override;
    static platform::ui::Color ColorFor(const UILevelModeColor& styles, int levelMode);
    static void RegisterType();

    platform::ui::Color m_Normal = platform::ui::Color::White();
    platform::ui::Color m_Hard = platform::ui::Color::White();
    platform::ui::Color m_SuperHard = platform::ui::Color::White();
    platform::ui::Color m_Bonus = platform::ui::Color::White();
    platform::ui::Color m_Infinity = platform::ui::Color::White();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::ui::Text> m_Text;
};

class UILevelModeImage : public platform::Component, public ILevelModeUpate {
public:
    void UpdateLevelMode(int levelMode) override;
    static void RegisterType();

    platform::ui::SpritePtr m_Normal;
    platform::ui::SpritePtr m_Hard;
    platform::ui::SpritePtr m_SuperHard;
    platform::ui::SpritePtr m_Bonus;
    platform::ui::SpritePtr m_Infinity;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ObjectRef<platform::ui::Image> m_Image;
    int m_LastLevelMode = -1;
};

class UILevelModeObject : public platform::Component, public ILevelModeUpate {
public:
    void UpdateLevelMode(int levelMode) override;
    platform::GameObject* GetObject(int levelMode) const;
    static void RegisterType();

    platform::ObjectRef<platform::GameObject> m_Normal;
    platform::ObjectRef<platform::GameObject> m_Hard;
    platform::ObjectRef<platform::GameObject> m_SuperHard;
    platform::ObjectRef<platform::GameObject> m_Diamond;
    platform::ObjectRef<platform::GameObject> m_Infinity;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_LastLevelMode = -1;
};

} // namespace orvel::ui::level
