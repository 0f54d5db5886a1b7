#pragma once
// A goal's icon: a sprite at "Match3Goals/" + name, or, for a name "prefab:<address>", an animated asset
// whose collect animation (IMatch3GoalAnimation) then plays when a goal piece arrives. Sits beside a
// SpriteLoader and a PrefabLoader on its object (both added when missing).
//
//   loader->Load("Color1");                 // the sprite "Match3Goals/Color1"
//   loader->Load("prefab:Match3Goals/Spin"); // the asset "Match3Goals/Spin", under the loader's object
//
// Loading one kind unloads the other and forgets the collect animation at once. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string_view>

namespace orvel::ui {
class PrefabLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::ui::level {

class IMatch3GoalAnimation {
public:
    virtual ~IMatch3GoalAnimation() = default;
    virtual void OnCollect() = 0;
};

class UIMatch3GoalLoader : public platform::Component {
public:
    static constexpr std::string_view kPrefabPrefix = "prefab:";
    static constexpr std::string_view kFolder = "Match3Goals/";

    void Load(std::string_view res);
    IMatch3GoalAnimation* GoalAnimation() const { return m_GoalAnimation; }
    SpriteLoader* Sprites() const;
    PrefabLoader* Prefabs() const;

    static void RegisterType();

protected:
    void Awake() override;

private:
    void Bind();

    platform::ObjectRef<SpriteLoader> m_SpriteLoader;
    platform::ObjectRef<PrefabLoader> m_PrefabLoader;
    IMatch3GoalAnimation* m_GoalAnimation = nullptr;
    // The load whose completion may set the animation (a later load ignores an earlier one's).
    int m_LoadId = 0;
};

} // namespace orvel::ui::level
