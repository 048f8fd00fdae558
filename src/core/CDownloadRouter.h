#pragma once
// Where a finished download goes: its owner is found by the request's kind
// and the param it was submitted with (the same param means different owners
// under different kinds). Each owner's subsystem adds its routes.

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

class COneDownloadRec;

// What the router reads of a finished request.
struct TDownloadResult {
    std::int32_t kind = 0;
    std::int32_t param = 0;
    std::string_view name;
    COneDownloadRec* record = nullptr;  // the request itself, for owners that need more
};

class CDownloadRouter {
public:
    // Returns whether the owner took the result.
    using Handler = std::function<bool(const TDownloadResult& result)>;
    // A kind's route for every param.
    static constexpr std::int32_t kAnyParam = std::numeric_limits<std::int32_t>::min();

    // When a kind's every-param route runs beside the param's own route.
    enum class EOrder : std::uint8_t { BeforeParam, AfterParam };

    // The route for (kind, param); a second one for the same pair replaces it.
    // Either handler may be empty.
    void Add(std::int32_t kind, std::int32_t param, Handler onDone, Handler onFailed);
    // A route for every param of the kind, run before or after the param's own.
    void AddForKind(std::int32_t kind, EOrder order, Handler onDone, Handler onFailed);

    // Whether any route takes (kind, param).
    bool Knows(std::int32_t kind, std::int32_t param) const;
    // Runs the routes of the result's pair; false when none took it (an
    // unknown pair is logged) or a handler failed (its error is logged).
    bool Route(const TDownloadResult& result, bool succeeded) const;

private:
    struct TRoute {
        std::int32_t kind;
        std::int32_t param;
        EOrder order;
        Handler onDone;
        Handler onFailed;
    };
    void Run(const TRoute& route, const TDownloadResult& result, bool succeeded, bool& ok) const;

    std::vector<TRoute> routes_;
};
