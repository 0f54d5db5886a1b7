/*
 * Fills a card for one suit id. The id, panel name and completed mark are set before the catalogue
 * lookup, so they are right even when the id has no row; icon and name follow only when a row is
 * found. References not set in the prefab are skipped one by one.
 */
#include "meta/makeup/suits/SuitCardWidget.h"

#include "meta/makeup/looks/LooksServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "ui/framework/loaders/SpriteLoader.h"

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;

void SuitCardWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitCardWidget>("SuitCardWidget")
        .Field("icon", &SuitCardWidget::icon)
        .Field("suitName", &SuitCardWidget::suitName)
        .Field("completedMark", &SuitCardWidget::completedMark);
}

void SuitCardWidget::Init(int32_t suitId, bool completed, std::string_view panelName) {
    m_suitId = suitId;
    m_panelName = std::string(panelName);
    if (platform::GameObject* mark = completedMark.Get()) {
        mark->SetActive(completed);
    }
    const cfg::PBItem* item = looks::LooksServices::Item(suitId);
    if (item == nullptr) {
        return;
    }
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + item->icon());
    }
    if (platform::ui::Text* name = suitName.Get()) {
        // The catalogue's item_name is a localization key, not the text to display.
        shell::LocalizedStringExtensions::SetKey(*name, item->item_name());
    }
}

} // namespace orvel::meta::makeup::suits
