#pragma once
// Fetches the version-list bundle at start-up and fills the version list the
// download manager reads every bundle's version from.

#include <string_view>

#include "data/CBundleTextBase.h"

class CVersionList;
namespace engine {
class TextAsset;
}

class CVersionListLoader : public CBundleTextBase {
    ENGINE_COMPONENT(CVersionListLoader, CBundleTextBase)
public:
    static constexpr std::string_view kBundleName = "versions";
    static constexpr std::int32_t kParamVersionList = 1;

    static CVersionListLoader* Get();
    // The download manager's version list, kept after the first call.
    CVersionList* GetVersionList();
    bool IsLoaded() const noexcept { return loaded_; }
    void SetLoaded(bool loaded) noexcept { loaded_ = loaded; }

    bool RequestBundle() override;
    void OnBundleLoaded(const engine::TextAsset& asset);
    void OnBundleFailed() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CVersionList* versionList_ = nullptr;  // owned by the download manager
    engine::Ref<engine::Component> listOwner_;
    bool loaded_ = false;
};
