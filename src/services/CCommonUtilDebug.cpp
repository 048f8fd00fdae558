// The calling function's name for log lines, and whether the game talks to a developer server.

#include "services/CCommonUtil.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"

// Depth 0 or less gives the function recorded in `where`; a greater depth walks the real stack.
// Every failure on that walk ends in the same fallback, so log lines still get a name.
std::string CCommonUtil::GetCallerName(int depth, std::source_location where) {
    const std::string fallback = CScreenLogger::OperationName(where.function_name());
    if (depth <= 0) return fallback;
    // Frame 0 is this function and frame 1 its caller.
    constexpr int kMaxFrames = 64;
    // With 64 slots the deepest usable depth is 62. Depth 1 needs three frames and reads
    // frames[2], the caller's caller.
    if (depth + 2 > kMaxFrames) return fallback;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, depth + 2);
    if (count < depth + 2) return fallback;
    Dl_info info{};
    // dladdr knows only symbols in the dynamic table, so a file-local function has an address but
    // no name.
    if (!dladdr(frames[depth + 1], &info) || !info.dli_sname) return fallback;
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter. A plain C name fails to
    // demangle and is used as it stands.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                     std::free);
    const std::string name = CScreenLogger::OperationName(status == 0 && demangled ? demangled.get() : info.dli_sname);
    return name.empty() ? fallback : name;
}

bool CCommonUtil::IsDeveloperEndpoint(std::string_view endpointText) {
    if (endpointText.empty()) return false;
    const auto& servers = AppGlobals::GetConfig().developerServers;
    // The whole text must match a configured entry exactly; a differing port or spelling counts as
    // another server.
    return std::find(servers.begin(), servers.end(), endpointText) != servers.end();
}

bool CCommonUtil::IsDeveloperServer() { return IsDeveloperServer(CNetConnection::Find()); }

bool CCommonUtil::IsDeveloperServer(CNetConnection* connection) {
    // Without a live connection the answer is false, even if the last server was a developer one.
    if (!connection || connection->IsDestroyed() || !connection->IsConnected()) return false;
    const CNetClient* client = connection->GetClient();
    return client && IsDeveloperEndpoint(client->GetEndpointText());
}
