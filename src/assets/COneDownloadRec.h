#pragma once
// One download request: its parameters, its HTTP request and how far it got.
// The download manager owns it from submission until it is released.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"

namespace engine {
class WWW;
}

// What a caller asked for; copied by value into the record and the queue.
struct TDownloadParams {
    std::string name;  // bundle name (the request's key), or the whole address with nameIsUrl
    std::int32_t kind = 0;
    std::int32_t param = 0;  // the caller's tag, passed through to the completion
    bool useVersion = false;
    bool addSuffix = false;
    bool nameIsUrl = false;
    void Reset() { *this = TDownloadParams{}; }
};

class COneDownloadRec {
public:
    static constexpr std::int32_t kStateNone = 0;
    static constexpr std::int32_t kStateLoading = 1;
    static constexpr std::int32_t kStateFailed = 2;
    static constexpr std::int32_t kStateDone = 3;
    // Text downloads: no bundle wanted, no progress counted (9), no bundle unloaded.
    static constexpr std::int32_t kKindText = 9;
    static constexpr std::int32_t kKindTextUncounted = 10;
    // A response that carries this is the server's error page, not the file.
    static constexpr std::string_view kMarkerText = "<html";

    COneDownloadRec(TDownloadParams params, std::shared_ptr<engine::WWW> request);
    ~COneDownloadRec();
    COneDownloadRec(const COneDownloadRec&) = delete;
    COneDownloadRec& operator=(const COneDownloadRec&) = delete;

    const TDownloadParams& GetParams() const noexcept { return params_; }
    const std::string& GetName() const noexcept { return params_.name; }
    std::int32_t GetKind() const noexcept { return params_.kind; }
    std::int32_t GetParam() const noexcept { return params_.param; }
    void SetParam(std::int32_t param) noexcept { params_.param = param; }
    bool IsHandled() const noexcept { return handled_; }
    void SetHandled(bool handled) noexcept { handled_ = handled; }
    std::uint8_t GetAttempts() const noexcept { return attempts_; }
    void SetAttempts(std::uint8_t attempts) noexcept { attempts_ = attempts; }
    std::uint8_t GetMarkerFailures() const noexcept { return markerFailures_; }
    void SetMarkerFailures(std::uint8_t count) noexcept { markerFailures_ = count; }
    std::int32_t GetState() const noexcept { return state_; }
    void SetState(std::int32_t state) noexcept { state_ = state; }
    // The consumer that took the finished request over; while set the request
    // is never disposed of here.
    engine::Component* GetUserData() const { return userData_.get(); }
    void SetUserData(engine::Component* consumer) { userData_ = consumer; }
    // A request another owner keeps (a bundle it holds loaded, handed on as
    // this record's): releasing the record never disposes of it.
    void MarkRequestKept() noexcept { requestKept_ = true; }

    // The finished request (state 3), else none.
    const std::shared_ptr<engine::WWW>& GetRequest() const;
    // The request whatever its state.
    const std::shared_ptr<engine::WWW>& GetRunningRequest() const noexcept { return request_; }
    bool IsFailed() const noexcept { return state_ == kStateFailed; }
    bool IsTextKind() const noexcept { return params_.kind == kKindText || params_.kind == kKindTextUncounted; }
    // The request's progress; 0 without one and for kind 9.
    float GetProgress() const;

    // Reads the request's outcome into the state; final states stay.
    void Poll();
    // A new request in place of the old one: loading again, one attempt more.
    void Restart(std::shared_ptr<engine::WWW> request);
    // Lets go of everything: an unclaimed request is disposed of with its bundle.
    void Release();
    void UnloadBundle();

private:
    TDownloadParams params_;
    std::shared_ptr<engine::WWW> request_;
    bool handled_ = false;
    std::uint8_t attempts_ = 0;
    std::uint8_t markerFailures_ = 0;
    engine::Ref<engine::Component> userData_;
    std::int32_t state_ = kStateNone;
    bool requestKept_ = false;
};
