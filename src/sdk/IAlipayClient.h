#pragma once
// The Alipay client as the native payment bridge reaches it: its default
// service takes a signed order string, the application's return scheme and
// a completion that receives the service's result dictionary.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

class IAlipayClient {
public:
    using ResultDictionary = std::map<std::string, std::string>;
    using ResultCallback = std::function<void(const ResultDictionary&)>;

    virtual ~IAlipayClient() = default;

    virtual void PayOrder(std::string_view orderString, std::string_view scheme, ResultCallback onResult) = 0;
};

}  // namespace sdk
