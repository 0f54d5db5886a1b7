/*
 * Fills a speech bubble for one plot step and returns the text reveal, which the caller then feeds
 * and plays. Init and Reveal bind the child references themselves, so they work whether or not
 * Awake has run. A child that is not found is skipped, and for the text that means a null result.
 */
#include "meta/story/plot/StylishedDialogue.h"

#include "meta/story/plot/UIPlotTextAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include "PBSpriteInfos.pb.h"

namespace orvel::meta::story::plot {

namespace {

// talkpos counts from 1, so 1 to 3 are left and 4 to 6 are right.
constexpr int32_t kFirstRightPosition = 4;

template <class T> T* ChildComponent(platform::GameObject* root, std::string_view path) {
    platform::GameObject* child = root != nullptr ? root->Find(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

} // namespace

void StylishedDialogue::RegisterType() {
    platform::ui::ComponentRegistry::Register<StylishedDialogue>("StylishedDialogue");
}

void StylishedDialogue::Awake() {
    Bind();
}

void StylishedDialogue::Bind() {
    // Also on first use: the bubble is set up while its object has not been active yet.
    if (m_bound) {
        return;
    }
    // Set before the lookups: a child that is missing now stays null and is not searched for
    // again.
    m_bound = true;
    m_Frame = ChildComponent<ui::SpriteLoader>(GetGameObject(), "Frame");
    m_Name = ChildComponent<platform::ui::Text>(GetGameObject(), "Name");
    m_Text = ChildComponent<UIPlotTextAnimation>(GetGameObject(), "Text");
}

UIPlotTextAnimation* StylishedDialogue::Reveal() {
    Bind();
    return m_Text.Get();
}

UIPlotTextAnimation* StylishedDialogue::Init(const ::Orvel::Match3::Config::PBKxPlot& step,
                                             const FindCharacter& character) {
    Bind();
    if (platform::ui::Text* name = m_Name.Get()) {
        // No callback, a speaker id of 0 or less, or an unknown character all clear the name, so
        // the last speaker's does not stay.
        const auto* row = character && step.talkpeople() > 0 ? character(step.talkpeople()) : nullptr;
        if (row != nullptr) {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", row->name()));
        } else {
            name->SetText({});
        }
    }
    if (ui::SpriteLoader* frame = m_Frame.Get()) {
        // The right-hand variant's tail points the other way.
        const bool left = step.talkpos() < kFirstRightPosition;
        // Style "round" at talkpos 5 gives "Plot/round_right". The table must hold that full key;
        // having "Plot/round" alone is not enough.
        const std::string key = "Plot/" + step.dialog_style() + (left ? "" : "_right");
        shell::ConfigManager* configs = ui::LoaderServices::Configs();
        const auto* sprites = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBSpriteInfos>() : nullptr;
        if (sprites == nullptr || !sprites->infos().contains(key)) {
            platform::log::Warning("{} does not exist in stylish config", step.dialog_style());
        } else if (frame->SpriteName() != key && frame->Key() != key) {
            frame->Load(key);
        }
    }
    return m_Text.Get();
}

} // namespace orvel::meta::story::plot
