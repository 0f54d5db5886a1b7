#pragma once
// The base of every debug console page: a column of rows ("Field"s, 60 high) built in code by OnInit, with
// controls bound to small view models made of callbacks. A control shows what the view model's Get returns,
// writes through its Set, and refreshes when it raises OnChanged. The page keeps each view model it binds
// and releases them (their Destroy) on Refresh and OnDestroy.
//
//   class LevelPage : public UICheatBaseContent {
//       void OnInit() override {
//           auto level = std::make_shared<ViewModel<int>>();
//           level->Get = [this] { return m_level; };
//           level->Set = [this](int v) { if (v > 0) m_level = v; };   // a refused value resyncs the field
//           Field("关卡", [&](GameObject* row) { Input(row, level); });
//       }
//   };
//
// Input binds int (with "-" and "+"), float and string values; Text, Button and Toggle show any value that
// formats with fmt.

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvel::debug {

class IViewModel {
public:
    virtual ~IViewModel() = default;
    virtual void OnDestroy() = 0;
};

class UICheatBaseContent {
public:
    using GameObject = platform::GameObject;
    using RectTransform = platform::ui::RectTransform;
    using Vector2 = platform::ui::Vector2;

    template <class T> class ViewModel : public IViewModel {
    public:
        std::function<void(ViewModel&)> Destroy;
        std::function<T()> Get;
        std::function<void(ViewModel&)> Init;
        std::function<void(T)> Set;
        platform::ui::UIEvent<> OnChanged;

        void OnDestroy() override {
            if (Destroy) {
                Destroy(*this);
            }
        }
        // For subscribing to events of any arguments, which it ignores.
        template <class... Args> void OnValueChanged(const Args&...) { OnChanged.Invoke(); }
    };

    static constexpr int kDefaultFontSize = 30;
    static constexpr float kFieldHeight = 60.0f;
    // Wide enough for a title of a word or two at the smallest label size on a phone held upright.
    static constexpr float kTitleWidth = 150.0f;
    static constexpr float kStepButtonSize = 60.0f;

    UICheatBaseContent() = default;
    virtual ~UICheatBaseContent() = default;
    UICheatBaseContent(const UICheatBaseContent&) = delete;
    UICheatBaseContent& operator=(const UICheatBaseContent&) = delete;

    int DefaultFontSize = kDefaultFontSize;

    // Sets the page's rectangle and builds it (what UICheatUtility::CreateContent does).
    void Init(RectTransform* content);
    // Destroys the rows, releases the view models and builds the page again; nothing before Init.
    void Refresh();
    // Releases every bound view model in binding order; destroys no object.
    void OnDestroy();

    RectTransform* GetContent() const { return m_Content.Get(); }
    size_t ViewModelCount() const { return m_ViewModels.size(); }

protected:
    virtual void OnInit() = 0;

    // A row titled `title` (no title element when empty) whose controls `action` adds; returns it.
    GameObject* Field(const std::string& title, const std::function<void(GameObject*)>& action,
                      platform::ui::TextAnchor childAlignment = platform::ui::TextAnchor::MiddleLeft);
    GameObject* Space(GameObject* parent, float width);

    template <class T>
    platform::ui::Text* Text(GameObject* parent, Vector2 size, const std::shared_ptr<ViewModel<T>>& viewModel) {
        platform::ui::Text* text = MakeText(parent, size, Format(viewModel->Get()));
        platform::ObjectRef<platform::ui::Text> ref(text);
        viewModel->OnChanged.AddListener([ref, vm = Weak(viewModel)] {
            if (auto model = vm.lock(); model && ref.Get() != nullptr) {
                SetLabel(ref.Get(), Format(model->Get()));
            }
        });
        Bind(viewModel);
        return text;
    }

    template <class T>
    platform::ui::InputField* Input(GameObject* parent, const std::shared_ptr<ViewModel<T>>& viewModel) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                      "Input binds int, float and string values");
        constexpr bool steps = std::is_same_v<T, int>;
        auto weak = Weak(viewModel);
        auto field = std::make_shared<platform::ObjectRef<platform::ui::InputField>>();
        const auto resync = [weak, field] {
            if (auto model = weak.lock(); model && field->Get() != nullptr) {
                Resync(field->Get(), Format(model->Get()));
            }
        };
        if constexpr (steps) {
            AddStepButton(parent, "-", [weak, resync] {
                if (auto model = weak.lock(); model && model->Set) {
                    model->Set(model->Get() - 1);
                }
                resync();
            });
        }
        const float width = (steps ? 280.0f : 360.0f) - (steps ? 80.0f : 0.0f);
        platform::ui::InputField* input = MakeInput(parent, {width, kFieldHeight}, Format(viewModel->Get()));
        *field = platform::ObjectRef<platform::ui::InputField>(input);
        OnTextChanged(input, [weak, resync](const std::string& text) {
            if (auto model = weak.lock(); model && model->Set) {
                model->Set(Parse<T>(text));
            }
            resync();
        });
        if constexpr (steps) {
            AddStepButton(parent, "+", [weak, resync] {
                if (auto model = weak.lock(); model && model->Set) {
                    model->Set(model->Get() + 1);
                }
                resync();
            });
        }
        viewModel->OnChanged.AddListener(resync);
        Bind(viewModel);
        return input;
    }

    template <class T>
    RectTransform* Button(GameObject* parent, Vector2 size, std::function<void()> onClick,
                          const std::shared_ptr<ViewModel<T>>& viewModel) {
        RectTransform* button = MakeButton(parent, size, Format(viewModel->Get()), std::move(onClick));
        RelabelOnChange(button, viewModel);
        Bind(viewModel);
        return button;
    }

    template <class T>
    RectTransform* Toggle(GameObject* parent, Vector2 size, std::function<void(bool)> onClick,
                          const std::shared_ptr<ViewModel<T>>& viewModel, bool isOn) {
        RectTransform* toggle = MakeToggle(parent, size, Format(viewModel->Get()), std::move(onClick), isOn);
        RelabelOnChange(toggle, viewModel);
        Bind(viewModel);
        return toggle;
    }

    // A string view model whose Get returns `text`.
    static std::shared_ptr<ViewModel<std::string>> Fixed(std::string text);

    platform::ObjectRef<RectTransform> m_Content;
    std::vector<std::shared_ptr<IViewModel>> m_ViewModels;

