/*
 * Keeps a lock over an entry until a level and task condition holds, then plays an effect. Init
 * judges the condition once and, if still locked, subscribes to level and task changes; both lead
 * to UpdateLock, which latches the unlock and raises PlayUnlock. PlayUnlockEffect clears that flag
 * and runs the routine that hides the image and owns the effect's handle until it is released.
 */
#include "ui/framework/anim/UnlockViewWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

void UnlockViewWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UnlockViewWidget>("UnlockViewWidget")
        .Field("unlockView", &UnlockViewWidget::unlockView);
}

bool UnlockViewWidget::LevelReached() const {
    // Without a player the level counts as not reached.
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr && player->Level() >= _unlockLevel;
}

bool UnlockViewWidget::TaskComplete() const {
    return _unlockTaskId == 0 || UIServices::Tasks().IsTaskComplete(_unlockTaskId);
}

void UnlockViewWidget::Init(int32_t id, int32_t unlockLevel, int32_t unlockTaskId, bool and_) {
    // Init may be called again for another entry, so the old subscriptions go first.
    StopListening();
    _id = id;
    _unlockLevel = unlockLevel;
    _unlockTaskId = unlockTaskId;
    _and = and_;
    // A task id of 0 counts as complete, so with and_ false it unlocks at any level.
    _isUnlock = _and ? LevelReached() && TaskComplete() : LevelReached() || TaskComplete();
    PlayUnlock = false;
    if (platform::ui::Image* view = unlockView.Get()) {
        view->GetGameObject()->SetActive(!_isUnlock);
    }
    // Already unlocked at setup: the overlay is just hidden, with no effect and nothing to listen
    // to.
    if (_isUnlock) {
        return;
    }
    m_listening = true;
    if (player::PlayerData* player = UIServices::Player()) {
        m_levelListener = player->OnLevelChanged.Subscribe([this] { UpdateLock(); });
    }
    m_taskListener = UIServices::Tasks().SubscribeEndTask([this](int32_t) { UpdateLock(); });
}

void UnlockViewWidget::UpdateLock() {
    if (_and && !LevelReached()) {
        return;
    }
    const bool condition = _and ? TaskComplete() : LevelReached() || TaskComplete();
    // The latch makes later level or task changes harmless, as the subscriptions stay until Init
    // or OnDestroy.
    if (_isUnlock || !condition) {
        return;
    }
    _isUnlock = true;
    // Set before the main screen is called, so the flag is already up when it plays its unlocks.
    PlayUnlock = true;
    IMainScreen& main = UIServices::MainScreen();
    if (main.IsPresent() && main.IsOnlyMain()) {
        main.PlayUnlockEffect();
    }
}

void UnlockViewWidget::PlayUnlockEffect() {
    PlayUnlock = false;
    StartRoutine(PlayEffect());
}

platform::Routine UnlockViewWidget::PlayEffect() {
    platform::ui::Image* view = unlockView.Get();
    if (view != nullptr) {
        // Only the image is switched off; its object stays active because the effect is created
        // with it. This comes before the catalog check, so the lock goes even when no effect can
        // play.
        view->SetEnabled(false);
    }
    platform::assets::AssetCatalog* catalog = LoaderServices::Catalog();
    if (catalog == nullptr) {
        co_return;
    }
    // A replay gives back the previous effect before its handle is overwritten.
    ReleaseEffect();
    _handle = catalog->InstantiateAsync(kUnlockEffect, view != nullptr ? view->GetGameObject() : GetGameObject());
    co_await _handle;
    if (platform::GameObject* effect = _handle.Result().Get()) {
        // Off and on: its effects start over.
        effect->SetActive(false);
        effect->SetActive(true);
        platform::Destroy(effect, kEffectSeconds);
    } else {
        platform::log::Error("[UnlockViewWidget] {} did not load: {}", kUnlockEffect, _handle.Error());
    }
    // Matches the delayed Destroy above, so the asset is held for as long as the effect is shown.
    co_await platform::Seconds{kEffectSeconds};
    ReleaseEffect();
}

void UnlockViewWidget::ReleaseEffect() {
    if (_handle.IsValid() && !_handle.IsReleased()) {
        if (platform::assets::AssetCatalog* catalog = LoaderServices::Current().catalog) {
            catalog->Release(_handle);
        }
    }
    // An emptied handle makes a second call do nothing, so the routine and OnDestroy can both
    // release.
    _handle = {};
}

void UnlockViewWidget::StopListening() {
    // Keeps the task manager from being asked to remove a listener that was never added.
    if (!m_listening) {
        return;
    }
    m_listening = false;
    m_levelListener.Reset();
    UIServices::Tasks().UnsubscribeEndTask(m_taskListener);
}

void UnlockViewWidget::OnDestroy() {
    StopListening();
    ReleaseEffect();
}

} // namespace orvel::ui
