/*
 * Draws the head for a list of make-up items, with the work spread over frames when the caller
 * allows it. PrepareAvatar is called with the same items until it answers true: it makes the rig,
 * loads the pictures in batches, dresses the head and draws it part by part. CaptureAvatarView
 * then hands over the finished view, or dresses and draws at once when none is ready for those
 * items. Only one look is prepared at a time, and preparing another discards it.
 */
#include "profile/avatar/HeadManager.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenDrawer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "player/PlayerData.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <vector>

namespace orvel::profile::avatar {

namespace looks = meta::makeup::looks;

// True means that waiting longer brings nothing, not that a view exists: it is also the answer
// without a loader or a rig.
bool HeadManager::PrepareAvatar(std::span<const int32_t> avatarData) {
    // Instantiating the rig, then its head tool, is each a frame's work of its own.
    if (m_rig.Get() == nullptr) {
        m_rig = looks::CaptureTool::Instance();
        // A new rig has no head tool yet, so the next step must make it again.
        m_headToolMade = false;
        if (m_rig.Get() != nullptr) {
            return false;
        }
    }
    if (looks::CaptureTool* rig = m_rig.Get(); rig != nullptr && !m_headToolMade) {
        rig->GetHeadTool();
        rig->CloseCapture(); // hidden until the capture
        m_headToolMade = true;
        return false;
    }
    platform::ui::AssetLoader* loader = ui::LoaderServices::Current().loader;
    if (loader == nullptr) {
        return true;
    }
    // Order counts: the same items in another order start over. The loader test also catches the
    // first call, where an empty list would equal the empty prepared one.
    if (loader != m_loader || !std::ranges::equal(avatarData, m_preparedItems)) {
        ReleasePrepared();
        m_loader = loader;
        m_preparedItems.assign(avatarData.begin(), avatarData.end());
        m_pictures = looks::MakeUpTool::LookPictures(avatarData);
    }
    // The next batch waits for the one before; with nothing asked for yet this is false and the
    // first batch starts.
    if (std::ranges::any_of(m_loads, [](const auto& load) { return !load.IsDone(); })) {
        return false;
    }
    if (m_loads.size() < m_pictures.size()) {
        // With a step of 4, ten pictures would be asked for as 4, 4 and 2.
        const size_t end = std::min(m_pictures.size(), m_loads.size() + kPicturesPerStep);
        for (size_t next = m_loads.size(); next < end; ++next) {
            m_loads.push_back(loader->Load<platform::render::Texture2D>(m_pictures[next]));
        }
        return false;
    }
    if (m_viewDrawn) {
        return true;
    }
    looks::CaptureTool* rig = m_rig.Get();
    if (rig == nullptr) {
        return true; // the capture reports it
    }
    if (m_viewSteps == nullptr) {
        // Dressing comes after the last load is done, so the pictures it needs are already there.
        DressHead(*rig, avatarData);
        m_viewSteps = std::make_unique<platform::render::OffscreenSteps>();
        if (!rig->StartView(kWidth, kHeight, *m_viewSteps)) {
            m_viewSteps.reset();
            // The view stays null here, and CaptureAvatarView checks for that before using it.
            m_viewDrawn = true; // nothing to draw: the capture draws at once
            return true;
        }
        return false;
    }
    // One part a call; the answer turns true with the last, and later calls return early.
    m_viewDrawn = looks::CaptureTool::DrawViewPart(*m_viewSteps, kPixelsPerStep, m_view);
    return m_viewDrawn;
}

// Clears first, because the rig is shared and still wears the previous look. Items without a look
// are skipped.
void HeadManager::DressHead(looks::CaptureTool& rig, std::span<const int32_t> avatarData) {
    // The head alone: the rig's full figure (left by a portrait capture) would be drawn over it.
    rig.ClearMakeUp();
    if (looks::MakeUpTool* head = rig.GetHeadTool()) {
        head->ClearAll();
        for (const int32_t itemId : avatarData) {
            if (const auto* look = looks::LooksServices::LookOfItem(itemId)) {
                head->MakeUp(*look, true);
            }
        }
    }
}

void HeadManager::ReleasePrepared() {
    // A loader replaced meanwhile (a restart) let its loads go with it.
    if (m_loader != nullptr && m_loader == ui::LoaderServices::Current().loader) {
        for (const auto& load : m_loads) {
            m_loader->Release(load);
        }
    }
    // With these cleared, the next PrepareAvatar starts from the first load. The rig and its head
    // tool are kept, so they are not made again.
    m_loader = nullptr;
    m_loads.clear();
    m_pictures.clear();
    m_preparedItems.clear();
    m_viewSteps.reset();
    m_view.reset();
    m_viewDrawn = false;
}

HeadManager::HeadManager() = default;
HeadManager::~HeadManager() = default;

HeadManager& HeadManager::Instance() {
    static HeadManager instance;
    return instance;
}

// Both halves in one call, for callers that do not spread them over frames.
std::shared_ptr<platform::render::Texture2D> HeadManager::CaptureAvatar(std::span<const int32_t> avatarData) {
    return ToHeadSize(CaptureAvatarView(avatarData));
}

std::shared_ptr<platform::render::Texture2D>
HeadManager::ToHeadSize(std::shared_ptr<platform::render::Texture2D> view) {
    return looks::CaptureTool::ToSize(std::move(view), kWidth, kHeight);
}

std::shared_ptr<platform::render::Texture2D> HeadManager::CaptureAvatarView(std::span<const int32_t> avatarData) {
    looks::CaptureTool* rig = looks::CaptureTool::Instance();
    if (rig == nullptr) {
        platform::log::Error("[Avatar] no capture rig: the head is not drawn");
        return nullptr;
    }
    // Decided before drawing and used again at the end, so a capture of another look leaves the
    // prepared one in place.
    const bool prepared = std::ranges::equal(avatarData, m_preparedItems);
    std::shared_ptr<platform::render::Texture2D> picture;
    if (prepared && m_viewDrawn && m_view != nullptr) {
        picture = std::move(m_view);
    } else {
        DressHead(*rig, avatarData);
        picture = rig->TakeView(kWidth, kHeight);
    }
    // The layers hold what they show; the decoded pictures stay in the loader's image cache.
    if (prepared) {
        ReleasePrepared();
    }
    return picture;
}

// The items come from the local save; without a player or save data the result is null.
std::shared_ptr<platform::render::Texture2D> HeadManager::CaptureAvatar() {
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return nullptr;
    }
    const auto& worn = player->Data()->playermakeupitems();
    return CaptureAvatar(std::vector<int32_t>(worn.begin(), worn.end()));
}

} // namespace orvel::profile::avatar
