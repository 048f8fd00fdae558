/*
 * Records the order and scheme before running the callback, so the callback already finds its call
 * listed.
 */
#include "sdk/LocalAlipayClient.h"

namespace sdk {

void LocalAlipayClient::PayOrder(std::string_view orderString, std::string_view scheme, ResultCallback onResult) {
    calls_.push_back(TAlipayCall{std::string(orderString), std::string(scheme)});
    if (onResult) onResult(result_);
}

}  // namespace sdk
