#pragma once
// One row of the level-start rank lists: the place (with the podium looks of places 1 to 3 and the crown
// of place 1), the player's own row mark, the score and the avatar in the frame of the entry's ranked
// challenge (the plain frame below its first tier). The lists copy the row template and
// call Init, or recycle the cells and call UpdateContent.
//
//   row->Init(3, entry);                       // place 3; the avatar fades in when the cache sends it
//   row->UpdateContent({.Index = 1, .RankData = entry}, &context, 0);   // cell 0 of the list
//
// Other players' ids reach the avatar cache only as keys, through the row's AvatarLoader (which refuses any
// id not in the server's form). Giving the row another entry ends the first entry's avatar subscription
// and clears the picture until the new one arrives. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"

#include <cstdint>

namespace orvel::platform::ui {
class RawImage;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::ui::level {

class UIMatch3StartRankItemWidget;

// The state the list's cells share.
struct Match3StartRankContext {
    int SelectedIndex = -1;
    platform::ObjectRef<UIMatch3StartRankItemWidget> CurrentShopSuitItem;
};

class UIMatch3StartRankItemWidget : public UIWidget {
public:
    static constexpr float kAvatarFadeSeconds = 0.3f;

    struct PlayerRankData {
        int Index = 0; // 1-based place
        ::pb::PackRankData RankData;
    };

    void Init(int index, const ::pb::PackRankData& rankData);
    // Cell `cellIndex` of the list shows the item; the cell of the selected index becomes the context's
    // current one.
    void UpdateContent(const PlayerRankData& itemData, Match3StartRankContext* context, int cellIndex);

    int Index() const { return m_Index; }
    const ::pb::PackRankData& RankData() const { return _rankData; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    bool m_IsInit = false;
    bool m_WaitingForAvatar = false;
    int m_Index = 0;
    ::pb::PackRankData _rankData;
    platform::ObjectRef<platform::GameObject> BgSelf;
    platform::ObjectRef<platform::GameObject> TogBg1;
    platform::ObjectRef<platform::GameObject> TogBg2;
    platform::ObjectRef<platform::GameObject> TogBg3;
    platform::ObjectRef<platform::GameObject> Crown;
    platform::ObjectRef<platform::ui::Text> RankText;
    platform::ObjectRef<platform::ui::Text> Score;
    platform::ObjectRef<platform::ui::RawImage> AvatarImage;
    platform::ObjectRef<AvatarLoader> Avatar;
    platform::ObjectRef<SpriteLoader> avatarFrame;
};

} // namespace orvel::ui::level
