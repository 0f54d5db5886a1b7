#pragma once
// What the glam room reaches outside its library: the make-up tool pool, the avatar service, the make-up
// contest, the make-up gift offer, the word filter, the pop-up queue and the live room's tips. The
// composition root installs them:
//
//   GlamRoomServices::Install({.toolPool = [] { return MakeUpComposition::Pool(); }, ...});
//   ...
//   GlamRoomServices::Install({});
//
// Every empty slot does nothing: no tool (the panel shows no figure, logged), no avatar upload, no contest
// (an entry is logged and goes no further), no gift offer, names stand as typed. Custom suit pictures come
// from the capture rig (CaptureTool) until an avatar service supplies them. Main thread only.

#include "PBItem.pb.h"
#include "PBMatchContest.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::ui {
class ViewManager;
}

namespace orvel::meta::rooms::glam {

struct GlamRoomServices {
    using Picture = std::shared_ptr<const platform::render::Texture2D>;
    using SignUpReply = std::function<void(const ::pb::MatchContestSignUpReply& reply)>;
    using SignUpError = std::function<void(const std::string& error)>;

    std::function<makeup::looks::MakeUpToolManager*()> toolPool{};
    // `AvatarDownloadManager.SetAvatar` of the player state (pve true, live false); started, not awaited.
    std::function<void()> setAvatar{};
    // The picture of the local player's custom suit at an index; empty: the capture rig draws it.
    std::function<void(int32_t index, std::function<void(Picture)> onLoaded)> customSuitAvatar{};
    // `SuitGamesCtrl.playerMakeupDatas`: the look last entered in the contest.
    std::function<std::vector<int32_t>()> contestLook{};
    // `Network.GetMatchContestSignUpRequest` with the look text (item ids joined by ",").
    std::function<void(std::string look, SignUpError onError, SignUpReply onReply)> signUp{};
    // A sign-up the server took: `SuitGamesCtrl.UpdateMatchContestData` with the reply's contest, its
    // `playerMakeupDatas` replaced by the look and its own rank entry's `OtherData` by the look text.
    std::function<void(const ::pb::MatchContestSignUpReply& reply, std::span<const int32_t> look,
                       const std::string& lookText)>
        contestJoined{};
    // `MakeUpGiftController.GetCurrentGiftConfig`: the panel named by the current offer's `metagift_prefab`,
    // or nothing when no offer runs.
    std::function<std::optional<std::string>()> makeUpGiftPanel{};
    // `DirtyWord.Filter`: masks forbidden words in place.
    std::function<void(std::string& text)> filterWords{};
    std::function<ui::ViewManager*()> views{};
    // `GameUtility.DirectToAccess` (needClose false): where an item can be obtained.
    std::function<void(const ::Orvel::Match3::Config::PBItem& item)> accessJump{};
    // `PlayerLiveCtrl.UpdateLivingRoomTips`.
    std::function<void()> updateLivingRoomTips{};

    static void Install(GlamRoomServices services);
    static const GlamRoomServices& Current();

    // A custom suit name as it may be stored or uploaded: cut to `characterLimit` characters (code points;
    // 0: no limit), then masked by the word filter.
    static std::string CleanName(std::string text, int characterLimit);
    // The "Match3" text of a key (`PlayerData.GetLocalize`, the key being its own default), through the UI's
    // string tables while the player state has none loaded.
    static std::string Localize(std::string_view key);
};

} // namespace orvel::meta::rooms::glam
