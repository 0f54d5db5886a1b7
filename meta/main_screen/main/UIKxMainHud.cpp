// The main screen's HUD: its named children and the presses of the HUD buttons, the icon spots flyers land
// on, the counters' number animations, the fly text and the player card.
#include "meta/main_screen/main/UIKxMain.h"

#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UIAnimationBase.h"
#include "ui/framework/counters/UIHUDWidget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/widgets/ExpandableUIController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/UITaskIndicator.h"
#include "ui/level/win/UICollectProgressWidget.h"

#include "PBKxPlayer.pb.h"

#include <stdexcept>
#include <utility>

namespace orvel::meta::main_screen {

namespace {

using platform::ObjectRef;
namespace cfg = ::Orvel::Match3::Config;

// A table of prefab child names and the members that receive them. The shared type T means a row
// with a member of another type does not compile.
template <class T> using Refs = std::initializer_list<std::pair<std::string_view, ObjectRef<T> UIKxMain::*>>;

} // namespace

// Called from more than one place, Entries() among them, so it has to be harmless when repeated.
// Binding comes before wiring because wiring reads the bound buttons; in the other order each of
// them would be null and no press would be connected.
void UIKxMain::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    // Set before the work, so a nested call returns at once. The guard matters most for the
    // presses: wiring adds listeners without removing earlier ones, so a second pass would make
    // one tap act twice, for example by pushing the same panel two times.
    m_IsInit = true;
    BindUIRefs();
    WirePresses();
}

