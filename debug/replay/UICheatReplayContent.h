#pragma once
// The console's replay upload page, opened over its canvas when a level exports its replay: the level name,
// a description input, "确定" (upload, see GitlabWebRequest) and "取消", and the last error in red. OK with
// an empty description or while an upload runs does nothing; success closes the page, a failure shows its
// text and keeps the description for another try. Closing the page stops its upload.
//
//   console.Open(std::make_shared<UICheatReplayContent>(levelName, replayJson));

#include "debug/content/UICheatBaseContent.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvel::debug {

class UICheatReplayContent : public UICheatBaseContent {
public:
    static constexpr std::string_view kClassName = "UICheatReplayContent";
    static constexpr bool kTransparentPage = false;

    // The error text shown on the page; setting it refreshes the bound text.
    class ErrorModel : public ViewModel<std::string> {
    public:
        ErrorModel();
        const std::string& Error() const { return m_Error; }
        void SetError(std::string error);

    private:
        std::string m_Error;
    };

    UICheatReplayContent(std::string name, std::string json);

    void OnOkClick();
    void OnCancelClick();
    void OnError(const std::string& error);
    void OnSuccess();

    const std::string& Describe() const { return m_Describe; }
    bool IsPosting() const { return m_IsPost; }
    const ErrorModel& Errors() const { return *m_ErrorModel; }

protected:
    void OnInit() override;

private:
    std::string m_Name;
    std::string m_Json;
    std::string m_Describe;
    bool m_IsPost = false;
    std::shared_ptr<ErrorModel> m_ErrorModel = std::make_shared<ErrorModel>();
};

} // namespace orvel::debug
