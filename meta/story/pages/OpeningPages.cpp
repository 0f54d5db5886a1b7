/*
 * Fills the pages that announce a newly opened feature. One base shows the unlock level in its
 * title and takes the number from a virtual UnlockLevel, the other shows it in a separate line and
 * takes it from the open parameter. Both put it into the "level" variable of a localized text.
 */
#include "meta/story/pages/OpeningPages.h"

#include "meta/story/seams/StoryServices.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::meta::story {

// The flag keeps a second call from binding the button again. A page without a CloseButton is
// accepted.
void FeatureOpeningPage::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (GetUIRef<platform::ui::Button>("CloseButton") != nullptr) {
        BindButton("CloseButton", [this] { Close(); });
    }
}

void UnlockLevelOpeningPage::OnOpen() {
    UIBase::OnOpen();
    platform::ui::Text* title = GetUIRef<platform::ui::Text>("Title");
    if (title == nullptr) {
        return;
    }
    platform::l10n::LocalizedString text("Match3", std::string(TitleKey()));
    text.SetVariable("level", UnlockLevel());
    title->SetLocalizedString(text);
}

void LevelLineOpeningPage::OnOpen() {
    UIBase::OnOpen();
    platform::ui::Text* line = GetUIRef<platform::ui::Text>("Unlock");
    if (line == nullptr) {
        return;
    }
    // The pointer form of any_cast gives null for an empty parameter or another type instead of
    // throwing. The value must be exactly an int32_t: 25 shows the line, while 0, a negative
    // number or a string hides it.
    const auto* level = std::any_cast<int32_t>(&Param());
    line->GetGameObject()->SetActive(level != nullptr && *level > 0);
    if (level == nullptr || *level <= 0) {
        return;
    }
    platform::l10n::LocalizedString text("Match3", std::string(kUnlockKey));
    text.SetVariable("level", *level);
    line->SetLocalizedString(text);
}

int32_t AchievementOpeningPage::UnlockLevel() const {
    return StoryServices::Unlocks().AchievementUnlockLevel();
}

int32_t ClubOpeningPage::UnlockLevel() const {
    return StoryServices::Unlocks().GuildUnlockLevel();
}

void RegisterOpeningPages() {
    using R = platform::ui::ComponentRegistry;
    R::Register<AchievementOpeningPage>("AchievementOpeningPage", "UIBase");
    R::Register<ClubOpeningPage>("ClubOpeningPage", "UIBase");
    R::Register<LivestreamOpeningPage>("LivestreamOpeningPage", "UIBase");
    R::Register<OpeningGlamRoomPanel>("OpeningGlamRoomPanel", "UIBase");
}

} // namespace orvel::meta::story
