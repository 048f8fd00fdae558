#pragma once
// Plays the one-shot animated popups events name: a prefab carrying an
// engine animation or a sprite-frame animation, instantiated once and kept
// by name. When the watched animation ends the popup is hidden and the
// pending event id is reported as an event token. Hidden, used popups of a
// non-zero kind are destroyed after 60 s unused (swept every 10 s). A prefab
// not loaded yet is asked for as a bundle and played when it arrives. The
// event engine knows it as the hub's animation host.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "scenes/CAnimPopupEntry.h"

class CSpriteFrameAnim;
namespace engine {
class Animation;
class Component;
}

class CAnimPopupPlayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAnimPopupPlayer, engine::MonoBehaviour)
public:
    static constexpr float kSweepInterval = 10.0f;
    // The bundle request made for a prefab that is not loaded yet.
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kBundleMode = 4;
    static constexpr std::string_view kCachedText = "animation popups cached: ";
    static constexpr std::string_view kRefusedText = "animation popup: refused the name ";

    CAnimPopupPlayer();
    CAnimPopupPlayer(const CAnimPopupPlayer& other);
    ~CAnimPopupPlayer() override;

    void Play(std::string_view name, std::int32_t play);
    void SetReportId(std::int32_t id) noexcept { reportId_ = id; }
    std::int32_t GetReportId() const noexcept { return reportId_; }
    // A bundle of that name arrived: its cached popup is made again and played.
    void Reload(std::string_view name);
    // The bundle of that name failed: its popup cannot come, so its entry is
    // dropped and the pending report goes out as if it had played.
    void OnBundleFailed(std::string_view name);
    bool Contains(std::string_view name) const;
    bool HasActiveKindEntry() const;
    void ReleaseAll(bool unregister);
    const CAnimPopupEntry* GetEntry(std::string_view name) const;
    std::size_t CachedCount() const noexcept { return cache_ ? cache_->size() : 0; }

    static engine::GameObject* Instantiate(std::string_view name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // (found, the animation or sprite animation found; none when the popup has neither)
    bool TryGetAnimation(std::string_view name, engine::Component*& component);
    void Create(std::string_view name, std::int32_t kind);
    void Sweep();
    void SleepUntilSweep();
    void CheckEnd();
    void ReportPending(std::string_view token);

    engine::Ref<engine::Animation> currentAnimation_;
    engine::Ref<CSpriteFrameAnim> currentSpriteAnim_;
    std::unique_ptr<std::map<std::string, CAnimPopupEntry, std::less<>>> cache_;
    float lastSweep_ = 0.0f;
    std::int32_t reportId_ = 0;
    // The last play had nothing to show (a refused name or a failed bundle):
    // the end check reports the pending id at once.
    bool unplayable_ = false;
};
