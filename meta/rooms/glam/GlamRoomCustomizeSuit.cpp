/*
 * Shows one custom suit slot of the glam room: its picture, name, background and selection mark.
 * SetData binds the widget to an index and resets its look; later calls find the saved suit again
 * through that index in the player's data. The picture comes from the avatar service when there is
 * one, otherwise from the capture rig, and both ways end in OnTextureLoad. Name edits are cleaned
 * and written straight into the player's entry.
 */
#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "player/PlayerData.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <vector>

namespace orvel::meta::rooms::glam {

namespace {

namespace cfg = ::Orvel::Match3::Config;

// Overrides the random source for backgrounds; while null, SetData draws from the shell's shared
// generator.
struct GlamRoomCustomizeSuitSeam {
    schema::config::ITableRandom* suitRandom = nullptr;
};
GlamRoomCustomizeSuitSeam& GlamRoomCustomizeSuitState() {
    return platform::ContextSlot<GlamRoomCustomizeSuitSeam>();
}

// The picture of a custom suit: 3 : 4, the whole figure.
constexpr int32_t kPictureWidth = 240;
constexpr int32_t kPictureHeight = 320;

void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void GlamRoomCustomizeSuit::RegisterType() {
    platform::ui::ComponentRegistry::Register<GlamRoomCustomizeSuit>(std::string(kClassName), "UIWidget")
        .Field("MakeUpBg1", &GlamRoomCustomizeSuit::MakeUpBg1)
        .Field("MakeUpBg2", &GlamRoomCustomizeSuit::MakeUpBg2)
        .Field("MakeUpBg3", &GlamRoomCustomizeSuit::MakeUpBg3);
}

// The pointer is kept, not owned: pass null before the source goes away.
void GlamRoomCustomizeSuit::SetRandom(schema::config::ITableRandom* random) {
    GlamRoomCustomizeSuitState().suitRandom = random;
}

// Puts the index into the first "{0}" of the localized text, as it stands with no 1 added: "Suit
// {0}" with index 2 gives "Suit 2". A text without the placeholder is returned unchanged.
std::string GlamRoomCustomizeSuit::DefaultName(int32_t index) {
    std::string text = GlamRoomServices::Localize(kDefaultNameKey);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, fmt::format("{}", index));
    }
    return text;
}

void GlamRoomCustomizeSuit::InitUIRefs() {
    // SetData calls this each time, so the guard keeps the button from being bound again on every
    // refresh.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    SelectBg = GetUIRef<platform::GameObject>("SelectBg");
    DeleteBtn = GetUIRef<platform::GameObject>("DeleteBtn");
    AddBtn = GetUIRef<platform::GameObject>("AddBtn");
    EditorBtn = GetUIRef<platform::GameObject>("EditorBtn");
    Avator = GetUIRef<platform::ui::RawImage>("Avator");
    NameInput = GetUIRef<platform::ui::InputField>("NameInput");
    AvatorBg = GetUIRef<platform::ui::Image>("AvatorBg");
    BindButton("SelectBtn", [this] { OnSelectBtnClick(); });
}

void GlamRoomCustomizeSuit::Start() {
    if (platform::ui::InputField* field = NameInput.Get()) {
        field->SetInteractable(false);
    }
}

const cfg::PBPlayerCustomizeSuit* GlamRoomCustomizeSuit::Entry() const {
    return MutableEntry();
}

// The entry is looked up on every call instead of being kept, because a repeated field may move or
// drop its elements when the list changes. No player data or an index outside the list gives null.
cfg::PBPlayerCustomizeSuit* GlamRoomCustomizeSuit::MutableEntry() const {
    player::PlayerData* player = ui::UIServices::Player();
    cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    if (data == nullptr || _index < 0 || _index >= data->customizesuits_size()) {
        return nullptr;
    }
    return data->mutable_customizesuits(_index);
}

// Set without notifying, so showing a name does not raise the field's change event as typing
// would.
void GlamRoomCustomizeSuit::ShowName(const std::string& name) {
    if (platform::ui::InputField* field = NameInput.Get()) {
        field->SetTextWithoutNotify(name);
    }
}

std::string GlamRoomCustomizeSuit::ShownName() const {
    const platform::ui::InputField* field = NameInput.Get();
    return field != nullptr ? field->GetText() : std::string();
}

