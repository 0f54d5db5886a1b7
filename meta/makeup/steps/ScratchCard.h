#pragma once
// The scratch kind of brush step: the new look shows where the player scratched its mask (a ScratchSurface
// on the card's own object). The card completes when the scratched share passes `makeupValue` (Erase: above,
// Restore: below; from the task's `makeupPercent` when 1 or more, clamped to [0.05, 0.95]), when every
// checkpoint was reached (each pauses painting 1.5 s), or by the stuck-drag rule: no checkpoints, share
// under 0.4 and moving less than 0.05 over more than a second of dragging.
//
//   card->InitMakeUp(false, &task, token);   // mask covering (Erase) or all scratched (Restore)
//   co_await card->MakeUp(owner);            // the brush step's play; ends once the card completes
//
// A follower (`standard`) scratches along with the finger through input polling, ignores drag events and
// never completes by itself; a main card drives its `standardScratchCard`. Main thread only. Registered in
// prefabs as "ScratchCard".

#include "meta/makeup/steps/MakeUpDiy.h"
#include "platform/core/Routine.h"
#include "platform/ui/effects/ScratchMask.h"
#include "platform/ui/input/EventHandlers.h"

#include <cstdint>

namespace orvel::platform::ui {
class ScratchSurface;
}

namespace orvel::meta::makeup::steps {

class ScratchCard : public MakeUpDiy,
                    public platform::ui::IBeginDragHandler,
                    public platform::ui::IDragHandler,
                    public platform::ui::IEndDragHandler,
                    public platform::ui::IPointerDownHandler,
                    public platform::ui::IPointerUpHandler {
public:
    using ScratchMode = platform::ui::ScratchMode;
    static constexpr float kStuckShare = 0.4f;
    static constexpr float kStuckMove = 0.05f;
    static constexpr float kStuckSeconds = 1.0f;
    static constexpr double kCheckpointPause = 1.5;
    static constexpr const char* kHaptic = "Hit";

    static void RegisterType();

    void Init() override;
    void InitMakeUp(bool status, const cfg::PBKxTask* task, int32_t token) override;
    void BeginMakeUp(IMakeUpStepOwner* owner) override;
    void OnBeginDragAction() override;
    void OnDrag() override;
    void OnEndDragction() override {}
    void AfterRigInit() override { UpdateScratchBounds(); }

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;
    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    using MakeUpDiy::OnBeginDrag;
    using MakeUpDiy::OnDrag;
    using MakeUpDiy::OnEndDrag;

    void UpdateScratchBounds();
    // The share scratched, 0..1 (0 without a surface).
    float currentProgress() const;
    // The stuck-drag rule for the share `p` this frame, `deltaSeconds` long.
    bool DragHard(float p, float deltaSeconds);

    // --- authored ---
    ScratchMode _mode = ScratchMode::Erase;
    platform::ObjectRef<platform::ui::ScratchSurface> surface; // the card's own when not set
    platform::ui::ObjectRefList FoundationPoints;              // checkpoint rects
    platform::ObjectRef<platform::GameObject> validPoint;      // the brush tip marker
    bool Haptic = false;
    bool standard = false;
    platform::ObjectRef<ScratchCard> standardScratchCard;
    float boundScale = 1.0f;

    // --- state ---
    std::vector<platform::ObjectRef<platform::GameObject>> finishFoundations;
    float hardTimer = 0.0f;
    float hardProcess = 0.0f;
    float lastProcess = 0.0f;
    bool isFirstFrame = true;
    int64_t lastFrameId = -1;

protected:
    void Update() override;
    void OnPlayStart() override { SetOwnRaycast(true); }

private:
    static platform::Routine PlayerPointAnima(platform::ObjectRef<ScratchCard> card,
                                              platform::ObjectRef<platform::GameObject> checkpoint);
    platform::ui::ScratchSurface* Surface() const;
    void SetMaskScratched(bool scratched);
    void ShowCheckpoints(bool shown);
    bool Reached(platform::GameObject* checkpoint) const;
    void CheckCheckpoints();
    void FinishMakeup();
    float FrameSeconds() const;
};

} // namespace orvel::meta::makeup::steps