// One table for each component type. The string is the name looked up in the prefab and the member
// is where the result goes; the compiler checks the type but not the name, so a misspelt string
// shows up only as a null child at run time. A new named child needs a row here as well as its
// field in the class.
void UIKxMain::BindUIRefs() {
    // T comes from the table passed in and selects the GetUIRef variant. The calls below spell out
    // the table type because a bare brace list gives the compiler nothing to deduce T from.
    const auto bind = [this]<class T>(Refs<T> refs) {
        for (const auto& [name, member] : refs) {
            this->*member = GetUIRef<T>(name);
        }
    };
    bind(Refs<platform::ui::Button>{{"PlayButton", &UIKxMain::PlayButton},
                                    {"GoldButton", &UIKxMain::GoldButton},
                                    {"LifeButton", &UIKxMain::LifeButton},
                                    {"TaskButton", &UIKxMain::TaskButton},
                                    {"SettingButton", &UIKxMain::SettingButton},
                                    {"StarButton", &UIKxMain::StarButton},
                                    {"pveEnterBtn", &UIKxMain::pveEnterBtn},
                                    {"connectSignButton", &UIKxMain::connectSignButton},
                                    {"activityEntryButton", &UIKxMain::activityEntryButton},
                                    {"weekPackButton", &UIKxMain::weekPackButton},
                                    {"LimitedRoomButton", &UIKxMain::LimitedRoomButton},
                                    {"guildBtn", &UIKxMain::guildBtn},
                                    {"mailBtn", &UIKxMain::mailBtn},
                                    {"gvgBtn", &UIKxMain::gvgBtn},
                                    {"CollectProgressButton", &UIKxMain::CollectProgressButton},
                                    {"totalpassButton", &UIKxMain::totalpassButton},
                                    {"EndlessGiftButton", &UIKxMain::EndlessGiftButton},
                                    {"LimitedPackButton", &UIKxMain::LimitedPackButton},
                                    {"LimitedShopButton", &UIKxMain::LimitedShopButton},
                                    {"playerRankEnter", &UIKxMain::playerRankEnter},
                                    {"PersonalSkillsButton", &UIKxMain::PersonalSkillsButton},
                                    {"BeautyIcon", &UIKxMain::BeautyIcon},
                                    {"limitMakeUpBtn", &UIKxMain::limitMakeUpBtn},
                                    {"gachaBtn", &UIKxMain::gachaBtn},
                                    {"makeupgiftButton", &UIKxMain::makeupgiftButton},
                                    {"BigExchangeBtn", &UIKxMain::BigExchangeBtn},
                                    {"pinataButton", &UIKxMain::pinataButton},
                                    {"liveBtn", &UIKxMain::liveBtn},
                                    {"themePack", &UIKxMain::themePack},
                                    {"MakeUpMoneyBtn", &UIKxMain::MakeUpMoneyBtn},
                                    {"suitgamesRoot", &UIKxMain::suitgamesRoot},
                                    {"sevendaysBtn", &UIKxMain::sevendaysBtn},
                                    {"luckyDrawEntry", &UIKxMain::luckyDrawEntry},
                                    {"flipCardEntry", &UIKxMain::flipCardEntry},
                                    {"acculumatechargeButton", &UIKxMain::acculumatechargeButton}});
    // BuyMakeUpMoneyBtn, the last row, is held as a plain object in spite of its name, while
    // MakeUpMoneyBtn in the table above is a real Button whose press can be wired.
    bind(Refs<platform::GameObject>{{"playLevelHint", &UIKxMain::playLevelHint},
                                    {"FlyText", &UIKxMain::FlyText},
                                    {"LimitedRoomMoney", &UIKxMain::LimitedRoomMoney},
                                    {"gvgRoot", &UIKxMain::gvgRoot},
                                    {"gvgTimerRoot", &UIKxMain::gvgTimerRoot},
                                    {"totalpassProcessRoot", &UIKxMain::totalpassProcessRoot},
                                    {"totalpassRed", &UIKxMain::totalpassRed},
                                    {"gvgFinishTips", &UIKxMain::gvgFinishTips},
                                    {"totalpassFinish", &UIKxMain::totalpassFinish},
                                    {"playerRankRoot", &UIKxMain::playerRankRoot},
                                    {"playerRankTimer", &UIKxMain::playerRankTimer},
                                    {"playerRankFinish", &UIKxMain::playerRankFinish},
                                    {"endlessRed", &UIKxMain::endlessRed},
                                    {"DefaultHeadIcon", &UIKxMain::DefaultHeadIcon},
                                    {"limitMakeUpEntry", &UIKxMain::limitMakeUpEntry},
                                    {"LightningRustIcon", &UIKxMain::LightningRustIcon},
                                    {"pinataProcessRoot", &UIKxMain::pinataProcessRoot},
                                    {"liveRedPoint", &UIKxMain::liveRedPoint},
                                    {"pinataFinish", &UIKxMain::pinataFinish},
                                    {"newVersion", &UIKxMain::newVersion},
                                    {"Achievement", &UIKxMain::Achievement},
                                    {"collectProgressRoot", &UIKxMain::collectProgressRoot},
                                    {"leftTaskRoot", &UIKxMain::leftTaskRoot},
                                    {"centerTaskIcon", &UIKxMain::centerTaskIcon},
                                    {"centerRoot", &UIKxMain::centerRoot},
                                    {"suitgamesRed", &UIKxMain::suitgamesRed},
                                    {"livestreamLock", &UIKxMain::livestreamLock},
                                    {"pageantLock", &UIKxMain::pageantLock},
                                    {"pvpLock", &UIKxMain::pvpLock},
                                    {"glamroomLock", &UIKxMain::glamroomLock},
                                    {"luckyDrawRoot", &UIKxMain::luckyDrawRoot},
                                    {"luckyDrawRedDot", &UIKxMain::luckyDrawRedDot},
                                    {"RankPvp", &UIKxMain::RankPvp},
                                    {"luckyguysTag", &UIKxMain::luckyguysTag},
                                    {"gachaRedDot", &UIKxMain::gachaRedDot},
                                    {"MakeUpToolRoot", &UIKxMain::MakeUpToolRoot},
                                    {"pvpRedDot", &UIKxMain::pvpRedDot},
                                    {"BuyMakeUpMoneyBtn", &UIKxMain::BuyMakeUpMoneyBtn}});
    bind(Refs<platform::ui::RectTransform>{{"DiamondIcon", &UIKxMain::DiamondIcon},
                                           {"LifeIcon", &UIKxMain::LifeIcon},
                                           {"PlayIcon", &UIKxMain::PlayIcon},
                                           {"SettingIcon", &UIKxMain::SettingIcon},
                                           {"StarIcon", &UIKxMain::StarIcon},
                                           {"LeftAnchor", &UIKxMain::LeftAnchor},
                                           {"makeUpMoneyIcon", &UIKxMain::makeUpMoneyIcon},
                                           {"glamroomRoot", &UIKxMain::glamroomRoot},
                                           {"contestRoot", &UIKxMain::contestRoot},
                                           {"battlepassRoot", &UIKxMain::battlepassRoot},
                                           {"bigExchangeRoot", &UIKxMain::bigExchangeRoot},
                                           {"purpleMoneyRoot", &UIKxMain::purpleMoneyRoot},
                                           {"starCoinRoot", &UIKxMain::starCoinRoot},
                                           {"LuckyCharmRoot", &UIKxMain::LuckyCharmRoot}});
    bind(Refs<platform::ui::Text>{{"GoldLabel", &UIKxMain::GoldLabel},
                                  {"totalpass_label", &UIKxMain::totalpass_label},
                                  {"totalpassRedNum", &UIKxMain::totalpassRedNum},
                                  {"LimitedRoomMoneyText", &UIKxMain::LimitedRoomMoneyText},
                                  {"playerRank", &UIKxMain::playerRank},
                                  {"pinata_label", &UIKxMain::pinata_label},
                                  {"PlayerName", &UIKxMain::PlayerName}});
    bind(Refs<platform::ui::Image>{{"totalpass_progress", &UIKxMain::totalpass_progress},
                                   {"pinata_progress", &UIKxMain::pinata_progress}});
    bind(Refs<platform::ui::RawImage>{{"HeadIcon", &UIKxMain::HeadIcon}});
    bind(Refs<ui::UIDirtyNumberAnimation>{{"DiamondTextAnimation", &UIKxMain::DiamondTextAnimation},
                                          {"StarTextAnimation", &UIKxMain::StarTextAnimation}});
    bind(Refs<ui::ExpandableUIWidget>{{"gachaRoot", &UIKxMain::gachaRoot}, {"flipCardRoot", &UIKxMain::flipCardRoot}});
    bind(Refs<ui::ExpandableUIController>{{"leftExpandController", &UIKxMain::leftExpandController},
                                          {"rightExpandController", &UIKxMain::rightExpandController}});
    bind(Refs<ui::UITaskIndicator>{{"taskHint", &UIKxMain::taskHint}});
    // These are bound by their base type, so users ask for what they need: PlayAnimateText casts
    // the four counters to IStatusBarUI, the entries look for a Text on makegiftupname, and the
    // avatar frame only needs the object of its root.
    bind(Refs<platform::Component>{{"diamondWidget", &UIKxMain::diamondWidget},
                                   {"lifeWidget", &UIKxMain::lifeWidget},
                                   {"moneyWidget", &UIKxMain::moneyWidget},
                                   {"makeUpMoneyWidget", &UIKxMain::makeUpMoneyWidget},
                                   {"GuildCollectIcon", &UIKxMain::GuildCollectIcon},
                                   {"GiftPackGameObject", &UIKxMain::GiftPackGameObject},
                                   {"LimitedRoomTimer", &UIKxMain::LimitedRoomTimer},
                                   {"makegiftupname", &UIKxMain::makegiftupname},
                                   {"avatarframeRoot", &UIKxMain::avatarframeRoot}});
    bind(Refs<ui::UIKxConnectSign>{{"connectSign", &UIKxMain::connectSign}});
    bind(Refs<ui::level::UICollectProgressWidget>{{"CollectProgress", &UIKxMain::CollectProgress}});
    bind(Refs<ui::SpriteLoader>{{"makeupgifticon", &UIKxMain::makeupgifticon}});
    bind(Refs<platform::ui::HorizontalLayoutGroup>{{"centerLayout", &UIKxMain::centerLayout}});
}

