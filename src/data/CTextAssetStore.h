#pragma once
// Up to three named setting texts (among them the bundle server addresses
// the download manager reads), first from the built-in texts, later from a
// download.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/CBundleTextBase.h"

namespace engine {
class TextAsset;
}

class CTextAssetStore : public CBundleTextBase {
    ENGINE_COMPONENT(CTextAssetStore, CBundleTextBase)
public:
    // The entry kinds; a text names a kind by its name. Kind 0 is never stored.
    enum class EKind : std::uint8_t { None = 0, BackupBundleBase = 1, ServiceText = 2, BundleBase = 3 };
    static constexpr std::array<std::string_view, 4> kKindNames{"None", "BackupBundleBase", "ServiceText",
                                                                 "BundleBase"};
    enum class ETarget : std::uint8_t { BuiltIn, Downloaded };

    static constexpr std::string_view kBundleName = "settings_texts";
    static constexpr std::string_view kBuiltInResource = "texts/settings";
    static constexpr std::string_view kCommentMarker = "#";
    static constexpr std::string_view kKeySeparator = "=";
    static constexpr int kMaxLines = 100;
    static constexpr std::int32_t kParamSettings = 3;

    // 0 nothing loaded, 1 built-in texts, 2 downloaded texts.
    std::uint8_t GetState() const noexcept { return state_; }
    void RaiseState(std::uint8_t value) noexcept {
        if (value > state_) state_ = value;
    }

    // True at once when something is loaded already; otherwise reads the
    // built-in texts and answers false.
    bool LoadBuiltIn();
    bool ParseText(std::string_view text, ETarget target);
    // The downloaded text of the kind (unless local tables are on), else the
    // built-in one; none when neither has it.
    std::optional<std::string> GetText(EKind kind) const;

    bool RequestBundle() override;
    bool OnBundleLoaded(const engine::TextAsset* asset);
    void OnBundleFailed() override;

protected:
    void Awake() override;

private:
    std::uint8_t state_ = 0;
    std::optional<std::map<EKind, std::string>> downloaded_;
    std::optional<std::map<EKind, std::string>> builtIn_;
};
