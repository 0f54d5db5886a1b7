/*
 * Lays out and plays the comic steps of a plot, one at a time. OnInitPlot picks the plain box or a
 * bubble as the active dialog, sets its line, then updates the background and the six positions.
 * OnPlayPlot shows that dialog and starts the reveal, whose callback starts the timer that
 * completes the step. The dialog has to be chosen before the portraits load, because a speaker's
 * character that is still loading hides its bubble and its load listener shows it again. Portraits
 * are reused between steps, so tint, skin and speaker state are set anew for each one.
 */
#include "meta/story/plot/UIKxComicPlot.h"

#include "meta/story/plot/PlotPanelServices.h"
#include "meta/story/plot/StylishedDialogue.h"
#include "meta/story/plot/UIPlotTextAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/BoneFollowerGraphic.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/effects/MaxSizeFitter.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/skeleton/SpineSmartAnimation.h"
#include "ui/level/seams/LevelServices.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace orvel::meta::story::plot {

namespace {

using platform::GameObject;
using platform::ui::Color;

// The order is shared with Entry and with talkpos - 1. The names are also the stems of the
// animator and image references, as in "LeftPos1Animator".
constexpr const char* kPositionNames[UIKxComicPlot::kPositionCount] = {"LeftPos1",  "LeftPos2",  "LeftPos3",
                                                                       "RightPos1", "RightPos2", "RightPos3"};
// Index 3 is "RightPos1", the position a step calls talkpos 4.
constexpr int kFirstRightIndex = 3;
constexpr std::string_view kNameTemplate = "{name}";
constexpr std::string_view kStringTable = "Match3";
constexpr std::string_view kOpenTrigger = "open";
constexpr std::string_view kCloseTrigger = "close";
constexpr std::string_view kDefaultSkin = "default";
constexpr Color kSpeakerTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kListenerTint{0.5f, 0.5f, 0.5f, 1.0f};

using ui::SetActive;

// Null for a null component, for one without an object and for an object without a parent, so
// callers can pass the result straight on.
GameObject* ParentOf(const platform::Component* component) {
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->GetParent()
                                                                         : nullptr;
}

// The skeleton graphic of a portrait's template instance (on it or below it).
platform::ui::SkeletonGraphic* SkeletonOf(GameObject* instance) {
    return instance != nullptr ? instance->GetComponentInChildren<platform::ui::SkeletonGraphic>() : nullptr;
}

// The follower sits on the bubble's parent, so following a bone moves that parent and the bubble
// with it.
platform::ui::BoneFollowerGraphic* FollowerOf(StylishedDialogue* dialog) {
    GameObject* parent = ParentOf(dialog);
    return parent != nullptr ? parent->GetComponent<platform::ui::BoneFollowerGraphic>() : nullptr;
}

} // namespace

void UIKxComicPlot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxComicPlot>("UIKxComicPlot", "UIBase")
        .Field("m_WaitCompleteDuration", &UIKxComicPlot::m_WaitCompleteDuration);
}

// True for ratios within 0.2 of 4:3. 2048 by 1536 is 1.333 and passes, 1500 by 1000 is 1.5 and
// passes too, and 1920 by 1080 is 1.778 and fails. A height of zero is ruled out before the
// division.
bool UIKxComicPlot::IsiPadResolution(float width, float height) {
    return height != 0.0f && std::fabs(width / height - 1.3333334f) < 0.2f;
}

// --- creation ---

void UIKxComicPlot::Awake() {
    UIKxPlotBase::Awake();
    // Alpha 0 and no sprite, so a picture saved in the prefab does not show at first. References
    // still unbound once the base Awake has returned are skipped here.
    for (Position& position : m_positions) {
        if (platform::ui::Image* image = position.image.Get()) {
            image->SetColor(Color{0, 0, 0, 0});
            image->SetSprite(nullptr);
        }
    }
    // OnPlayPlot reads the background's animator through m_bgInstance, which stays null until this
    // listener has run.
    if (ui::PrefabLoader* background = m_bgPrefabLoader.Get()) {
        background->OnCompleted().AddListener([this](GameObject* instance) { m_bgInstance = instance; });
    }
    ui::level::LevelServices::Meta().DisplayMetaScene();
}

