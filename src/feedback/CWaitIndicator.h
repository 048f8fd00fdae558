#pragma once
// Shows that the game waits, for itself (a local wait) or for the server (a
// server wait), each reason with its own marker kept up by keyed waits, and
// tells the hub when busyness changes so that it withholds the game interface.

#include <memory>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "feedback/CKeyedIndicator.h"

class CWaitIndicator : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWaitIndicator, engine::MonoBehaviour)
public:
    static constexpr std::string_view kLocalMarkerName = "WaitMarker";
    static constexpr std::string_view kServerMarkerName = "ServerWaitMarker";
    static constexpr std::string_view kServerKeysPrefix = "server waits: ";
    static constexpr std::string_view kLocalKeysPrefix = "local waits: ";

    CWaitIndicator() = default;
    CWaitIndicator(const CWaitIndicator& other);

    void BeginWait(const TWaitKey& key);
    void EndWait(const TWaitKey& key);
    void BeginServerWait(const TWaitKey& key);
    void EndServerWait(const TWaitKey& key);
    bool IsBusy() const noexcept { return busy_; }
    int GetLocalWaitCount() const noexcept { return localWait_ ? localWait_->GetKeyCount() : 0; }
    CKeyedIndicator& GetLocalWait();
    CKeyedIndicator& GetServerWait();
    // Recomputes busyness from the markers' visibility; a change is reported.
    void Refresh();
    // The main controller's per-frame call; nothing to do per frame.
    void Tick() {}
    // With the debug flag: one log line per marker naming its keys.
    void DumpKeys();

protected:
    void Awake() override;

private:
    std::unique_ptr<CKeyedIndicator> localWait_;
    std::unique_ptr<CKeyedIndicator> serverWait_;
    bool busy_ = false;
};