void UIKxMain::WirePresses() {
    // A missing button is skipped, so one absent child does not keep the others from being wired.
    const auto wire = [](const ObjectRef<platform::ui::Button>& ref, std::function<void()> press) {
        if (platform::ui::Button* button = ref.Get()) {
            button->OnClick().AddListener(std::move(press));
        }
    };
    wire(PlayButton, [this] { OnPlayButtonClick(); });
    // The argument travels in a std::any, which is read back by exact type. That is why it is
    // written as int32_t{0}: an int64_t zero, for instance, would not match a reader that asks for
    // int32_t.
    wire(GoldButton, [this] { PushPanel("UIKxMall", int32_t{0}); });
    wire(LifeButton, [this] { PushPanel("UILifePurchasePanel"); });
    wire(TaskButton, [this] { OnTaskButtonClick(); });
    wire(SettingButton, [this] {
        // Until the game has its settings panel, its one road out (back to the login screen) is here.
        if (!PushPanel("UIKxGameSetting")) {
            if (const auto& restart = story::MainScreenServices::Current().restartGame) {
                platform::log::Info("[UI] main screen: restart");
                restart();
            }
        }
    });
    wire(StarButton, [this] { PushPanel("UIMatch3DeficiencyPanel"); });
    // Needs nothing from the screen, so it captures nothing. The service is read at the press and
    // not at wiring time, so it may be installed after the screen was bound.
    wire(connectSignButton, [] {
        if (const auto& enterGame = story::MainScreenServices::Current().enterGameRequest) {
            enterGame();
        }
    });
    wire(BeautyIcon, [this] {
        // Offline, the press ends here whether or not there is a panel manager to show the prompt;
        // the card is not opened in either case.
        if (story::MainScreenServices::IsOffline()) {
            if (ui::UIManager* panels = story::MainScreenServices::Current().panels) {
                panels->PromptOffline(true, true);
            }
            return;
        }
        const player::PlayerData* player = ui::UIServices::Player();
        // The panel receives a std::string in both cases: the user id, or an empty string when
        // there is no player. It therefore does not have to handle a missing argument.
        PushPanel("UIUserCardPanel", player != nullptr ? player->UserId() : std::string());
    });
    wire(MakeUpMoneyBtn, [this] { PushPanel("UITokenPurchaseView"); });
    // Comes under the same run-once guard as the presses above, because it is reached only from
    // here.
    WireEntryPresses();
}

