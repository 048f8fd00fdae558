#pragma once
// The WeChat client of a build without the app: it records the
// registrations and payment requests and answers each with the configured
// outcome (accepted by default).

#include <string>
#include <vector>

#include "sdk/IWeChatClient.h"

namespace sdk {

class LocalWeChatClient : public IWeChatClient {
public:
    bool RegisterApp(std::string_view appId) override;
    bool SendReq(const TWeChatPayReq& request) override;

    bool& accepts() noexcept { return accepts_; }
    const std::vector<std::string>& registrations() const noexcept { return registrations_; }
    const std::vector<TWeChatPayReq>& requests() const noexcept { return requests_; }

private:
    bool accepts_ = true;
    std::vector<std::string> registrations_;
    std::vector<TWeChatPayReq> requests_;
};

}  // namespace sdk