private:
    template <class T> static std::weak_ptr<ViewModel<T>> Weak(const std::shared_ptr<ViewModel<T>>& p) { return p; }

    template <class T> static std::string Format(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return fmt::format("{}", value);
        }
    }
    template <class T> static T Parse(const std::string& text) {
        if constexpr (std::is_same_v<T, int>) {
            return ParseInt(text);
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(text);
        } else {
            return text;
        }
    }
    static int ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);

    template <class T> void Bind(const std::shared_ptr<ViewModel<T>>& viewModel) {
        if (viewModel->Init) {
            viewModel->Init(*viewModel);
        }
        m_ViewModels.push_back(viewModel);
    }
    template <class T> static void RelabelOnChange(RectTransform* control, const std::shared_ptr<ViewModel<T>>& vm) {
        platform::ObjectRef<GameObject> ref(control->GetGameObject());
        vm->OnChanged.AddListener([ref, weak = Weak(vm)] {
            if (auto model = weak.lock(); model && ref.Get() != nullptr) {
                RelabelControl(ref.Get(), Format(model->Get()));
            }
        });
    }

    static platform::ui::Text* MakeText(GameObject* parent, Vector2 size, const std::string& text);
    platform::ui::InputField* MakeInput(GameObject* parent, Vector2 size, const std::string& text) const;
    static RectTransform* MakeButton(GameObject* parent, Vector2 size, const std::string& text,
                                     std::function<void()> onClick);
    static RectTransform* MakeToggle(GameObject* parent, Vector2 size, const std::string& text,
                                     std::function<void(bool)> onClick, bool isOn);
    static void AddStepButton(GameObject* parent, const std::string& text, std::function<void()> onClick);
    static void OnTextChanged(platform::ui::InputField* input, std::function<void(const std::string&)> handler);
    static void SetLabel(platform::ui::Text* text, const std::string& value);
    static void RelabelControl(GameObject* control, const std::string& value);
    // Puts `shown` into the field when its text differs.
    static void Resync(platform::ui::InputField* input, const std::string& shown);
};

} // namespace orvel::debug
