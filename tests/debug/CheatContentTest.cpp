/*
 * Drives the row controls of a console page as a user would and checks the values behind them. A
 * test scripts a page's rows with a lambda, builds the page on a test canvas and binds the
 * controls to its local variables through view models. Typed text or a pressed step button goes
 * through the model's Set into the variable, and the control then shows what Get returns, so the
 * tests assert both ends. The bound locals are declared before the page because models and build
 * lambdas hold pointers and references to them.
 */
#include "platform/ui/UITestSupport.h"

#include "debug/content/UICheatBaseContent.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using platform::GameObject;
using platform::ui::InputField;
using platform::ui::Text;

namespace {

// A page whose rows a test describes.
class ScriptedPage : public UICheatBaseContent {
public:
    // Must be assigned before the page is built, since OnInit calls it then; left empty, the page
    // gets no rows.
    std::function<void(ScriptedPage&)> build;
    int builds = 0;

    using UICheatBaseContent::Button;
    using UICheatBaseContent::Field;
    using UICheatBaseContent::Input;
    using UICheatBaseContent::Text;
    using UICheatBaseContent::Toggle;

protected:
    // Runs on the first build and again on a Refresh of a built page, so `builds` tells a refresh
    // that rebuilt the rows from one that did nothing.
    void OnInit() override {
        ++builds;
        if (build) {
            build(*this);
        }
    }
};

// The model keeps the raw pointer, so the variable has to outlive it. Set stores whatever it is
// given; a test that needs a refusal replaces Set afterwards.
template <class T> std::shared_ptr<UICheatBaseContent::ViewModel<T>> Held(T* value) {
    auto model = std::make_shared<UICheatBaseContent::ViewModel<T>>();
    model->Get = [value] { return *value; };
    model->Set = [value](T v) { *value = v; };
    return model;
}

class CheatContentTest : public test::UITest {
protected:
    // Returns the page's content object, whose children are the rows in the order of the Field
    // calls. Row pointers that the build lambda assigns can be used only after this returns.
    GameObject* Build(ScriptedPage& page) {
        GameObject* canvas = MakeCanvas();
        return UICheatUtility::CreateContent("page", canvas, page)->GetGameObject();
    }
    static InputField* FieldOf(GameObject* row) { return row->GetComponentInChildren<InputField>(); }
    // The row must have a child of this name that carries a button; neither lookup is checked.
    static platform::ui::Button* ButtonNamed(GameObject* row, const std::string& name) {
        return row->FindChild(name)->GetComponent<platform::ui::Button>();
    }
};

TEST_F(CheatContentTest, TypedTextIsParsedStoredAndShownAsTheHeldValue) {
    struct Case {
        const char* name;
        std::string typed;
        int stored;
        std::string shown;
    };
    // The value starts at 12, so a stored 0 shows that bad text writes 0 instead of being ignored.
    // "12a" would leave 12 if only its leading digits were read, and 99999999999 is above the int
    // limit of 2147483647.
    const std::vector<Case> cases = {
        {"a number", "345", 345, "345"},
        {"a negative number", "-7", -7, "-7"},
        {"a letter after the digits", "12a", 0, "0"},
        {"an emptied field", "", 0, "0"},
        {"too big for an int", "99999999999", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int value = 12;
        GameObject* row = nullptr;
        ScriptedPage page;
        page.build = [&](ScriptedPage& p) { row = p.Field("", [&](GameObject* r) { p.Input(r, Held(&value)); }); };
        Build(page);
        InputField* field = FieldOf(row);
        ASSERT_EQ(field->GetText(), "12");
        field->SetText(c.typed); // one keystroke's change
        EXPECT_EQ(value, c.stored);
        EXPECT_EQ(field->GetText(), c.shown);
    }
}

TEST_F(CheatContentTest, FloatAndStringFieldsTakeTheirText) {
    float speed = 1.0f;
    std::string name = "Ann";
    GameObject* speedRow = nullptr;
    GameObject* nameRow = nullptr;
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) {
        speedRow = p.Field("speed", [&](GameObject* r) { p.Input(r, Held(&speed)); });
        nameRow = p.Field("name", [&](GameObject* r) { p.Input(r, Held(&name)); });
    };
    Build(page);
    FieldOf(speedRow)->SetText("2.5");
    EXPECT_FLOAT_EQ(speed, 2.5f);
    // Text that is no number stores 0 just as in an int field, and the box then shows the stored
    // value as "0" in place of the word typed.
    FieldOf(speedRow)->SetText("fast");
    EXPECT_FLOAT_EQ(speed, 0.0f);
    EXPECT_EQ(FieldOf(speedRow)->GetText(), "0");
    // A string is taken as typed, inner space included.
    FieldOf(nameRow)->SetText("Bo b");
    EXPECT_EQ(name, "Bo b");
    // No steps beside them.
    EXPECT_EQ(speedRow->FindChild("-"), nullptr);
    EXPECT_EQ(nameRow->FindChild("+"), nullptr);
}

// Starting at 0, one "-" gives -1, so zero is no lower limit, and two "+" lead through 0 to 1. The
// box is read after the presses because a step has to refresh it as well as the variable.
TEST_F(CheatContentTest, StepButtonsMoveAnIntWithoutBounds) {
    int value = 0;
    GameObject* row = nullptr;
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) { row = p.Field("", [&](GameObject* r) { p.Input(r, Held(&value)); }); };
    Build(page);
    ButtonNamed(row, "-")->Press();
    EXPECT_EQ(value, -1);
    EXPECT_EQ(FieldOf(row)->GetText(), "-1");
    ButtonNamed(row, "+")->Press();
    ButtonNamed(row, "+")->Press();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(FieldOf(row)->GetText(), "1");
}

