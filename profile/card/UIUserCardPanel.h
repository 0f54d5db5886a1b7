#pragma once
// The player card, "UI_UserCard": one player's public profile (head, name, level, guild, story progress, the
// make-up collection and the likes). Three cases share the layout: the player's own card (the main screen's
// beauty icon, a head trigger without a user id), another player's card (fetched by user id), and a
// simulated rival's (a record handed over whole, nothing fetched).
//
//   panels.Push("UI_UserCard", UIUserCardPanel::OpenParams{.userID = id});
//   panels.Push("UI_UserCard", UIUserCardPanel::OpenParams{.robot = rival});
//   panels.Push("UI_UserCard", std::string(ownId));                           // the beauty icon's form
//
// Another player's card can be liked: taps count up to a total above 99999 (shown "99999+"); the likes of a
// visit are sent in one request, and kept as a praise record, when the card closes by its close buttons.
// The own card offers renaming. Another player's card shows that player's record only, never the viewer's.
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "profile/widgets/UserCardOpenParams.h"
#include "ui/framework/UIBase.h"

#include "PBUser.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::profile::card {

class CustomSuitWidget;

class UIUserCardPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIUserCardPanel";
    static constexpr std::string_view kUIName = widgets::kUserCardPanelName;
    static constexpr int32_t likeThreshold = 99999;
    static constexpr float kFigureScale = 0.3f;
    static constexpr double kFigureFadeSeconds = 0.4;
    // Each counted like sends three hearts up from the button.
    static constexpr int kHeartsPerLike = 3;
    static constexpr float kHeartSpread = 60.0f;
    static constexpr float kHeartRise = 180.0f;
    static constexpr double kHeartSeconds = 0.8;

    using OpenParams = widgets::UserCardOpenParams;

    enum class MakeupType : int { Face = 0, Eyes, Lips, Dress, Hair, Accs, Gesture, Suit, NumOfMakeupType };
    // The collection group of a make-up sub type; none for a sub type no group counts.
    static std::optional<MakeupType> CollectionGroup(int32_t subType);

    static void RegisterType();

    void OnOpen() override;
    void OnCloseCompleted() override;

    void RefreshByData(::pb::SimpleUser record);
    void RefreshUI();
    void OnLikeBtnClick();
    // Both close buttons: the visit's likes are recorded and sent first.
    void OnCloseBtnClick();
    void OnClickEditName();
    // The card owner's guild: nothing without one or without the guild feature; below the guild level the
    // club preview; offline the offline prompt; else the guild panels by class name (with the guild id).
    void OnGuildBtnClick();

    // --- what tests read ---
    const ::pb::SimpleUser& User() const { return user; }
    int32_t LikesGiven() const { return likeCountDelta; }

protected:
    void InitUIRefs() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsPlayerSelf(std::string_view id) const;
    bool IsOwnCard() const;
    void SetLabel(std::string_view name, const std::string& text);
    void Show(std::string_view name, bool shown);
    platform::Routine SetAvatar();
    void LaunchHearts();
    platform::Routine FlyHeart(platform::ObjectRef<platform::GameObject> heart, float drift);
    // One custom suit slot per outfit the make-up settings allow, filled from the save (own card) or the
    // record; the section shows once the viewer has the outfits' feature.
    void SetupCustomSuitView();
    void UpdateCustomSuitView();
    // The badge row, or its level tip below the gate (CardBadges).
    void SetBadge();
    void SetEpisodeSeason();
    void SetCollection();
    void SetHead();
    void RefreshPlayerProfile();
    void Unsubscribe();

    OpenParams param;
    ::pb::SimpleUser user;
    bool hasUser = false;
    // The own card counts the held make-up: no new player's counts stand in for an empty collection.
    bool m_collectionHeld = false;
    int32_t currentLike = 0;
    int32_t likeCountDelta = 0;
    std::string m_HeadKey;
    uint64_t headPortraitHandler = 0;
    platform::Subscription m_ProfileListener;
    std::vector<platform::ObjectRef<platform::GameObject>> m_BadgeCells;
    std::vector<platform::ObjectRef<CustomSuitWidget>> m_CustomSuits;
    platform::ObjectRef<meta::makeup::looks::MakeUpTool> _makeUpTool;
    bool m_IsInit = false;
};

} // namespace orvel::profile::card
