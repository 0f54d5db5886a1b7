/*
 * Checks that Arabic text is shaped and reversed for display at the right moments, and that other
 * text is left alone. Three routes are covered: EnhanceRTLTMP, which follows the selected locale;
 * RTLText, which looks at the letters or a force flag; and localized strings on the plain Text,
 * filtered once InstallLocalizedTextRTL has run. Both components keep the original next to the
 * displayed form, so text can be fixed again or cloned without being reversed twice. The fixture
 * starts in English, and tests switch the locale before or after setting a text, since that order
 * decides the outcome. The last tests change keys and variables of localized labels.
 */
#include "shell/ShellComponents.h"
#include "shell/sound/SoundTrigger.h"
#include "shell/text/ArabicSupport.h"
#include "shell/text/EnhanceRTLTMP.h"
#include "shell/text/ForceUpdateRTL.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "shell/text/RTLText.h"

#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/prefab/Prefab.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::shell {
namespace {

using platform::GameObject;
using platform::l10n::LocalizedString;
using platform::ui::TextAnchor;

const std::string kMarhaba = "\u0645\u0631\u062d\u0628\u0627";
const std::string kMarhabaShown = "\ufe8e\ufe92\ufea3\ufeae\ufee3";

class RTLComponentsTest : public orvel::test::UITest {
protected:
    // Both locales must be added before one can be selected, and the UI gets the localization
    // before any text is created.
    RTLComponentsTest() {
        m_localization.AddLocale({"en", "English (en)"});
        m_localization.AddLocale({"ar", "Arabic (ar)"});
        m_localization.SelectLocale("en");
        m_ui.SetLocalization(&m_localization);
        m_canvas = MakeCanvas();
    }
    // ASSERT_TRUE works only in functions returning void. When it fails it leaves this helper but
    // not the calling test, which goes on with the old locale.
    void Arabic() { ASSERT_TRUE(m_localization.SelectLocale("ar")); }
    void English() { ASSERT_TRUE(m_localization.SelectLocale("en")); }
    GameObject* Object(const std::string& name) { return MakeRect(m_canvas, name, {600, 80}); }