// The mark's active state is the only record of the selection, so hiding the mark deselects the
// slot.
bool GlamRoomCustomizeSuit::IsSelected() const {
    const platform::GameObject* mark = SelectBg.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

// Everything is hidden first because the widget can be reused for another slot. That clears the
// selection too, so the caller has to call OnSelect again afterwards. A null entry or one without
// items stops at the empty-slot name.
void GlamRoomCustomizeSuit::SetData(int32_t index, const cfg::PBPlayerCustomizeSuit* entry) {
    InitUIRefs();
    Show(Avator.Get() != nullptr ? Avator.Get()->GetGameObject() : nullptr, false);
    Show(DeleteBtn.Get(), false);
    Show(EditorBtn.Get(), false);
    Show(AddBtn.Get(), false);
    Show(SelectBg.Get(), false);
    // Set before RefreshAvatar, which looks the suit up by this index and not through the entry
    // passed in; the two must describe the same suit.
    _index = index;
    if (entry == nullptr || entry->item_size() == 0) {
        std::string text = GlamRoomServices::Localize(kEmptyNameKey);
        const size_t at = text.find("{0}");
        if (at != std::string::npos) {
            text.replace(at, 3, fmt::format("{}", index));
        }
        ShowName(text);
        return;
    }
    RefreshAvatar();
    ShowName(entry->suitname().empty() ? DefaultName(index) : entry->suitname());
    Show(Avator.Get() != nullptr ? Avator.Get()->GetGameObject() : nullptr, true);
    // The background is drawn once per widget and kept through later SetData calls, so a refresh
    // does not change it.
    if (!hasInitBg) {
        hasInitBg = true;
        schema::config::ITableRandom& random = GlamRoomCustomizeSuitState().suitRandom != nullptr
                                                   ? *GlamRoomCustomizeSuitState().suitRandom
                                                   : shell::GameUtility::Rng();
        // The draw has to be 1, 2 or 3, since it less 1 indexes the three sprites below: 3 takes
        // MakeUpBg3. Adding a sprite means raising the upper bound as well.
        m_background = random.Range(1, 4);
        const platform::ui::SpritePtr backgrounds[] = {MakeUpBg1, MakeUpBg2, MakeUpBg3};
        if (platform::ui::Image* image = AvatorBg.Get()) {
            image->SetSprite(backgrounds[m_background - 1]);
        }
    }
}

void GlamRoomCustomizeSuit::OnSelect(bool selected) {
    Show(SelectBg.Get(), selected);
}

void GlamRoomCustomizeSuit::RefreshAvatar() {
    const GlamRoomServices& services = GlamRoomServices::Current();
    if (services.customSuitAvatar) {
        // The picture may arrive after this widget is gone; the guard ties the callback to the
        // widget's lifetime.
        services.customSuitAvatar(
            _index, m_lifetime.Guard([this](GlamRoomServices::Picture picture) { OnTextureLoad(std::move(picture)); }));

        return;
    }
    // No avatar service: the capture rig draws the suit on the character.
    const cfg::PBPlayerCustomizeSuit* entry = Entry();
    makeup::looks::CaptureTool* rig = makeup::looks::CaptureTool::Instance();
    makeup::looks::MakeUpTool* figure = rig != nullptr ? rig->GetMakeUpTool() : nullptr;
    if (entry == nullptr || figure == nullptr) {
        return;
    }
    // The rig's figure is shared, so it is dressed right before the shot. Without a rig, a figure
    // or a saved entry the picture stays as it was.
    const std::vector<int32_t> items(entry->item().begin(), entry->item().end());
    figure->SetAvatar(items);
    OnTextureLoad(rig->TakeScreenshot(kPictureWidth, kPictureHeight));
}

void GlamRoomCustomizeSuit::OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture) {
    platform::ui::RawImage* image = Avator.Get();
    // A failed picture leaves the previous texture and its opacity alone.
    if (image == nullptr || texture == nullptr) {
        return;
    }
    image->SetTexture(std::move(texture));
    // Starts fully transparent, so the new picture fades in over 0.2 seconds instead of popping
    // up.
    image->SetColor(platform::ui::Color{1, 1, 1, 0});
    (void)platform::ui::Tweens::DOFade(image, 1.0f, 0.2f);
}

void GlamRoomCustomizeSuit::RefreshName() {
    if (const cfg::PBPlayerCustomizeSuit* entry = Entry()) {
        ShowName(entry->suitname());
    }
}

void GlamRoomCustomizeSuit::OnEditEnd(const std::string& text) {
    cfg::PBPlayerCustomizeSuit* entry = MutableEntry();
    const platform::ui::InputField* field = NameInput.Get();
    // The field's character limit is passed on to the cleaning, or 0 when there is no field. The
    // comparison uses the cleaned name, so an edit that cleans to the saved name writes nothing.
    const std::string name = GlamRoomServices::CleanName(text, field != nullptr ? field->GetCharacterLimit() : 0);
    if (entry == nullptr || name == entry->suitname()) {
        return;
    }
    ShowName(name);
    entry->set_suitname(name);
}

void GlamRoomCustomizeSuit::OnSelectBtnClick() {
    if (_onSelected) {
        _onSelected(_index);
    }
}

} // namespace orvel::meta::rooms::glam