// There are two kinds of failure and callers must tell them apart. A listed icon whose child is
// missing from the prefab gives null, so Star without a StarIcon returns null; an icon that has no
// spot on this screen, such as All, throws.
platform::GameObject* UIKxMain::GetIconTransfrom(EUIMainIcon icon) {
    // Generic because the spots are of different types: most are rectangles, while Task and Player
    // use the buttons themselves.
    const auto object = [](const auto& ref) -> platform::GameObject* {
        return ref.Get() != nullptr ? ref.Get()->GetGameObject() : nullptr;
    };
    switch (icon) {
    case EUIMainIcon::Diamond:
        return object(DiamondIcon);
    case EUIMainIcon::Life:
        return object(LifeIcon);
    case EUIMainIcon::Setting:
        return object(SettingIcon);
    case EUIMainIcon::Play:
        return object(PlayIcon);
    case EUIMainIcon::Star:
        return object(StarIcon);
    case EUIMainIcon::Task:
        return object(TaskButton);
    case EUIMainIcon::Player:
        return object(BeautyIcon);
    case EUIMainIcon::MakeUpMoney:
        return object(makeUpMoneyIcon);
    case EUIMainIcon::Glamroom:
        return object(glamroomRoot);
    case EUIMainIcon::Pegeant:
        return object(contestRoot);
    case EUIMainIcon::LuckyCharm:
        return object(LuckyCharmRoot);
    case EUIMainIcon::PurpleMoney:
        return object(purpleMoneyRoot);
    case EUIMainIcon::StarCoin:
        return object(starCoinRoot);
    default:
        throw std::invalid_argument(fmt::format("no HUD spot for icon {}", static_cast<int32_t>(icon)));
    }
}

// MakeUpToolRoot is bound as a plain object, so its transform is fetched at each call and not
// stored.
platform::ui::Transform* UIKxMain::GetMakeUpToolRootTransform() {
    return platform::ui::Transform::Of(MakeUpToolRoot.Get());
}

