#pragma once
// The Alipay client of a build without the payment app: it records every
// order handed over and answers each one at once with the configured result
// dictionary (by default the user's cancellation).

#include <string>
#include <vector>

#include "sdk/IAlipayClient.h"

namespace sdk {

struct TAlipayCall {
    std::string orderString;
    std::string scheme;
};

class LocalAlipayClient : public IAlipayClient {
public:
    void PayOrder(std::string_view orderString, std::string_view scheme, ResultCallback onResult) override;

    // Answered to every order.
    ResultDictionary& result() noexcept { return result_; }
    const std::vector<TAlipayCall>& calls() const noexcept { return calls_; }

private:
    ResultDictionary result_{{"resultStatus", "6001"}, {"memo", "cancelled"}};
    std::vector<TAlipayCall> calls_;
};

}  // namespace sdk