    platform::l10n::Localization m_localization;
    GameObject* m_canvas = nullptr;
};

TEST_F(RTLComponentsTest, EnhancedTextShowsItsTextAsGivenOutsideArabic) {
    auto* text = Object("Title")->AddComponent<EnhanceRTLTMP>();
    text->SetText(kMarhaba + " Orvel");
    EXPECT_EQ(text->GetText(), kMarhaba + " Orvel");
    EXPECT_FALSE(text->IsRightToLeft());
}

TEST_F(RTLComponentsTest, EnhancedTextReadsBackShapedAndReversedInArabic) {
    Arabic();
    auto* text = Object("Title")->AddComponent<EnhanceRTLTMP>();
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetText(kMarhaba + " Orvel 2024");
    // The words are placed from right to left, but the Latin and digit run keeps its inner order:
    // "Orvel 2024" stays readable and moves in front of the Arabic word.
    EXPECT_EQ(text->GetText(), "Orvel 2024 " + kMarhabaShown);
    EXPECT_EQ(text->GetOriginalText(), kMarhaba + " Orvel 2024");
    EXPECT_TRUE(text->IsRightToLeft());
    EXPECT_EQ(text->GetEffectiveAlignment(), TextAnchor::MiddleRight) << "right-to-left mode mirrors it";
}

TEST_F(RTLComponentsTest, EnhancedTextIgnoresTheTextItHasAlready) {
    Arabic();
    auto* text = Object("Title")->AddComponent<EnhanceRTLTMP>();
    // The text is shaped while Arabic is selected. The later switch to English does not touch it
    // by itself, which the next steps rely on.
    text->SetText(kMarhaba);
    English();
    text->SetText(kMarhaba); // the same text: the Arabic form stays, unshaped only by a new text
    EXPECT_EQ(text->GetText(), kMarhabaShown);
    EXPECT_TRUE(text->IsRightToLeft());
    // The added "!" makes this a different text, so it is processed anew, now under English, and
    // comes out as given.
    text->SetText(kMarhaba + "!");
    EXPECT_EQ(text->GetText(), kMarhaba + "!");
    EXPECT_FALSE(text->IsRightToLeft());
}

TEST_F(RTLComponentsTest, ArabicSupportForcesTheFixAndTurnsLeftAlignmentRight) {
    struct Case {
        bool arabic;
        TextAnchor before;
        TextAnchor after;
    };
    // Only left alignments are turned, each keeping its vertical part; centred and right ones
    // stay, and outside Arabic nothing changes.
    const Case cases[] = {
        {true, TextAnchor::UpperLeft, TextAnchor::UpperRight},
        {true, TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {true, TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
        {true, TextAnchor::LowerRight, TextAnchor::LowerRight},
        {false, TextAnchor::UpperLeft, TextAnchor::UpperLeft},
    };
    for (const Case& c : cases) {
        c.arabic ? Arabic() : English();
        GameObject* object = Object("Label");
        auto* text = object->AddComponent<RTLText>();
        text->SetForceFix(!c.arabic); // whatever it was, the locale decides
        text->SetAlignment(c.before);
        // Takes effect as soon as it is added: no frame runs before the checks, so the text and
        // its alignment must be set up first.
        object->AddComponent<ArabicSupport>();
        EXPECT_EQ(text->GetForceFix(), c.arabic);
        EXPECT_EQ(text->GetAlignment(), c.after) << static_cast<int>(c.before);
        EXPECT_FALSE(text->IsRightToLeft()) << "the alignment is set, not mirrored";
    }
}

TEST_F(RTLComponentsTest, RightToLeftTextFixesArabicAlwaysAndLatinWhenForced) {
    auto* text = Object("Label")->AddComponent<RTLText>();
    text->SetText(kMarhaba);
    EXPECT_EQ(text->GetText(), kMarhabaShown);
    // Without Arabic letters and without the flag the text passes through unchanged.
    text->SetText("Level 5!");
    EXPECT_EQ(text->GetText(), "Level 5!");
    text->SetForceFix(true);
    // The text is set again because the flag alone does not rework what is already shown. Unlike
    // EnhanceRTLTMP, this component also processes a text equal to its current one.
    text->SetText("Level 5!");
    // Only the closing "!" moves to the front; the run "Level 5" keeps its order.
    EXPECT_EQ(text->GetText(), "!Level 5");
    EXPECT_EQ(text->GetOriginalText(), "Level 5!");
}

TEST_F(RTLComponentsTest, ForceUpdateFixesTheTextAgainWhenItStarts) {
    Arabic();
    GameObject* object = Object("Label");
    auto* text = object->AddComponent<RTLText>();
    text->SetText("Level 5!"); // set before the switch
    object->AddComponent<ArabicSupport>();
    // ArabicSupport has set the force flag, but the text was given before that. The update is due
    // when this component starts, so the old form is still there until the frame has run.
    object->AddComponent<ForceUpdateRTL>();
    EXPECT_EQ(text->GetText(), "Level 5!");
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "!Level 5");
}

TEST_F(RTLComponentsTest, TextSetByAPrefabOrAClipIsFixedAndAClonedTemplateKeepsItsRightToLeftText) {
    // The prefab names its components by type, so they have to be registered before it is built.
    RegisterShellComponents();
    // In "Forced" the text is listed before forceFix and must still come out fixed, so the result
    // cannot depend on the order of the properties.
    const std::string prefab = R"({"name": "Row", "rect": {"sizeDelta": [600, 80]}, "children": [
        {"name": "Name", "rect": {}, "components": [{"type": "RTLText", "text": ")" +
                               kMarhaba + R"("}]},
        {"name": "Forced", "rect": {}, "components": [{"type": "RTLText", "text": "Level 5!", "forceFix": true}]},
        {"name": "Sound", "components": [{"type": "SoundTrigger", "soundName": "SE_Star", "delay": 0.5}]}]})";
    const platform::ui::PrefabResult built = platform::ui::PrefabBuilder::Instantiate("UI/Row", prefab, m_canvas);
    ASSERT_NE(built.root, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();

    // The source already shows shaped text. The clone has to be built from the original, because
    // shaping the shown form again would turn it back round.
    GameObject* clone = platform::ui::Instantiate(*built.root, m_canvas);
    for (GameObject* row : {built.root, clone}) {
        SCOPED_TRACE(row == clone ? "the clone" : "the prefab");
        auto* name = row->Find("Name")->GetComponent<RTLText>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetText(), kMarhabaShown) << "fixed once, not twice";
        EXPECT_EQ(name->GetOriginalText(), kMarhaba);
        auto* forced = row->Find("Forced")->GetComponent<RTLText>();
        ASSERT_NE(forced, nullptr);
        EXPECT_EQ(forced->GetText(), "!Level 5");
        auto* sound = row->Find("Sound")->GetComponent<SoundTrigger>();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->soundName, "SE_Star");
        EXPECT_EQ(sound->delay, 0.5f);
    }

    // A clip (or any property write) goes through the same filter.
    auto* name = clone->Find("Name")->GetComponent<RTLText>();
    const auto* type = platform::ui::ComponentRegistry::Find("RTLText");
    ASSERT_NE(type, nullptr);
    // Writes through the registered property instead of calling SetText directly; the digit ending
    // up in front shows that the filter ran all the same.
    type->FindProperty("text")->set(*name, std::string(kMarhaba + " 2"));
    EXPECT_EQ(name->GetText(), "2 " + kMarhabaShown);
}

