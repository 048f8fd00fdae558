#pragma once
// The download manager's waiting requests, in the order they were asked for.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/COneDownloadRec.h"
#include "engine/objects/MonoBehaviour.h"

// One waiting request; kind 2 never goes through the version cache.
class CQueuedDownload {
public:
    CQueuedDownload(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param, bool useVersion,
                    bool nameIsUrl);
    const TDownloadParams& GetParams() const noexcept { return params_; }
    const std::string& GetName() const noexcept { return params_.name; }
    bool IsStarted() const noexcept { return started_; }
    void SetStarted(bool started) noexcept { started_ = started; }

private:
    TDownloadParams params_;
    bool started_ = false;
};

class CDownloadQueue : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDownloadQueue, engine::MonoBehaviour)
public:
    void Init() { entries_.clear(); }
    int Count() const noexcept { return static_cast<int>(entries_.size()); }
    int IndexOf(std::string_view name) const;
    CQueuedDownload* EntryAt(int index);
    CQueuedDownload* Find(std::string_view name);
    // The name's index; a name not queued yet is appended.
    int Enqueue(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param, bool useVersion,
                bool nameIsUrl);
    void MarkStarted(std::string_view name);
    void DropStarted();

private:
    std::vector<CQueuedDownload> entries_;
};
