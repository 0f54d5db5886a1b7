#pragma once
// The customer-support back end: its conversation opens on request once its service started. On the
// desktop the service is a sink ("support.jsonl"): "init" with the configured result, then "open" per
// conversation; the "services" setting "support_init" = "false" makes its start fail.
//
//   SDK::Register<AIHelpSDK>(supportSink, /*initSuccess=*/true);
//   SDK::ShowAIHelp();                      // nothing without a support wrapper

#include "platform/services/ServiceSink.h"
#include "sdk/core/SDKInterfaces.h"

namespace orvel::sdk {

class AIHelpSDK : public ISDKWrapper, public ISupportHandler {
public:
    AIHelpSDK(platform::services::ServiceSink& sink, bool initSuccess) : m_sink(sink), m_initSuccess(initSuccess) {}

    ESDKType Type() const override { return ESDKType::AIHelp; }
    void Init() override;

    // Opens the conversation; logged and skipped while the service failed to start.
    void Show() override;
    bool IsInitSuccess() const override { return m_initSuccess; }

private:
    platform::services::ServiceSink& m_sink;
    bool m_initSuccess;
};

} // namespace orvel::sdk
