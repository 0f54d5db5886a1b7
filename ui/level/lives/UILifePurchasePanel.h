#pragma once
// The lives panel "UI_LifePurchasePanel": the player's lives and every way to more of them: a refill bought
// with diamonds (a few per purchase window), a rewarded video for 5 lives, the lives guild mates sent
// (12 each, asked of the server through the request layer), the guild, the free lunch and dinner lives, a
// Facebook share for 1 life ("UI_LifeFacebookPanel") and the level gift pack of the lives place.
//
//   manager.Push<UILifePurchasePanel>();      // the start panel's lives gate, the main screen's life counter
//
// From opening to closing it follows the player's lives (also after a refill was bought), and once a second
// it refreshes the video's cooldown and the refills left. Closing over a loaded level screen goes back to the
// meta game. Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class Match3BaseGiftPack;

class UILifePurchasePanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UILifePurchasePanel";
    static constexpr int32_t kVideoAdId = 3;
    static constexpr int32_t kVideoLives = 5;
    static constexpr int32_t kLivesPerGuildMessage = 12;
    // The single diamond offer shown when diamonds are short for a refill.
    static constexpr int32_t kDiamondOfferPayId = 11001;

    void OnOpen() override;
    void OnClose() override;

    void OnBuyButtonClick();
    void OnRewardVideoButtonClick();
    void OnCloseButtonClick();
    void OnUseFreeLivesClick();

    // "{0}: {1}/{2}" with the refills left, or the exhausted text.
    static std::string PurchaseText(int32_t left, int32_t max);
    // The lives guild mates sent; nothing until a reply came.
    // The gifts' ids, shared with the received-lives panel (taken gifts leave it); null before the reply.
    const std::shared_ptr<std::vector<std::string>>& LifeList() const { return lifeList; }
    Match3BaseGiftPack* GiftPack() const { return m_GiftPack; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;
    // A panel made to go (covered by a pushed one, or closed) leaves no life listener behind.
    void OnDestroy() override;

private:
    void ApplyLifeView(int32_t lives);
    void RefreshPurchaseText();
    void ApplyVideoRule();
    void RefreshCooldown();
    void RequestGuildLives();
    void ShowFreeLives();
    void ShowGiftPack();
    void ClearGiftPack();

    bool m_IsInit = false;
    bool m_Listening = false;
    platform::Subscription m_LifeListener;
    int32_t m_GiftPackId = kDiamondOfferPayId;
    int32_t m_FreeLifeCount = 0;
    std::shared_ptr<std::vector<std::string>> lifeList;
    double _lastUpdate = 0;
    Match3BaseGiftPack* m_GiftPack = nullptr;

    platform::ObjectRef<platform::ui::Text> m_LifeText;
    platform::ObjectRef<platform::ui::Text> m_FreeLifeNumText;
    platform::ObjectRef<platform::ui::Button> m_BuyButton;
    platform::ObjectRef<platform::ui::Button> m_FreeLifeButton;
    platform::ObjectRef<platform::ui::Text> m_PriceText;
    platform::ObjectRef<platform::ui::Text> m_PurchaseCooldownText;
    platform::ObjectRef<platform::GameObject> m_FallGameObject;
    platform::ObjectRef<platform::GameObject> m_TimeGameObject;
    platform::ObjectRef<platform::GameObject> m_LimitFull;
    platform::ObjectRef<platform::GameObject> m_LimitLife;
    platform::ObjectRef<platform::GameObject> m_BattlePassShow;
    platform::ObjectRef<platform::GameObject> m_RewardVideoButton;
    platform::ObjectRef<platform::GameObject> m_RewardVideoDisableButton;
    platform::ObjectRef<platform::ui::Text> m_CooldownText;
    platform::ObjectRef<platform::GameObject> m_GiftPackRoot;
    platform::ObjectRef<platform::GameObject> m_GiftPackObject;
};

} // namespace orvel::ui::level