TEST_F(CheatContentTest, AnIgnoredSetPutsTheHeldValueBack) {
    int value = 5;
    auto model = Held(&value);
    // Get still reads `value`, so typing 51 is dropped and the box returns to 5; a "+" from 5 is
    // dropped the same way.
    model->Set = [](int) {}; // refuses everything
    GameObject* row = nullptr;
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) { row = p.Field("", [&](GameObject* r) { p.Input(r, model); }); };
    Build(page);
    FieldOf(row)->SetText("51");
    EXPECT_EQ(FieldOf(row)->GetText(), "5");
    ButtonNamed(row, "+")->Press();
    EXPECT_EQ(FieldOf(row)->GetText(), "5");
    EXPECT_EQ(value, 5);
}

TEST_F(CheatContentTest, OnChangedRefreshesEveryBoundControl) {
    std::string label = "old";
    int number = 1;
    auto text = Held(&label);
    auto count = Held(&number);
    GameObject* row = nullptr;
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) {
        row = p.Field("", [&](GameObject* r) {
            p.Text(r, {100, 60}, text);
            p.Button(r, {100, 60}, {}, text);
            p.Toggle(r, {100, 60}, {}, text, false);
            p.Input(r, count);
        });
    };
    Build(page);
    // Writing the variables directly tells the controls nothing; they catch up only when the
    // models raise OnValueChanged below.
    label = "new";
    number = 42;
    text->OnValueChanged();
    // The arguments carry no data: the box must show 42, which Get returns, and neither "ignored"
    // nor 3.
    count->OnValueChanged(std::string("ignored"), 3);
    std::vector<std::string> shown;
    // Collects one text per child in row order, whichever way the control holds it: an input's
    // text, a text of its own, or the label of a button or toggle.
    for (size_t i = 0; i < row->GetChildCount(); ++i) {
        GameObject* child = row->GetChild(i);
        if (auto* input = child->GetComponent<InputField>()) {
            shown.push_back(input->GetText());
        } else if (Text* own = child->GetComponent<Text>()) {
            shown.push_back(own->GetText());
        } else if (Text* labelText = UICheatUtility::LabelOf(child)) {
            shown.push_back(labelText->GetText());
        }
    }
    // The text, the button's and the toggle's labels, "-", the field, "+".
    EXPECT_EQ(shown, (std::vector<std::string>{"new", "new", "new", "-", "42", "+"}));
}

