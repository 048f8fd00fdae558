#pragma once
// Keeps the downloaded bundles that carry the table texts and answers the
// table registry with the text asset of a name; the arrival of the table
// bundle loads every flagged table.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/CBundleRec.h"
#include "data/CBundleTextBase.h"
#include "data/CTableRegistry.h"

namespace engine {
class WWW;
}
class CTextAssetStore;
class CTextLineTable;

class CBundleTextStore : public CBundleTextBase {
    ENGINE_COMPONENT(CBundleTextStore, CBundleTextBase)
public:
    // The table bundle's name.
    static constexpr std::string_view kTableBundleName = "tables";
    static constexpr std::int32_t kParamTableBundle = 2;
    // State of a finished download record.
    static constexpr std::int32_t kStateDone = 3;

    void Init(CTableRegistry* registry);
    bool HasBundle(std::string_view name) const;
    bool HasRecord(std::string_view name) const;
    // The text of the asset of that name in the first kept bundle (in name
    // order) that holds one; none when no bundle does; the empty text after
    // a logged failure (an asset of that name that is not a text among them).
    std::optional<std::string> GetText(std::string_view assetName);
    // The same text where the bundle keeps it, without a copy; the view
    // holds the text asset.
    std::optional<CTableRegistry::TTextView> GetTextView(std::string_view assetName);
    // The finished request of the kept bundle of that name while its bundle
    // is loaded; none otherwise.
    std::shared_ptr<engine::WWW> LoadedRequest(std::string_view name) const;
    bool Remove(std::string_view name);
    void UnloadAll();

    // The listed version of the name, as the download manager reads it.
    static std::int32_t GetVersion(std::string_view name);
    std::int32_t GetLoadedVersion() const noexcept { return version_; }
    bool IsOutdated() const;

    CTextLineTable* GetTextLineTable() const;
    CTextAssetStore* GetTextAssetStore() const;

    bool RequestBundle() override;
    void OnBundleFailed() override;
    // The loaded step of a finished download record: kept when it is a
    // finished bundle text (kind 3, a name, state 3, a request); the table
    // bundle then loads every flagged table.
    void OnBundleLoaded(std::string_view name, std::int32_t kind, std::int32_t state,
                        std::shared_ptr<engine::WWW> request);

private:
    std::int32_t version_ = -1;
    std::optional<std::map<std::string, CBundleRec, std::less<>>> bundles_;
    engine::Ref<CTableRegistry> registry_;
};
