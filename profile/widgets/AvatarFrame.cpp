/*
 * Turns a star score into a frame name through the rank table and shows that sprite over a head,
 * creating the child object on first use and reusing it afterwards.
 */
#include "profile/widgets/AvatarFrame.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::widgets {

namespace cfg = ::Orvel::Match3::Config;

// Walks from the last row down, so with ascending thresholds the highest one reached wins: for
// thresholds 0, 10 and 30, a score of 12 fails 30 and takes the row of 10. An empty table or a
// score below the lowest threshold gives an empty name.
std::string AvatarFrame::FrameOf(const cfg::PBRankPVPRank& rows, int32_t score) {
    for (int i = rows.configs_size() - 1; i >= 0; --i) {
        if (rows.configs(i).minstar() <= score) {
            return rows.configs(i).frame();
        }
    }
    return {};
}

void AvatarFrame::LoadRankChallengeAvatarFrame(int32_t score, platform::GameObject* head) {
    const meta::main_screen::IMainScreenEntryProvider& battle =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kRankPvp);
    if (head == nullptr || battle.Phase() != meta::main_screen::EntryPhase::Running || !battle.IsUnlocked()) {
        return;
    }
    platform::GameObject* frame = head->Find(kChildName);
    // Hidden before the lookup, so a missing table or an unmatched score leaves no outdated frame
    // on show.
    if (frame != nullptr) {
        frame->SetActive(false);
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* rows = configs != nullptr ? configs->Get<cfg::PBRankPVPRank>() : nullptr;
    const std::string name = rows != nullptr ? FrameOf(*rows, score) : std::string();
    if (name.empty()) {
        return;
    }
    if (frame == nullptr) {
        frame = head->CreateChild(std::string(kChildName));
        auto* rect = frame->AddComponent<platform::ui::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the frame follow the head's
        // size.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        // Raycasts are off so that the frame does not take touches meant for the head beneath it.
        frame->AddComponent<platform::ui::Image>()->SetRaycastTarget(false);
        frame->AddComponent<ui::SpriteLoader>();
    }
    frame->SetActive(true);
    if (auto* loader = frame->GetComponent<ui::SpriteLoader>()) {
        loader->Load(std::string(kSpriteFolder) + name);
    }
}

} // namespace orvel::profile::widgets
