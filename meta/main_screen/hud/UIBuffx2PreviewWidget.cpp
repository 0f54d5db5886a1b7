/*
 * Builds a small preview of the running events' rewards and hides it when a pointer is held. Init
 * stores the multiplier, renders the localized text and copies the icon template once per icon
 * from EventIcons. Show only sets the flag and activates the object, so Init has to come first for
 * the content to be there. The template's active flag doubles as the mark that the icons are not
 * built yet.
 */
#include "meta/main_screen/hud/UIBuffx2PreviewWidget.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/story/play/AnyClickDestroy.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::meta::main_screen {

void UIBuffx2PreviewWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIBuffx2PreviewWidget>("UIBuffx2PreviewWidget", "UIWidget");
}

std::vector<UIBuffx2PreviewWidget::Icon> UIBuffx2PreviewWidget::EventIcons(int32_t x2) {
    const MainScreenFeatures& features = MainScreenFeatures::Current();
    std::vector<Icon> icons;
    if (IOpenFeature* collect = features.collect;
        collect != nullptr && MainScreenEntryProviders::Get(main_entries::kCollect).IsShown()) {
        // The collect count is halved on an infinite level by integer division: 2 becomes 1, and 3
        // would also become 1. Without player data the full multiplier is used.
        const player::PlayerData* player = ui::UIServices::Player();
        const bool infinity = player != nullptr && player->GetLevelType() == match3::ELevelType::Infinity;
        icons.push_back({collect->GetCollectSmallRes(), infinity ? x2 / 2 : x2});
    }
    // The rank entry is tested by its phase, not by IsShown as the other two are, so a phase other
    // than None is enough.
    if (MainScreenEntryProviders::Get(main_entries::kPlayerRank).Phase() != EntryPhase::None) {
        icons.push_back({std::string(kPlayerRankIcon), x2});
    }
    if (features.guildCollect != nullptr && MainScreenEntryProviders::Get(main_entries::kGuildCollect).IsShown()) {
        icons.push_back({std::string(kGuildCollectIcon), x2});
    }
    return icons;
}

void UIBuffx2PreviewWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    IconTemplate = GetUIRef<platform::GameObject>("IconTemplate");
    PreviewText = GetUIRef<platform::ui::Text>("PreviewText");
}

void UIBuffx2PreviewWidget::Awake() {
    UIWidget::Awake();
    InitUIRefs();
    // Applies the stored flag instead of plain false: Show sets m_IsShow before it activates the
    // object, so an Awake that runs during that activation does not hide it again.
    GetGameObject()->SetActive(m_IsShow);
}

void UIBuffx2PreviewWidget::Init(int32_t x2) {
    // Init can be called before Awake has run, so it binds the children itself; the m_IsInit guard
    // makes the later call a no-op.
    InitUIRefs();
    m_X2 = x2;
    if (platform::ui::Text* text = PreviewText.Get()) {
        if (const platform::l10n::LocalizedString* bound = text->GetLocalizedString()) {
            // Works on a copy, so the variable is not written into the text's own localized
            // string.
            platform::l10n::LocalizedString preview = *bound;
            preview.SetVariable("0", x2);
            m_Preview.Show(text, std::move(preview), {x2});
        }
    }
    InitIcons();
}

void UIBuffx2PreviewWidget::InitIcons() {
    platform::GameObject* iconTemplate = IconTemplate.Get();
    // A second Init finds the template inactive and stops here: the text follows the new
    // multiplier, while the icons keep the counts of the first.
    if (iconTemplate == nullptr || !iconTemplate->IsActiveSelf()) {
        return;
    }
    iconTemplate->SetActive(false);
    for (const Icon& icon : EventIcons(m_X2)) {
        platform::GameObject* copy = platform::ui::Instantiate(*iconTemplate, iconTemplate->GetParent());
        // The template was switched off above, so its copy is switched on explicitly.
        copy->SetActive(true);
        if (auto* loader = copy->GetComponentInChildren<ui::SpriteLoader>(true)) {
            loader->Load(std::string(kIconFolder) + icon.name);
        }
        if (auto* count = copy->GetComponentInChildren<platform::ui::Text>(true)) {
            count->SetText(fmt::format("x{}", icon.count));
        }
    }
}

void UIBuffx2PreviewWidget::Show() {
    m_IsShow = true;
    GetGameObject()->SetActive(true);
}

void UIBuffx2PreviewWidget::Update() {
    if (story::AnyPointerHeld()) {
        GetGameObject()->SetActive(false);
    }
}

} // namespace orvel::meta::main_screen