// --- localized texts on the platform Text ---

class LocalizedTextRTLTest : public RTLComponentsTest {
protected:
    // Both tables have the same name and keys and differ in locale, so switching the language
    // changes what a bound text resolves to. Only the Arabic title contains right-to-left letters;
    // the brand is the same in both, to show that the locale alone does not cause a fix.
    LocalizedTextRTLTest() {
        platform::l10n::StringTable en("Match3", "en");
        en.Set("UI_Title", "Welcome {name}!");
        en.Set("UI_Brand", "Orvel!");
        m_localization.AddStringTable(std::move(en));
        platform::l10n::StringTable ar("Match3", "ar");
        ar.Set("UI_Title", kMarhaba + " {name} 2024");
        ar.Set("UI_Brand", "Orvel!");
        m_localization.AddStringTable(std::move(ar));
        InstallLocalizedTextRTL(m_ui);
    }
    platform::ui::Text* Bound(const std::string& key) {
        auto* text = Object(key)->AddComponent<platform::ui::Text>();
        LocalizedString localized("Match3", key);
        // Set before binding, so the text has its variable the first time it is resolved.
        localized.SetVariable("name", std::string("Orvel"));
        text->SetLocalizedString(localized);
        return text;
    }
    // The characters handed to the renderer for the object's text.
    std::string DrawnText(const platform::ui::Text& text) {
        // Without this, commands from an earlier call could match a text that is no longer drawn.
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        for (const auto& command : m_list.Commands()) {
            if (command.type == platform::render::DrawCommandType::Text &&
                m_list.Chars(command.name) == text.GetText()) {
                return std::string(m_list.Chars(command.name));
            }
        }
        ADD_FAILURE() << "not drawn: " << text.GetText();
        return {};
    }

    platform::render::DrawList m_list;
};

TEST_F(LocalizedTextRTLTest, ArabicStringsAreDrawnFixedAndOthersAsTheTableHasThem) {
    Arabic();
    platform::ui::Text* title = Bound("UI_Title");
    platform::ui::Text* brand = Bound("UI_Brand");
    // The variable is filled in before the fix: "{name}" becomes "Orvel" first, and then the whole
    // line is put in display order.
    EXPECT_EQ(DrawnText(*title), "Orvel 2024 " + kMarhabaShown);
    EXPECT_EQ(DrawnText(*brand), "Orvel!") << "no right-to-left letters: its '!' stays at the end";

    title->SetText(kMarhaba);
    EXPECT_EQ(title->GetText(), kMarhaba) << "a plain text is drawn as given";
}

TEST_F(LocalizedTextRTLTest, ALanguageChangeFixesOrRestoresTheBoundTexts) {
    platform::ui::Text* title = Bound("UI_Title");
    EXPECT_EQ(DrawnText(*title), "Welcome Orvel!");
    Arabic();
    EXPECT_EQ(DrawnText(*title), "Orvel 2024 " + kMarhabaShown);
    // Changing the variable on the bound string is enough; the text resolves and fixes itself
    // without an explicit refresh.
    title->GetLocalizedString()->SetVariable("name", std::string("Ada"));
    EXPECT_EQ(DrawnText(*title), "Ada 2024 " + kMarhabaShown) << "a new variable is fixed too";
    English();
    // The English text is resolved again from its own table entry and not by undoing the Arabic
    // form; the new value of the variable survives the switch.
    EXPECT_EQ(DrawnText(*title), "Welcome Ada!");

    // Outside Arabic even an Arabic string is left as it is.
    platform::l10n::StringTable en("Match3", "en");
    en.Set("UI_Title", kMarhaba);
    // The table changes under a text that is already bound, so the text is told to resolve its
    // string again.
    m_localization.AddStringTable(std::move(en));
    title->RefreshLocalized();
    EXPECT_EQ(title->GetText(), kMarhaba);
    title->GetGameObject()->SetActive(false);
}

