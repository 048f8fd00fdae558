/*
 * Keeps setting texts by kind in two maps, one filled from a built-in resource and one from a
 * downloaded bundle, both through ParseText. Awake names the bundle and reads the built-in texts;
 * RequestBundle asks for the download, and OnBundleLoaded parses what arrives. GetText looks in
 * the downloaded map first and falls back to the built-in one. The state only rises, so built-in
 * texts read late cannot hide that a download has been taken in.
 */
#include "data/CTextAssetStore.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableText.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/lib/TextCompare.h"

ENGINE_REGISTER(CTextAssetStore, ENGINE_METHOD(OnBundleFailed));

namespace {

}  // namespace

void CTextAssetStore::Awake() {
    SetBundleName(kBundleName);
    // An existing map is kept, so entries parsed before Awake survive it.
    if (!downloaded_) downloaded_.emplace();
    if (!builtIn_) builtIn_.emplace();
    LoadBuiltIn();
}

bool CTextAssetStore::LoadBuiltIn() {
    if (state_ != 0) return true;
    try {
        if (!AppGlobals::GetMainController()) return false;
        // The main controller's built-in settings, kept among the resources.
        auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltInResource);
        if (!asset) return false;
        // ParseText has copied the values into the map by now, so the asset can be unloaded next.
        if (ParseText(asset->text(), ETarget::BuiltIn) && state_ == 0) state_ = 1;
        engine::Resources::UnloadAsset(asset.get());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return false;
}

// Adds to the target map without clearing it: a kind that the new text does not name keeps its old
// value, and a repeated kind takes the last one. The loaded step runs before the empty check, so
// an empty download still completes it.
bool CTextAssetStore::ParseText(std::string_view text, ETarget target) {
    if (target == ETarget::Downloaded) LoadedStep();
    if (text.empty()) return false;
    try {
        auto& map = target == ETarget::Downloaded ? downloaded_ : builtIn_;
        if (!map) map.emplace();
        std::size_t pos = 0;
        std::string_view raw;
        int number = 0;
        while (number < kMaxLines && CTableText::NextLine(text, pos, raw)) {
            // Blank and comment lines count towards kMaxLines too.
            ++number;
            try {
                std::string_view line = CTableText::TrimWhite(raw);
                if (line.empty() || line.starts_with(kCommentMarker)) continue;
                std::string_view key = line;
                std::string_view value;
                // Splits at the first separator, so "BundleBase=a=b" stores "a=b". A bare kind
                // name without a separator stores an empty text.
                if (std::size_t sep = line.find(kKeySeparator); sep != std::string_view::npos) {
                    key = line.substr(0, sep);
                    value = line.substr(sep + kKeySeparator.size());
                }
                if (key.empty()) continue;
                // The index of the matching name is cast to EKind, so kKindNames must stay in the
                // order of the enum values.
                for (std::size_t k = 0; k < kKindNames.size(); ++k) {
                    if (!engine::text::EqualsIgnoreCase(kKindNames[k], key)) continue;
                    if (k != 0) (*map)[static_cast<EKind>(k)] = std::string(CTableText::TrimWhite(value));
                    break;
                }
            } catch (const std::exception& e) {
                CScreenLogger::LogErrorWithContext(this, fmt::format("Setting line {} cannot be read: {}", number, e.what()));
            }
        }
        if (AppGlobals::IsTableLogOn()) CScreenLogger::Log("Setting texts read");
        engine::Resources::UnloadUnusedAssets();
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

std::optional<std::string> CTextAssetStore::GetText(EKind kind) const {
    // An empty downloaded text still counts as found and hides the built-in one.
    if (!AppGlobals::IsFlagD() && downloaded_) {
        auto it = downloaded_->find(kind);
        if (it != downloaded_->end()) return it->second;
    }
    if (builtIn_) {
        auto it = builtIn_->find(kind);
        if (it != builtIn_->end()) return it->second;
    }
    return std::nullopt;
}

bool CTextAssetStore::RequestBundle() {
    if (!PrepareRequest()) return false;
    if (!SubmitRequest(GetBundleName(), kKindBundleText, true, kParamSettings, false)) return false;
    // The wait begins only once the request has been accepted; a refused one leaves nothing to
    // wait for.
    BeginWait();
    return true;
}

bool CTextAssetStore::OnBundleLoaded(const engine::TextAsset* asset) {
    try {
        // ParseText runs the base loaded step for the downloaded texts.
        if (!ParseText(asset ? std::string_view(asset->text()) : std::string_view{}, ETarget::Downloaded)) return false;
        RaiseState(2);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

void CTextAssetStore::OnBundleFailed() { CBundleTextBase::OnBundleFailed(); }