// Stricter than PlayAnimateText: only the star and diamond counters have an animation bound here,
// so Life throws although PlayAnimateText accepts it. As with the icon spots, a listed icon can
// still give null when the prefab lacks the child.
ui::UIDirtyNumberAnimation* UIKxMain::GetNumberAnimation(EUIMainIcon icon) {
    switch (icon) {
    case EUIMainIcon::Star:
        return StarTextAnimation.Get();
    case EUIMainIcon::Diamond:
        return DiamondTextAnimation.Get();
    default:
        throw std::invalid_argument(fmt::format("no number animation for icon {}", static_cast<int32_t>(icon)));
    }
}

void UIKxMain::PlayAnimateText(EUIMainIcon icon) {
    // The counters are stored as plain components, so the cast finds their status-bar face. A
    // missing child, or a component without that face, is passed over in silence.
    const auto play = [](const ObjectRef<platform::Component>& widget) {
        if (auto* counter = dynamic_cast<ui::IStatusBarUI*>(widget.Get())) {
            counter->PlayNumberAnimation();
        }
    };
    switch (icon) {
    case EUIMainIcon::Diamond:
        play(diamondWidget);
        break;
    case EUIMainIcon::Life:
        play(lifeWidget);
        break;
    case EUIMainIcon::Star:
        // The star counter is the widget named moneyWidget; the diamond counter has its own.
        play(moneyWidget);
        break;
    case EUIMainIcon::MakeUpMoney:
        play(makeUpMoneyWidget);
        break;
    case EUIMainIcon::All:
        // Goes through pointers so that the references are read in place; a brace list of the
        // references themselves would copy each one.
        for (const auto* widget : {&diamondWidget, &lifeWidget, &moneyWidget, &makeUpMoneyWidget}) {
            play(*widget);
        }
        break;
    // An icon without a counter is ignored and does not throw, so callers may pass whatever icon
    // they have just updated.
    default:
        break;
    }
}

// The call does not say what was bought, so all four counters are played.
void UIKxMain::OnPurchaseSuccess() {
    PlayAnimateText(EUIMainIcon::All);
}

// Works on a copy and leaves the prefab's FlyText as the template, so several texts can fly at the
// same time without overwriting one another. Without a template the result is null, which callers
// have to expect.
platform::GameObject* UIKxMain::PlayFlyText(std::shared_ptr<const platform::ui::Sprite> sprite, std::string_view text) {
    platform::GameObject* original = FlyText.Get();
    if (original == nullptr) {
        platform::log::Warning("[UIKxMain] no FlyText in the prefab: '{}' is not shown", text);
        return nullptr;
    }
    // The copy goes under the template's own parent, so it is laid out in the same space as the
    // template.
    platform::GameObject* copy = platform::ui::Instantiate(*original, original->GetParent());
    // The template may be switched off so that it does not show by itself; the copy is switched on
    // explicitly and does not depend on that state.
    copy->SetActive(true);
    // Label and icon are both optional. A copy lacking either is still shown, returned and
    // destroyed on time.
    if (auto* fly = copy->GetComponent<ui::UIFlyText>()) {
        if (platform::ui::Text* label = fly->text.Get()) {
            label->SetText(std::string(text));
        }
        if (platform::ui::Image* icon = fly->icon.Get()) {
            icon->SetSprite(std::move(sprite));
        }
    }
    // The destruction is only scheduled here, so the returned object is alive now and for its
    // short life. A caller must not hold the plain pointer beyond that.
    platform::Destroy(copy, ui::UIFlyText::kLifeSeconds);
    return copy;
}