void UIKxComicPlot::InitUIRefs() {
    // A second call returns here, so the skip button is not bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_bottomCanvas = GetUIRef<GameObject>("BottomCanvas");
    m_upperCanvas = GetUIRef<GameObject>("UpperCanvas");
    for (int i = 0; i < kPositionCount; ++i) {
        const std::string name = kPositionNames[i];
        // The side names restart at 1 on the right, but these numbers run through: index 3 pairs
        // "RightPos1" with "NameBg4", "NameText4" and "DialogRoot4".
        const std::string number = std::to_string(i + 1);
        Position& position = m_positions[static_cast<size_t>(i)];
        position.loader = GetUIRef<ui::SpriteLoader>(name);
        position.animator = GetUIRef<platform::ui::Animator>(name + "Animator");
        position.image = GetUIRef<platform::ui::Image>(name + "Image");
        position.nameBg = GetUIRef<GameObject>("NameBg" + number);
        position.nameText = GetUIRef<platform::ui::Text>("NameText" + number);
        position.dialog = GetUIRef<StylishedDialogue>("DialogRoot" + number);
    }
    m_plainText = GetUIRef<UIPlotTextAnimation>("PlotTextAnimation");
    if (auto* skip = GetUIRef<platform::ui::Button>("SkipButton")) {
        m_skipButton = skip->GetGameObject();
    }
    m_blackImage = GetUIRef<GameObject>("BlackImage");
    m_bgLoader = GetUIRef<ui::SpriteLoader>("BGLoader");
    m_bgPrefabLoader = GetUIRef<ui::PrefabLoader>("BGPrefabLoader");
    m_bottomBlurImage = GetUIRef<platform::ui::Image>("BottomBlurImage");
    BindButton("SkipButton", [this] { OnSkipButtonClick(); });
}

// Throws on a bad index, unlike PortraitObject, which returns null. Check values that come from
// step data before calling it.
UIKxComicPlot::Position& UIKxComicPlot::At(int index) {
    if (index < 0 || index >= kPositionCount) {
        throw std::logic_error("no comic position " + std::to_string(index));
    }
    return m_positions[static_cast<size_t>(index)];
}

const std::string& UIKxComicPlot::Entry(int index) const {
    // Returned by reference when there is no step, so it has to outlive the call.
    static const std::string none;
    if (m_PlotData == nullptr) {
        return none;
    }
    switch (index) {
    case 0:
        return m_PlotData->pos1();
    case 1:
        return m_PlotData->pos2();
    case 2:
        return m_PlotData->pos3();
    case 3:
        return m_PlotData->pos4();
    case 4:
        return m_PlotData->pos5();
    case 5:
        return m_PlotData->pos6();
    default:
        throw std::logic_error("no comic position " + std::to_string(index));
    }
}

bool UIKxComicPlot::Speaks(int index) const {
    // talkpos 4 matches index 3. A talkpos of 0 matches no position, so then nobody speaks.
    return m_PlotData != nullptr && m_PlotData->talkpos() == index + 1;
}

platform::GameObject* UIKxComicPlot::PortraitObject(int index) const {
    if (index < 0 || index >= kPositionCount) {
        return nullptr;
    }
    ui::SpriteLoader* loader = m_positions[static_cast<size_t>(index)].loader.Get();
    return loader != nullptr ? loader->GetGameObject() : nullptr;
}

platform::GameObject* UIKxComicPlot::AnimatedPortrait(int index) const {
    GameObject* portrait = PortraitObject(index);
    // The prefab loader shares the object of the sprite loader. LoadAnimatedPortrait adds it on
    // demand, so it can be absent.
    ui::PrefabLoader* loader = portrait != nullptr ? portrait->GetComponent<ui::PrefabLoader>() : nullptr;
    return loader != nullptr ? loader->Result() : nullptr;
}

// --- opening ---

