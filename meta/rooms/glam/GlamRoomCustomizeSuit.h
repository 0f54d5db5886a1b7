#pragma once
// One of the player's custom suits in the glam room's suit area: its picture on the character, its name, a
// background picked at random the first time it binds a suit, and a selection mark. A tap tries the suit on
// through the selection callback.
//
//   preset->SetData(index, &player.customizesuits(index));
//   preset->SetSelectedCallback([this](int32_t index) { OnSelectPreset(index); });
//
// The name is shown, never typed, here (the glam room edits the current suit's name in its own field); the
// name's text draws without rich text, so a typed tag shows as typed. Registered in prefabs as "GlamRoomCustomizeSuit"
// (MakeUpBg1..3; children "SelectBg", "DeleteBtn", "AddBtn", "Avator", "NameInput", "SelectBtn", "AvatorBg",
// "EditorBtn"). Main thread only.

#include "meta/rooms/glam/ISelectable.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Sprite.h"
#include "schema/config/TableRandom.h"
#include "ui/framework/UIWidget.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Image;
class InputField;
class RawImage;
} // namespace orvel::platform::ui

namespace orvel::meta::rooms::glam {

class GlamRoomCustomizeSuit : public ui::UIWidget, public ISelectable {
public:
    static constexpr std::string_view kClassName = "GlamRoomCustomizeSuit";
    static constexpr std::string_view kEmptyNameKey = "Customized_Coords_CurrentNum";
    static constexpr std::string_view kDefaultNameKey = "Customized_Coords_Name";

    static void RegisterType();

    void SetData(int32_t index, const ::Orvel::Match3::Config::PBPlayerCustomizeSuit* entry);
    void SetSelectedCallback(std::function<void(int32_t index)> callback) { _onSelected = std::move(callback); }
    void OnSelect(bool selected) override;
    void RefreshAvatar();
    void OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture);
    void RefreshName();
    void OnEditEnd(const std::string& text);
    void OnSelectBtnClick();

    int32_t Index() const { return _index; }
    // The background drawn (1 to 3), 0 before the first suit.
    int BackgroundIndex() const { return m_background; }
    std::string ShownName() const;
    bool IsSelected() const;

    // The name of slot `index` when its entry has none.
    static std::string DefaultName(int32_t index);
    // The draw of the background; the process's generator when unset.
    static void SetRandom(schema::config::ITableRandom* random);

    platform::ui::SpritePtr MakeUpBg1, MakeUpBg2, MakeUpBg3;

protected:
    void InitUIRefs() override;
    void Start() override;

private:
    const ::Orvel::Match3::Config::PBPlayerCustomizeSuit* Entry() const;
    ::Orvel::Match3::Config::PBPlayerCustomizeSuit* MutableEntry() const;
    void ShowName(const std::string& name);

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> SelectBg, DeleteBtn, AddBtn, EditorBtn;
    platform::ObjectRef<platform::ui::RawImage> Avator;
    platform::ObjectRef<platform::ui::InputField> NameInput;
    platform::ObjectRef<platform::ui::Image> AvatorBg;
    int32_t _index = 0;
    std::function<void(int32_t index)> _onSelected;
    bool hasInitBg = false;
    int m_background = 0;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::rooms::glam
