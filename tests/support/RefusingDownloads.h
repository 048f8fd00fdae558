#pragma once
// A configuration that sends every download to a loopback port refusing for
// as long as this object lives, so that a test world never reaches the
// client's built-in addresses (another process may serve there).

#include <string>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "support/RefusingPort.h"

namespace testing_support {

class RefusingDownloads {
public:
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_.Port()) + "/bundles/"; }
    // The bundles asked for before the server text names a server come from
    // Base() too, not from the built-in setting texts' address.
    CClientConfig Config() const {
        CClientConfig config;
        config.bundleBaseAddress = Base();
        config.bundleBaseFromStart = true;
        return config;
    }
    void Apply() const { AppGlobals::SetConfig(Config()); }

private:
    RefusingPort port_;
};

}  // namespace testing_support