void UIKxComicPlot::OnOpen() {
    const bool sample = !Param().has_value();
    UIKxPlotBase::OnOpen();
    // Cleared for a panel that is opened again: a skip left over from the last run would end
    // PlaySample before its first step.
    m_IsNeedSkip = false;
    m_IsAutoPlay = false;
    if (m_PlotData != nullptr && (!m_PlotData->sceneplot().empty() || m_PlotData->backgroundpic().empty())) {
        SetActive(m_blackImage.Get(), false);
    }
    ui::level::LevelServices::Meta().DisplayMetaScene();
    if (platform::ui::Image* blur = m_bottomBlurImage.Get()) {
        const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
        // Without a UI system the size is 0 by 0, which IsiPadResolution answers with false, so
        // the brightness is 0.
        const platform::ui::Vector2 screen = ui != nullptr ? ui->GetScreenSize() : platform::ui::Vector2{};
        blur->SetMaterialFloat("_Brightness", IsiPadResolution(screen.x, screen.y) ? -1.0f : 0.0f);
    }
    if (sample) {
        ShowSample();
    }
}

void UIKxComicPlot::ShowSample() {
    std::vector<const cfg::PBKxPlot*> steps;
    for (const cfg::PBKxPlot* step : PlotPanelServices::Current().Steps(kSamplePlotId)) {
        // Steps of other types are left out, since this panel plays only comic and animation steps
        // here.
        if (step->type() == cfg::EKxPlotType_comic || step->type() == cfg::EKxPlotType_animation) {
            steps.push_back(step);
        }
    }
    if (steps.empty()) {
        platform::log::Info("[UIKxComicPlot] no sample plot {} to show", kSamplePlotId);
        return;
    }
    // The first step is laid out here, before the vector is moved into the routine. PlaySample
    // therefore starts its own InitPlot calls at the second step.
    InitPlot(*steps.front());
    StartRoutine(PlaySample(std::move(steps)));
}

// The steps are taken by value because the routine goes on after ShowSample has returned.
// m_IsNeedSkip is tested before each step: a skip during the second of five leaves the last three
// unplayed.
platform::Routine UIKxComicPlot::PlaySample(std::vector<const cfg::PBKxPlot*> steps) {
    // OnSkipButtonClick ignores clicks until this same task has completed, so no step plays while
    // the button is dead.
    co_await Task();
    for (size_t i = 0; i < steps.size() && !m_IsNeedSkip; ++i) {
        if (i > 0) {
            InitPlot(*steps[i]);
        }
        co_await PlayPlot();
    }
    Close();
}

// --- showing a step ---

void UIKxComicPlot::ResetDialogs() {
    for (Position& position : m_positions) {
        StylishedDialogue* dialog = position.dialog.Get();
        if (dialog == nullptr) {
            continue;
        }
        // Bubble and parent are both switched off. OnInitPlot turns only the speaker's parent on
        // again, and the bubble itself follows in OnPlayPlot or when its character has loaded.
        SetActive(dialog->GetGameObject(), false);
        SetActive(ParentOf(dialog), false);
        if (platform::ui::BoneFollowerGraphic* follower = FollowerOf(dialog)) {
            // Otherwise the parent would go on following the bone of a character that spoke in an
            // earlier step.
            follower->Detach();
        }
    }
    SetActive(ParentOf(m_plainText.Get()), false);
}

