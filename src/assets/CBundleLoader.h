#pragma once
// The developer's bundle loader screen: builds a bundle address from fixed
// parts, from the screen's choices or from a local file, downloads it,
// places its main prefab under a named parent and logs each step on screen.
// Only there while the debug flag is on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

namespace engine {
class AssetBundle;
}
class UICheckbox;
class UILabel;
class UIWidget;

class CBundleLoader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleLoader, engine::MonoBehaviour)
public:
    // Objects of the screen.
    static constexpr std::string_view kInstanceParentName = "BundleInstances";
    static constexpr std::string_view kRootName = "BundleLoader";
    static constexpr std::string_view kLogLabelChild = "Log/Label";
    static constexpr std::string_view kLogBackgroundName = "BundleLoader/Log/Background";
    static constexpr std::string_view kUrlLabelName = "BundleLoader/Url";
    static constexpr std::string_view kSpareName = "BundleLoader/Spare";
    static constexpr std::string_view kPanelName = "BundleLoader/Panel";
    static constexpr std::string_view kFirstChoiceName = "BundleLoader/FirstChoice";
    static constexpr std::string_view kSecondChoiceName = "BundleLoader/SecondChoice";
    static constexpr std::string_view kChoiceLabelChild = "Label";
    static constexpr std::string_view kPathPartsName = "BundleLoader/PathParts";

    // Parts of an address: prefix + path parts + "_" + middle + "_" + middle + suffix.
    static constexpr std::string_view kUrlPrefix = "http://127.0.0.1/bundles/";
    static constexpr std::string_view kPathSeparator = "/";
    static constexpr std::string_view kMiddleSeparator = "_";
    static constexpr std::string_view kUrlSuffix = ".bundle";
    static constexpr std::string_view kFilePrefix = "file://";
    static constexpr std::string_view kStampParameter = "?t=";
    static constexpr std::string_view kLineSeparator = "\n";

    // Log texts.
    static constexpr std::string_view kUrlLabelPrefix = "URL: ";
    static constexpr std::string_view kLoadingText = "Loading ";
    static constexpr std::string_view kDoneText = "Request finished";
    static constexpr std::string_view kFailedText = "No bundle at that address";
    static constexpr std::string_view kLoadedText = "Bundle loaded";
    static constexpr std::string_view kNoDebugText = "The bundle loader needs the debug flag";

    static constexpr std::int32_t kMargin = 10;
    static constexpr std::int32_t kLineHeight = 30;

    void ClearLog();
    void BuildUrl();
    const std::string& GetUrl();
    std::string BuildSelectedUrl() const;
    void LoadSelected();
    void LoadFromFile();
    // Loads the address with a time stamp that differs on every load; the
    // download waits in a routine and the outcome goes to the log.
    void LoadFromUrl(std::string address);
    void StartLoadRoutine();
    engine::Routine LoadRoutine(std::string address);
    void InstantiateMain(const std::shared_ptr<engine::AssetBundle>& bundle);
    void UnloadAll();
    void Log(std::string_view message);
    void RefreshView();

    bool IsPanelVisible() const noexcept { return panelVisible != 0; }
    void SetPanelVisible(bool visible);
    void TogglePanel() { SetPanelVisible(!IsPanelVisible()); }

    void set_filePath(std::string path) { filePath = std::move(path); }
    const std::vector<std::shared_ptr<engine::AssetBundle>>& LoadedBundles() const noexcept {
        return loadedBundles;
    }
    const std::vector<engine::Ref<engine::GameObject>>& Instances() const noexcept { return instances; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Allowed();
    void BindParent();
    void AppendSelectedUrl(std::string& out) const;
    engine::Routine RunLoad(std::string address, bool toScreen);
    void Say(std::string_view text, bool toScreen);
    // 100-nanosecond ticks of the local time, strictly rising from one call to the next.
    std::int64_t NextStamp();

    engine::Ref<engine::Transform> instanceParent;
    engine::Ref<UILabel> logLabel;
    engine::Ref<UIWidget> logBackground;
    engine::Ref<UILabel> urlLabel;
    engine::Ref<UILabel> firstChoiceLabel;
    engine::Ref<UILabel> secondChoiceLabel;
    std::vector<engine::Ref<UICheckbox>> pathPartItems;
    engine::Ref<UIWidget> spareWidget;
    engine::Ref<UIWidget> panel;
    std::string url{kUrlPrefix};
    std::array<std::string, 4> pathParts{"linux", "bundles", "prefabs", "ui"};
    std::string middlePart1{"main"};
    std::string middlePart2;
    std::vector<std::shared_ptr<engine::AssetBundle>> loadedBundles;
    std::vector<engine::Ref<engine::GameObject>> instances;
    engine::Ref<engine::GameObject> lastInstance;
    std::string filePath;
    std::int32_t lastLineCount = 0;
    std::int32_t margin = kMargin;
    std::int32_t lineHeight = kLineHeight;
    std::uint8_t panelVisible = 1;

    engine::Coroutine loading_;
    std::int64_t lastStamp_ = 0;
    bool refusalLogged_ = false;
    std::string viewUrl_;  // reused by the per-frame check
};
