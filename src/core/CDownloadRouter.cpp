/*
 * Hands a finished download to the handlers registered for its kind and param, kept as one flat
 * list of routes. Route asks Knows first, then walks the list three times, so a kind-wide route
 * runs before or after the param's own whatever the order of registration. Run picks the handler
 * and folds its outcome into a flag shared by the three passes.
 */
#include "core/CDownloadRouter.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"

void CDownloadRouter::Add(std::int32_t kind, std::int32_t param, Handler onDone, Handler onFailed) {
    // A replaced pair keeps its place in the list. kAnyParam is not matched here, so adding with
    // it appends another route.
    for (TRoute& r : routes_)
        if (r.kind == kind && r.param == param && param != kAnyParam) {
            r.onDone = std::move(onDone);
            r.onFailed = std::move(onFailed);
            return;
        }
    routes_.push_back(TRoute{kind, param, EOrder::BeforeParam, std::move(onDone), std::move(onFailed)});
}

void CDownloadRouter::AddForKind(std::int32_t kind, EOrder order, Handler onDone, Handler onFailed) {
    routes_.push_back(TRoute{kind, kAnyParam, order, std::move(onDone), std::move(onFailed)});
}

bool CDownloadRouter::Knows(std::int32_t kind, std::int32_t param) const {
    for (const TRoute& r : routes_)
        if (r.kind == kind && (r.param == param || r.param == kAnyParam)) return true;
    return false;
}

// Only ever lowers ok, so one failure stands however many later routes succeed. An empty handler
// leaves it untouched and counts as success.
void CDownloadRouter::Run(const TRoute& route, const TDownloadResult& result, bool succeeded, bool& ok) const {
    const Handler& handler = succeeded ? route.onDone : route.onFailed;
    if (!handler) return;
    // Caught per route, so the remaining routes still run.
    try {
        if (!handler(result)) ok = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(
            fmt::format("download '{}' (kind {}, param {})", result.name, result.kind, result.param), e);
        ok = false;
    }
}

bool CDownloadRouter::Route(const TDownloadResult& result, bool succeeded) const {
    if (!Knows(result.kind, result.param)) {
        CScreenLogger::LogWarning(fmt::format("no owner for download '{}' (kind {}, param {})", result.name,
                                              result.kind, result.param));
        return false;
    }
    // With (5, any, AfterParam), (5, 7) and (5, any, BeforeParam) added in that order, a result
    // for (5, 7) runs the third, the second, then the first.
    bool ok = true;
    for (const TRoute& r : routes_)
        if (r.kind == result.kind && r.param == kAnyParam && r.order == EOrder::BeforeParam)
            Run(r, result, succeeded, ok);
    for (const TRoute& r : routes_)
        if (r.kind == result.kind && r.param == result.param && r.param != kAnyParam) Run(r, result, succeeded, ok);
    for (const TRoute& r : routes_)
        if (r.kind == result.kind && r.param == kAnyParam && r.order == EOrder::AfterParam)
            Run(r, result, succeeded, ok);
    return ok;
}