void UIKxComicPlot::OnInitPlot() {
    ui::level::LevelServices::Meta().DisplayMetaScene();
    // Also cancels a pending HideContent, which would otherwise switch the canvas off in the
    // middle of the new step.
    SetPotContentStatus(true);
    // A timer left from the previous step would complete this one too early.
    StopAutoComplete();
    ResetDialogs();
    m_activeDialog = nullptr;
    m_activeDialogGo = nullptr;
    if (m_PlotData == nullptr) {
        // Without a step there is nothing to skip. Portraits and background are left as they are.
        SetActive(m_skipButton.Get(), false);
        return;
    }
    const cfg::PBKxPlot& step = *m_PlotData;
    const PlotPanelServices& services = PlotPanelServices::Current();
    // Any "{name}" of a line shows the player's shown name; it goes into rich text escaped, so it shows as
    // typed and cannot add tags.
    const std::string replaceContent = platform::ui::EscapeRichText(services.PlayerName());
    if (!IsStylishDialog(step)) {
        m_activeDialog = m_plainText.Get();
        m_activeDialogGo = ParentOf(m_plainText.Get());
    } else {
        const int speaker = step.talkpos() - 1;
        // The range is tested first because At throws. talkpos 4 gives index 3, while 0 gives -1
        // and 7 gives 6, and both of those fall back to the plain box with a warning.
        StylishedDialogue* dialog = speaker >= 0 && speaker < kPositionCount ? At(speaker).dialog.Get() : nullptr;
        if (dialog == nullptr) {
            platform::log::Warning("[UIKxComicPlot] step {} ({}): a styled line needs a speaker 1 to 6, not {}",
                                   step.id(), step.textkey(), step.talkpos());
            m_activeDialog = m_plainText.Get();
            m_activeDialogGo = ParentOf(m_plainText.Get());
        } else {
            m_activeDialogGo = dialog->GetGameObject();
            SetActive(ParentOf(dialog), true);
            m_activeDialog = dialog->Init(step, [&services](int32_t id) { return services.Character(id); });
            if (UIPlotTextAnimation* reveal = m_activeDialog.Get()) {
                // The line goes in before FitSize, so the box is fitted to this step's text and
                // not to the last one's.
                reveal->SetContent(step.textkey(), kNameTemplate, replaceContent);
                GameObject* box = ParentOf(reveal);
                if (auto* fitter = box != nullptr ? box->GetComponent<ui::MaxSizeFitter>() : nullptr) {
                    fitter->FitSize();
                }
            }
        }
    }
    // Compared with the step's own id, so the button returns with the next step that is not
    // listed.
    const bool noSkip =
        std::find(std::begin(kNoSkipPlots), std::end(kNoSkipPlots), step.id()) != std::end(kNoSkipPlots);
    SetActive(m_skipButton.Get(), !noSkip);
    if (UIPlotTextAnimation* reveal = m_activeDialog.Get()) {
        reveal->Init(step.textkey(), kNameTemplate, replaceContent);
    }
    UpdateBackground();
    for (int i = 0; i < kPositionCount; ++i) {
        const std::string& entry = Entry(i);
        if (entry.empty()) {
            DeactivatePosition(i);
        } else {
            if (entry.starts_with(kPrefabPrefix)) {
                LoadAnimatedPortrait(i, std::string_view(entry).substr(kPrefabPrefix.size()));
            } else {
                LoadSpritePortrait(i, entry);
            }
            // Only a speaker with a portrait comes here. One without is handled by
            // DeactivatePosition, which sets the name as well.
            if (Speaks(i)) {
                BringToFront(i);
            }
        }
        // Set at all six positions, so the previous speaker's flag goes back to false.
        if (platform::ui::Animator* animator = At(i).animator.Get()) {
            animator->SetBool(kOpenTrigger, Speaks(i));
        }
    }
}

// With no speaker id or no matching character the text stays as it was. Visibility is not decided
// here but by the callers that switch the name plate.
void UIKxComicPlot::SetSpeakerName(int index) {
    platform::ui::Text* name = At(index).nameText.Get();
    if (name == nullptr || m_PlotData == nullptr || m_PlotData->talkpeople() <= 0) {
        return;
    }
    if (const cfg::PBKxCharacter* character = PlotPanelServices::Current().Character(m_PlotData->talkpeople())) {
        name->SetLocalizedString(platform::l10n::LocalizedString(std::string(kStringTable), character->name()));
    }
}

void UIKxComicPlot::DeactivatePosition(int index) {
    Position& position = At(index);
    // A speaker without a portrait keeps its name plate.
    SetActive(position.nameBg.Get(), Speaks(index));
    // Runs for listeners as well, but their plate has just been hidden, so the name shows only for
    // the speaker.
    SetSpeakerName(index);
    if (ui::SpriteLoader* loader = position.loader.Get()) {
        SetActive(loader->GetGameObject(), false);
        // The object may hold a sprite or a character template, so both loaders are emptied.
        loader->Unload();
        if (auto* animated = loader->GetGameObject()->GetComponent<ui::PrefabLoader>()) {
            animated->Unload();
        }
    }
}

void UIKxComicPlot::LoadSpritePortrait(int index, const std::string& entry) {
    Position& position = At(index);
    ui::SpriteLoader* loader = position.loader.Get();
    if (loader == nullptr) {
        return;
    }
    SetActive(loader->GetGameObject(), true);
    // A character template shown here before goes: the sprite takes its place.
    if (auto* animated = loader->GetGameObject()->GetComponent<ui::PrefabLoader>();
        animated && !animated->Key().empty()) {
        animated->Unload();
    }
    const std::string key = std::string(kPlotFolder) + entry;
    if (loader->Key() != key) {
        loader->Load(key);
    }
    SetActive(position.nameBg.Get(), Speaks(index));
}

