#pragma once
// The popup twin of the progress page window over the main window or the
// module 19 window: the first pending module 40 entry with its item icon, a
// text and an action button. The module 19 controller suppresses it while
// its transitions run. The hub makes it on a child object; it decides each
// frame whether it shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class UILabel;
class UISprite;

class CModule19Popup : public CWindowBase {
    ENGINE_COMPONENT(CModule19Popup, CWindowBase)
public:
    static constexpr std::string_view kIconAsset = "Module19PopupIcon";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kEntryLabel = "EntryLabel";
    static constexpr std::string_view kActionButton = "ActionButton";
    static constexpr std::string_view kListPrefix = "";
    static constexpr std::string_view kClaimPrefix = "";
    static constexpr std::string_view kSeparator = "\n";
    static constexpr std::string_view kIconLine = "module 19 popup: icon placed";
    static constexpr float kIconScale = 0.7f;
    static constexpr float kIconWidth = 64.0f;
    static constexpr std::int32_t kWaitTextA = 2600013;
    static constexpr std::int32_t kWaitTextB = 2600014;

    CModule19Popup() = default;
    CModule19Popup(const CModule19Popup& other);

    void SetValue(bool suppressed) noexcept {
        suppressed_ = suppressed;
        WakeUpdate();
    }
    bool GetValue() const noexcept { return suppressed_; }
    void OnModule40Update();
    void Open();
    void RaiseNewsFlag();
    bool CanShow() const;
    void Init() override;
    void Show() override;
    void OnAction();

    std::int32_t GetShownKind() const noexcept { return shownKind_; }
    UILabel* GetEntryLabel() const { return entryLabel_.get(); }

protected:
    void Awake() override;
    // The popup's refresh. Hidden, or shown with no raised stage, it waits on
    // what it shows over (windows and panels switching on or off) and on the
    // stage, which wakes it.
    void Update() override;

private:
    void SetUp();
    // True when it has nothing left to do until something it watches changes.
    bool RefreshPopup();
    void ShowItemIcon(std::int32_t itemId);
    void ShowEntryText(const std::string& first, const std::string& second);

    engine::Ref<engine::GameObject> icon_;
    engine::Ref<UISprite> background_;
    engine::Ref<UILabel> entryLabel_;
    bool suppressed_ = false;
    std::string shownKey_;
    engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
    engine::Vector3 basePosition_{1.0f, 1.0f, 1.0f};
    std::int32_t shownKind_ = 0;
    bool ready_ = false;
};
