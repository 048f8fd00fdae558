/*
 * Clears the call before running it, so it can store another.
 */
#include "support/LateCall.h"

#include <utility>

namespace testing_support {

ENGINE_REGISTER(LateCall);

void LateCall::LateUpdate() {
    if (auto run = std::exchange(call, nullptr)) run();
}

}  // namespace testing_support