void UIKxComicPlot::LoadAnimatedPortrait(int index, std::string_view entry) {
    Position& position = At(index);
    ui::SpriteLoader* spriteLoader = position.loader.Get();
    if (spriteLoader == nullptr) {
        return;
    }
    GameObject* object = spriteLoader->GetGameObject();
    auto* loader = object->GetComponent<ui::PrefabLoader>();
    if (loader == nullptr) {
        // From now on LoadSpritePortrait and DeactivatePosition find this loader on the object and
        // unload it when the position changes.
        loader = object->AddComponent<ui::PrefabLoader>();
    }
    // The portrait's still picture gives way to the character.
    if (!spriteLoader->Key().empty()) {
        spriteLoader->Unload();
    }
    // Owned copies, because the load listener may run long after the view into the step's entry
    // has gone.
    std::string name;
    std::string animation;
    std::string skin;
    {
        // "hero@wave@red" gives name "hero", animation "wave" and skin "red". "hero@wave" leaves
        // the skin empty, which PlayCharacter turns into the default one. With no "@" the find
        // yields npos, and substr then takes the whole entry as the name. A third "@" would stay
        // part of the skin.
        const size_t first = entry.find('@');
        name = std::string(entry.substr(0, first));
        if (first != std::string_view::npos) {
            const std::string_view rest = entry.substr(first + 1);
            const size_t second = rest.find('@');
            animation = std::string(rest.substr(0, second));
            if (second != std::string_view::npos) {
                skin = std::string(rest.substr(second + 1));
            }
        }
    }
    if (animation.empty()) {
        platform::log::Warning("[UIKxComicPlot] portrait '{}' names no animation", entry);
    }
    SetActive(object, true);
    const bool speaking = Speaks(index);
    const std::string key = std::string(kPlotFolder) + name;
    // When the template stays the same, only the PlayCharacter call at the end runs, with the new
    // animation, skin and speaker state.
    if (loader->Key() != key) {
        loader->Load(key);
        // Listeners from an earlier load on this loader carry that step's animation and index, and
        // must not run for the new template.
        loader->ResetCallback();
        GameObject* dialog = m_activeDialogGo.Get();
        // Only a speaker with its own bubble waits, since the bubble hangs on the character's head
        // bone. The plain box does not depend on the portrait, and that includes the fallback for
        // a bad talkpos.
        const bool waitForCharacter = speaking && m_PlotData != nullptr && IsStylishDialog(*m_PlotData) &&
                                      dialog != nullptr && dialog != ParentOf(m_plainText.Get());
        if (waitForCharacter) {
            dialog->SetActive(false);
        }
        // Everything is captured by value because this call may be over when the load completes.
        // The animation and skin are those of this step, whereas PlayCharacter asks Speaks again
        // when it runs.
        loader->OnCompleted().AddListener([this, index, speaking, animation, skin,
                                           dialogRef = platform::ObjectRef<GameObject>(dialog),
                                           waitForCharacter](GameObject* instance) {
            if (waitForCharacter && speaking) {
                SetActive(dialogRef.Get(), true);
            }
            PlayCharacter(index, instance, animation, skin);
        });
    }
    // Serves a template that is already there. While it is still loading the result is null,
    // PlayCharacter returns at once, and the listener above does the work later.
    PlayCharacter(index, loader->Result(), animation, skin);
    SetActive(position.nameBg.Get(), speaking);
}

