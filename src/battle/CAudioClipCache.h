#pragma once
// Audio clips kept under names by a feature that owns the cache: a removed
// clip is destroyed, a cleared cache only lets go of its clips.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}

class CAudioClipCache {
public:
    CAudioClipCache();
    ~CAudioClipCache();
    CAudioClipCache(const CAudioClipCache&) = delete;
    CAudioClipCache& operator=(const CAudioClipCache&) = delete;

    // None for an empty key or one not held.
    std::shared_ptr<engine::AudioClip> Get(std::string_view key) const;
    // An entry already held under the key stays.
    void AddIfAbsent(std::string_view key, std::shared_ptr<engine::AudioClip> clip);
    // Destroys the clip held under the key and forgets it.
    void Remove(std::string_view key);
    // Forgets every clip; none is destroyed.
    void Clear();
    // Clear, then the name and the entries are dropped.
    void Release();

    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips_;
};