// There are three outcomes: without an avatar cache the default head is shown, without a player
// nothing is touched, and otherwise the picture takes the head's place and is requested from the
// cache. The picture itself arrives later through Notification, so this may be called repeatedly
// to refresh it.
void UIKxMain::SetPlayerPortrait() {
    if (!ui::UIServices::HasAvatarCache()) {
        // Nobody renders avatars: the default head stays, the empty picture stays hidden.
        if (platform::GameObject* head = DefaultHeadIcon.Get()) {
            head->SetActive(true);
        }
        // The frame depends on the rank data and not on the avatar, so it is brought up to date on
        // this path too.
        UpdateAvatarFrame(false);
        return;
    }
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // The user id is the key, with the name standing in while the id is empty. With an empty id
    // and the name "Ann" the key is "Ann"; once the id becomes "42" the key changes, and the code
    // below moves the subscription to it.
    const std::string key = player->UserId().empty() ? player->UserName() : player->UserId();
    if (platform::GameObject* head = DefaultHeadIcon.Get()) {
        head->SetActive(false);
    }
    UpdateAvatarFrame(false);
    if (platform::ui::RawImage* picture = HeadIcon.Get()) {
        picture->GetGameObject()->SetActive(true);
    }
    ui::IAvatarCache& avatars = ui::UIServices::AvatarCache();
    // An unchanged key with a live subscription is left alone, so repeated calls do not pile up
    // callbacks. A subscription number of 0 means that none has been made yet.
    if (key != m_AvatarKey || m_AvatarSubscription == 0) {
        if (!m_AvatarKey.empty()) {
            // Has to come before m_AvatarKey is overwritten, since the old subscription is filed
            // under the old key. An empty key means there is nothing to give up.
            avatars.Unsubscribe(m_AvatarKey, true, m_AvatarSubscription);
        }
        m_AvatarKey = key;
        // The callback holds a reference that can be tested and not a bare this, because the cache
        // may deliver a picture after the screen is gone. In that case Get() gives null and the
        // picture is dropped.
        const ObjectRef<UIKxMain> self(this);
        m_AvatarSubscription = avatars.Subscribe(m_AvatarKey, true, [self](auto picture) {
            if (UIKxMain* main = self.Get()) {
                main->Notification(std::move(picture));
            }
        });
    }
    const cfg::PBKxPlayer* save = player->Data();
    // Requested after subscribing, so that even an immediate answer finds the callback. It is sent
    // on each call, also when the subscription was kept; without a save the avatar data is empty.
    avatars.RequestAvatar(m_AvatarKey, save != nullptr ? save->avatar_data() : std::string(), true);
}

// The cache's callback ends here. The log line is written before the check, so it appears even
// when the prefab has no picture to fill.
void UIKxMain::Notification(std::shared_ptr<const platform::render::Texture2D> texture) {
    platform::log::Info("Create Player Avatar");
    platform::ui::RawImage* picture = HeadIcon.Get();
    if (picture == nullptr) {
        return;
    }
    picture->SetTexture(std::move(texture));
    // Switching the object off and on makes it go through disabling and enabling with the new
    // texture already set. It also leaves the picture switched on, whatever its state was before.
    picture->GetGameObject()->SetActive(false);
    picture->GetGameObject()->SetActive(true);
}

void UIKxMain::OnPlayerProfileUpdate() {
    platform::ui::Text* name = PlayerName.Get();
    const player::PlayerData* player = ui::UIServices::Player();
    // If either the label or the player is missing, the text already on the label stays as it is.
    if (name == nullptr || player == nullptr) {
        return;
    }
    const std::string userName = player->UserName();
    // A name may come from a cloud copy.
    platform::ui::SetPlainName(name, userName.empty() ? std::string("Player") : userName);
}

// Loads the frame for the player's win count and remembers the count in _score to avoid loading it
// again. With 12 wins the first call loads and stores 12, a second call with false returns early,
// and one with true loads again. As _score starts at -1, a player with 0 wins still gets a first
// load.
void UIKxMain::UpdateAvatarFrame(bool forceUpdate) {
    const player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    // Applies to forced calls as well: without a save or its rank data there is no win count to
    // choose a frame by, and _score keeps its value.
    if (save == nullptr || !save->has_rankpvpdata()) {
        return;
    }
    const int32_t wins = save->rankpvpdata().winnums();
    if (!forceUpdate && _score == wins) {
        return;
    }
    if (const auto& load = story::MainScreenServices::Current().loadRankAvatarFrame) {
        // The frame root may be missing from the prefab; the loader is then given null as its
        // target and has to cope with it.
        load(wins, avatarframeRoot.Get() != nullptr ? avatarframeRoot.Get()->GetGameObject() : nullptr);
    }
    _score = wins;
}

// The win count may be the same as at the last load, so the call is forced past the comparison
// with _score.
void UIKxMain::UpdateRankPvpOpen() {
    UpdateAvatarFrame(true);
}

} // namespace orvel::meta::main_screen