// A titled int row has four children: title, "-", box and "+". Without a title the first control
// moves up to index 0, so code that picks children by index depends on whether the row has a
// title.
TEST_F(CheatContentTest, FieldLaysOutItsTitleAndControls) {
    int value = 0;
    std::string text = "t";
    GameObject* titled = nullptr;
    GameObject* bare = nullptr;
    GameObject* words = nullptr;
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) {
        titled = p.Field("金币", [&](GameObject* r) { p.Input(r, Held(&value)); });
        bare = p.Field("", [&](GameObject* r) { p.Input(r, Held(&value)); });
        words = p.Field("", [&](GameObject* r) { p.Input(r, Held(&text)); });
    };
    Build(page);
    ASSERT_EQ(titled->GetChildCount(), 4u);
    EXPECT_EQ(titled->GetChild(0)->GetName(), "金币");
    EXPECT_EQ(titled->GetChild(0)->GetComponent<platform::ui::RectTransform>()->GetSizeDelta(),
              (platform::ui::Vector2{debug::UICheatBaseContent::kTitleWidth, 60}));
    ASSERT_EQ(bare->GetChildCount(), 3u);
    EXPECT_EQ(bare->GetChild(0)->GetName(), "-");
    // An int field is 200 wide between its steps; with the spacing they take what a text field does.
    EXPECT_EQ(bare->GetChild(1)->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().x, 200.0f);
    // The box's object is named after the text it was created with, here the value 0.
    EXPECT_EQ(bare->GetChild(1)->GetName(), "0");
    EXPECT_EQ(words->GetChild(0)->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().x, 360.0f);
    EXPECT_EQ(titled->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().y, 60.0f);
}

// One model bound to two controls counts as two bindings, so Init and Destroy run twice and
// ViewModelCount is 2.
TEST_F(CheatContentTest, ViewModelsAreReleasedOncePerBindingOnRefreshAndDestroy) {
    std::vector<std::string> calls;
    std::string value = "v";
    auto shared = Held(&value);
    shared->Init = [&](auto&) { calls.push_back("init"); };
    shared->Destroy = [&](auto&) { calls.push_back("destroy"); };
    ScriptedPage page;
    page.build = [&](ScriptedPage& p) {
        p.Field("", [&](GameObject* r) {
            p.Text(r, {100, 60}, shared);
            p.Input(r, shared);
        });
    };
    page.Refresh(); // no rectangle yet: nothing
    EXPECT_EQ(page.builds, 0);
    GameObject* content = Build(page);
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "init"}));
    EXPECT_EQ(page.ViewModelCount(), 2u);

    calls.clear();
    // Both old bindings are released before the first new one is initialised; the order of the
    // recorded calls pins this down.
    page.Refresh();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "destroy", "init", "init"}));
    EXPECT_EQ(page.builds, 2);
    EXPECT_EQ(content->GetChildCount(), 1u) << "the old rows left the page";

    m_engine.RunFrame(); // the old controls are gone; raising the kept view model touches only the live ones
    value = "w";
    shared->OnValueChanged();
    EXPECT_EQ(content->GetChild(0)->GetComponentInChildren<InputField>()->GetText(), "w");

    calls.clear();
    // Releases the bindings only; the row is still a child of the content afterwards.
    page.OnDestroy();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "destroy"}));
    EXPECT_EQ(page.ViewModelCount(), 0u);
    EXPECT_EQ(content->GetChildCount(), 1u) << "OnDestroy keeps the objects";
}

TEST_F(CheatContentTest, ControlsCallBackOnlyOnUserChanges) {
    GameObject* canvas = MakeCanvas();
    std::vector<bool> toggled;
    auto* toggle = UICheatUtility::CreateToggle(
                       "t", canvas, [&](bool on) { toggled.push_back(on); }, true)
                       ->GetGameObject()
                       ->GetComponent<platform::ui::Toggle>();
    EXPECT_TRUE(toggled.empty()) << "building calls nothing";
    // The toggle was created on, so flipping it reports false, and the list holds that one call.
    toggle->SetIsOn(!toggle->IsOn()); // what a click does
    EXPECT_EQ(toggled, (std::vector<bool>{false}));
    // Built without a callback, a click is ignored.
    UICheatUtility::CreateButton("b", canvas, {})->GetGameObject()->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(UICheatUtility::CreateInput("0", 30, canvas)->GetGameObject()->GetName(), "0");
}

} // namespace
