#pragma once
// Three checks that the main controller's developer switches and two
// configured texts are in their release state, each logging a line when
// one is not. The component itself only arms a delayed call of its own
// when it is first enabled.

#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CMainController;

class CReleaseAudit : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CReleaseAudit, engine::MonoBehaviour)
public:
    static constexpr float kArmDelay = 5.0f;
    static constexpr std::string_view kArmedMethod = "OnAuditDue";
    // A release build talks to the release bundle server and shows its text lines.
    static constexpr std::string_view kReleaseAssetText = "http://127.0.0.1:8080/bundles/";
    static constexpr std::string_view kReleaseLineText = "Welcome back!";
    static constexpr std::string_view kSwitchesOff = "release audit: a developer switch is not in its release state: ";
    static constexpr std::string_view kAssetTextOff = "release audit: the backup bundle address is not the release one";
    static constexpr std::string_view kLineTextOff = "release audit: the text line is not the release one";
    static constexpr std::string_view kLocalTablesWarning = "release audit: local tables are on";
    static constexpr std::string_view kBuiltInServersWarning = "release audit: the built-in server list is on: ";

    // The texts the two text checks read; the data layer fills them in.
    struct TTextSources {
        std::string (*assetText)() = nullptr;  // the text asset store's text under key 1
        std::string (*randomLine)() = nullptr;  // a random line of the text-line table
    };
    static bool SetTextSources(TTextSources sources);

    // Switches in their release state: the two on, every other off, the
    // filter text empty and the logger off.
    static bool CheckSwitches();
    static bool CheckAssetText();
    static bool CheckLineText();

    bool IsArmed() const noexcept { return armed_; }
    // The armed call; nothing happens in it.
    void OnAuditDue() {}

protected:
    void OnEnable() override;

private:
    bool armed_ = false;
};