void UIKxComicPlot::PlayCharacter(int index, GameObject* instance, const std::string& animation,
                                  const std::string& skin) {
    if (instance == nullptr) {
        return;
    }
    platform::ui::SkeletonGraphic* graphic = SkeletonOf(instance);
    if (graphic == nullptr) {
        platform::log::Error("Cannot find Skeleton Graphic on {}!!! ", instance->GetName());
        return;
    }
    GameObject* skeletonObject = graphic->GetGameObject();
    auto* smart = skeletonObject->GetComponent<ui::SpineSmartAnimation>();
    if (smart == nullptr) {
        smart = skeletonObject->AddComponent<ui::SpineSmartAnimation>();
    }
    // A template's player may not have read its skeleton yet; reading it again is cheap.
    smart->InitData();
    smart->PlayAnimation(animation);
    const bool speaking = Speaks(index);
    graphic->SetColor(speaking ? kSpeakerTint : kListenerTint);
    // Set even when the entry names no skin: the instance may be reused from a step that dressed
    // it differently.
    graphic->SetSkin(skin.empty() ? std::string_view(kDefaultSkin) : std::string_view(skin));
    // ResetDialogs has detached every follower at the start of the step, so only the speaker's is
    // bound again.
    if (speaking) {
        if (platform::ui::BoneFollowerGraphic* follower = FollowerOf(At(index).dialog.Get())) {
            follower->SetBone(graphic, kHeadBone);
        }
    }
}

void UIKxComicPlot::BringToFront(int index) {
    GameObject* portrait = PortraitObject(index);
    // On the left the portrait's parent is moved, on the right the portrait itself, so the two
    // sides rely on different nesting in the prefab. Index 2 moves the parent of "LeftPos3", index
    // 3 moves "RightPos1".
    GameObject* moved = index < kFirstRightIndex && portrait != nullptr ? portrait->GetParent() : portrait;
    if (moved != nullptr) {
        moved->SetAsLastSibling();
    }
    SetSpeakerName(index);
}

// Needs a step: m_PlotData is used without a check, and OnInitPlot has returned earlier if it is
// null. At most one of the two loaders is given a picture, and the other is unloaded.
void UIKxComicPlot::UpdateBackground() {
    const std::string& background = m_PlotData->backgroundpic();
    ui::SpriteLoader* still = m_bgLoader.Get();
    ui::PrefabLoader* animated = m_bgPrefabLoader.Get();
    if (background.empty()) {
        if (still != nullptr) {
            still->Unload();
        }
        if (animated != nullptr) {
            animated->Unload();
        }
    } else if (background.starts_with(kPrefabPrefix)) {
        if (still != nullptr) {
            still->Unload();
        }
        const std::string key = std::string(kPlotFolder) + background.substr(kPrefabPrefix.size());
        if (animated != nullptr && animated->Key() != key) {
            // Both are reset before Load. The listener from Awake sets m_bgInstance on completion,
            // so clearing it afterwards could wipe out an instance that was ready at once.
            m_bgOpenFired = false;
            m_bgInstance = nullptr;
            animated->Load(key);
        }
    } else {
        if (animated != nullptr) {
            animated->Unload();
            m_bgInstance = nullptr;
        }
        const std::string key = std::string(kPlotFolder) + background;
        if (still != nullptr && still->Key() != key) {
            still->Load(key);
        }
    }
}

// --- playing ---

void UIKxComicPlot::OnPlayPlot() {
    if (m_PlotData == nullptr) {
        return;
    }
    const cfg::PBKxPlot& step = *m_PlotData;
    // A step with its own scene plot shows no line here. It takes the other branch and completes
    // almost at once.
    if (step.sceneplot().empty()) {
        auto* animator = GetGameObject()->GetComponent<platform::ui::Animator>();
        // The open animation belongs to the change into a scene plot's dialogue: this step names a
        // withsceneplot and the last one played exists but names none. Between two steps that both
        // name one it does not play again.
        if (!step.withsceneplot().empty() && animator != nullptr && m_lastPlotId != step.id()) {
            const cfg::PBKxPlot* previous = PlotPanelServices::Current().FindStep(m_lastPlotId);
            if (previous != nullptr && previous->withsceneplot().empty()) {
                animator->SetEnabled(true);
                animator->SetTrigger(kOpenTrigger);
            }
        }
        // Set before Play, because the reveal's callback hands this value to the timer.
        m_WaitCompleteDuration = kAutoCompleteSeconds;
        SetActive(m_activeDialogGo.Get(), true);
        if (UIPlotTextAnimation* reveal = m_activeDialog.Get()) {
            reveal->Play([this] {
                // A second timer would overwrite the stored handle, and StopAutoComplete could no
                // longer reach the first.
                if (!m_autoComplete.IsRunning()) {
                    StartAutoComplete();
                }
            });
        } else {
            // With no text to reveal, the wait starts straight away.
            StartAutoComplete();
        }
        if (!step.animation().empty()) {
            PlotPanelServices::Current().PlayRoomAnimation(step.animation());
        }
        GameObject* background = m_bgInstance.Get();
        auto* backgroundAnimator = background != nullptr ? background->GetComponent<platform::ui::Animator>() : nullptr;
        // Fired once per loaded background, so steps sharing it do not restart its animation. If
        // the instance is not there yet the flag stays false, and a later step can still fire it.
        if (backgroundAnimator != nullptr && !m_bgOpenFired) {
            m_bgOpenFired = true;
            backgroundAnimator->SetTrigger(kOpenTrigger);
        }
    } else {
        // Not remembered: nothing cancels it.
        m_WaitCompleteDuration = kScenePlotCompleteSeconds;
        StartRoutine(AutoComplete(m_WaitCompleteDuration));
    }
    // Stored last, since the check above needs the id of the step played before this one.
    m_lastPlotId = step.id();
}

