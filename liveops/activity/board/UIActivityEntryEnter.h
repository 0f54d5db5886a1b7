#pragma once
// The activity board ("UI_activity_entry"): a poster per row of the board table, on two pages, permanent
// (type 1) and special (type 2). A poster opens the description pop-up of its row.
//
//   ui.Open("UI_activity_entry");            // `orvel --open UI_activity_entry`
//
// Posters show in table order, filtered by type only (neither `priority` nor the server's list is read);
// poster objects are made on demand from the template and reused across pages. A tab whose page would be
// empty for the whole table is hidden. Poster names resolve only as sprites of the "Activity" atlas; a
// name with a path in it shows nothing (logged). Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxActivityBoard.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
class Transform;
} // namespace orvel::platform
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::activity {

// The sprite key of a board poster name ("Activity/" + name); empty for a name that is not a plain name.
std::string PosterKey(std::string_view poster);

// The mark on a tab: its children "open" and "close", one shown at a time.
class UIActivityEntryMark : public platform::Component {
public:
    static constexpr std::string_view kClassName = "UIActivityEntryMark";
    void SetMarkOpen();
    void SetMarkClose();
    bool IsOpen() const;

protected:
    void Start() override { Find(); }

private:
    void Find();
    platform::ObjectRef<platform::GameObject> open;
    platform::ObjectRef<platform::GameObject> close;
};

// One poster.
class UIActivityEntryItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIActivityEntryItem";
    void SetData(const ::Orvel::Match3::Config::ActivityBoardConfig& row);
    const ::Orvel::Match3::Config::ActivityBoardConfig& BoardConfig() const { return boardConfig; }

protected:
    void InitUIRefs() override;

private:
    void onBtnClick();

    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> loader;
    platform::ObjectRef<platform::ui::Button> button;
    platform::ObjectRef<platform::ui::Text> activityName;
    platform::ObjectRef<platform::GameObject> countDown;
    ::Orvel::Match3::Config::ActivityBoardConfig boardConfig;
};

class UIActivityEntryEnter : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityEntryEnter";
    static constexpr std::string_view kUIName = "UI_activity_entry";

    void OnOpen() override;
    void InitActivityEntryBoards(int32_t activityType);
    void OnspecialActivityBtnClick();
    void OnpremanentActivityBtnClick();
    void OncloseBtnClick() { Close(); }
    // A poster's press.
    void OpenDescribe(const ::Orvel::Match3::Config::ActivityBoardConfig& row);

    int32_t LastPage() const { return lastPage; }
    // The posters made so far (shown or not), in the order they were made.
    const std::vector<platform::ObjectRef<UIActivityEntryItem>>& Posters() const { return objectlist; }

    // Registers the board, its posters and marks.
    static void RegisterTypes();

protected:
    void InitUIRefs() override;
    // Once the page is up, for the window tests:
    // "[UI] activity board shown: page <n>, special tab at <x> <y>, <function> at <x> <y>, ..." (one per poster).
    void LateUpdate() override;

private:
    // Tab press: the page's mark opens, the other's closes, and the posters refill; nothing for the page shown.
    void ShowPage(int32_t page);

    bool m_IsInit = false;
    const ::Orvel::Match3::Config::PBKxActivityBoard* boardConfigs = nullptr;
    platform::ObjectRef<UIActivityEntryMark> premanentMark;
    platform::ObjectRef<UIActivityEntryMark> specialMark;
    std::vector<platform::ObjectRef<UIActivityEntryItem>> objectlist;
    int32_t lastPage = 1;
    bool m_Reported = false;
    int m_FramesShown = 0;
    platform::ObjectRef<platform::ui::Button> closeBtn;
    platform::ObjectRef<platform::ui::Button> specialActivityBtn;
    platform::ObjectRef<platform::ui::Button> premanentActivityBtn;
    platform::ObjectRef<platform::GameObject> premanentItems;
    platform::ObjectRef<platform::GameObject> premanentItem;
};

} // namespace orvel::liveops::activity
