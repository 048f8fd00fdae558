// The network's rows of the hub's creation order.

#include <memory>

#include "core/CManagerHub.h"
#include "net/CRequestThrottle.h"

namespace {

void AddRequestThrottle(CManagerHub& hub) {
    hub.Own(CManagerHub::EOwned::RequestThrottle, std::make_shared<CRequestThrottle>());
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kRequestThrottleRow, "request throttle", &AddRequestThrottle}),
};

}  // namespace