void UIKxComicPlot::StartAutoComplete() {
    // The handle is kept so that a tap or the next InitPlot can stop the timer.
    m_autoComplete = StartRoutine(AutoComplete(m_WaitCompleteDuration));
}

void UIKxComicPlot::StopAutoComplete() {
    if (m_autoComplete.IsRunning()) {
        StopRoutine(m_autoComplete);
    }
    m_autoComplete = {};
}

platform::Routine UIKxComicPlot::AutoComplete(float seconds) {
    co_await platform::Seconds{seconds};
    // Marks that a step ended by itself, and stays set until the next OnOpen. It is set before
    // Complete so that whoever resumes there can read it.
    m_IsAutoPlay = true;
    Complete();
}

// Returns true only when the tap may end the step. A tap during the reveal just finishes the line,
// and a scene plot ignores taps.
bool UIKxComicPlot::OnClick() {
    if (IsScenePlot()) {
        return false;
    }
    UIPlotTextAnimation* reveal = m_activeDialog.Get();
    if (reveal != nullptr && reveal->IsRunning()) {
        reveal->Complete();
        return false;
    }
    // Stopped first, or the timer could complete a step that the tap has already ended.
    StopAutoComplete();
    return true;
}

void UIKxComicPlot::OnSkipButtonClick() {
    if (!Task().IsCompleted()) {
        return;
    }
    if (UIPlotTextAnimation* reveal = m_activeDialog.Get()) {
        reveal->SetEnabled(false);
    }
    // Must precede Complete: PlaySample tests it as soon as PlayPlot returns.
    m_IsNeedSkip = true;
    if (m_PlotData != nullptr && (IsScenePlot() || IsScenePlotDialog())) {
        // Copied before Close, so clearing the scene plot afterwards does not depend on the step
        // still being set. A step's own scene plot takes precedence over the one it accompanies.
        const std::string name = IsScenePlot() ? m_PlotData->sceneplot() : m_PlotData->withsceneplot();
        Close();
        PlotPanelServices::Current().ClearScenePlot(name);
    }
    Complete();
}

// --- content ---

void UIKxComicPlot::SetPotContentStatus(bool status) {
    if (status) {
        SetActive(m_bottomCanvas.Get(), true);
        if (m_contentHide.IsRunning()) {
            StopRoutine(m_contentHide);
        }
        m_contentHide = {};
        return;
    }
    ResetDialogs();
    // cancleanima leaves out the close animation only. The canvas still goes off after the same
    // delay.
    if (m_PlotData != nullptr && !m_PlotData->cancleanima()) {
        if (auto* animator = GetGameObject()->GetComponent<platform::ui::Animator>()) {
            animator->SetEnabled(true);
            animator->SetTrigger(kCloseTrigger);
        }
    }
    // Kept so that showing the content again within the delay can stop the hide.
    m_contentHide = StartRoutine(HideContent());
}

platform::Routine UIKxComicPlot::HideContent() {
    // The canvas stays on for 0.7 s, as switching it off at once would cut the close animation
    // short.
    co_await platform::Seconds{kContentHideSeconds};
    SetActive(m_bottomCanvas.Get(), false);
    m_contentHide = {};
}

} // namespace orvel::meta::story::plot