// --- localized labels ---

class LocalizedStringExtensionsTest : public RTLComponentsTest {
protected:
    platform::ui::Text* Label(LocalizedString localized) {
        auto* text = Object("Label")->AddComponent<platform::ui::Text>();
        text->SetLocalizedString(localized);
        return text;
    }
};

TEST_F(LocalizedStringExtensionsTest, SetKeyNeedsANamedTable) {
    platform::ui::Text* label = Label(LocalizedString("Match3", "UI_A"));
    LocalizedStringExtensions::SetKey(*label, "UI_B");
    EXPECT_EQ(label->GetLocalizedString()->TableEntryReference(), "UI_B");

    // With an empty table name a key has nothing to refer to, so SetKey leaves the old entry in
    // place and reports nothing.
    platform::ui::Text* tableless = Label(LocalizedString("", "UI_A"));
    LocalizedStringExtensions::SetKey(*tableless, "UI_B");
    EXPECT_EQ(tableless->GetLocalizedString()->TableEntryReference(), "UI_A");

    auto* plain = Object("Plain")->AddComponent<platform::ui::Text>();
    LocalizedStringExtensions::SetKey(*plain, "UI_B"); // no localized string: nothing to change
    EXPECT_EQ(plain->GetLocalizedString(), nullptr);
}

// A variable is changed only if the name exists and the stored type fits the one given; otherwise
// the call does nothing, without an error and without adding a variable.
TEST_F(LocalizedStringExtensionsTest, SetVariableFillsOnlyAMatchingVariable) {
    LocalizedString localized("Match3", "UI_Goal");
    localized.SetVariable("num", int32_t{1});
    localized.SetVariable("rate", 0.5f);
    localized.SetVariable("chip", LocalizedString::Nested{"Meta", "Chip_Red"});
    localized.SetVariable("who", std::string("Ann"));
    platform::ui::Text* label = Label(localized);
    // The checks read the string held by the label, which is the one SetVariable works on, and not
    // the local one used to set it up.
    LocalizedString& bound = *label->GetLocalizedString();

    LocalizedStringExtensions::SetVariable<int32_t>(*label, "num", 12);
    LocalizedStringExtensions::SetVariable<float>(*label, "rate", 0.25f);
    LocalizedStringExtensions::SetVariable<std::string>(*label, "who", "Bob");
    EXPECT_EQ(std::get<int32_t>(*bound.FindVariable("num")), 12);
    EXPECT_EQ(std::get<float>(*bound.FindVariable("rate")), 0.25f);
    EXPECT_EQ(std::get<std::string>(*bound.FindVariable("who")), "Bob");

    LocalizedStringExtensions::SetVariable<int32_t>(*label, "chip", 3); // a nested string takes only a text
    // "rate" holds a float, so the integer 3 is not converted and 0.25 stays.
    LocalizedStringExtensions::SetVariable<int32_t>(*label, "rate", 3); // another type
    LocalizedStringExtensions::SetVariable<int32_t>(*label, "missing", 3);
    EXPECT_EQ(std::get<LocalizedString::Nested>(*bound.FindVariable("chip")).key, "Chip_Red");
    EXPECT_EQ(std::get<float>(*bound.FindVariable("rate")), 0.25f);
    EXPECT_EQ(bound.FindVariable("missing"), nullptr);

    // For a nested string the text becomes its new key while its table is kept: Meta/Chip_Red
    // turns into Meta/Chip_Blue.
    LocalizedStringExtensions::SetVariable<std::string>(*label, "chip", "Chip_Blue");
    const auto& nested = std::get<LocalizedString::Nested>(*bound.FindVariable("chip"));
    EXPECT_EQ(nested.key, "Chip_Blue");
    EXPECT_EQ(nested.table, "Meta");
}

} // namespace
} // namespace orvel::shell
