/*
 * Declares a window whose children are addressed by the name constants and held in Ref fields,
 * next to plain fields for the shown entry, the pages and the list badge. Public calls cover the
 * life cycle, page switches, button actions and updates from outside, while the refresh, panel and
 * layout steps stay private. The public static checks need no window instance, so a caller can ask
 * them before one exists. Getters read stored state without refreshing it.
 */
#pragma once
// The main screen's small notice panel of progress news: the first pending
// module 40 entry with its item icon and two-part text, acted on by its
// button, and the counters of open module 40 and persisted-progress entries
// on two pages. While the module 19 repeat mode runs only the return to page
// 1 works. The hub makes it on a child object; it decides each frame whether
// it shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

// Forward declarations are enough here because the fields hold Refs and the getters hand out
// pointers. Code that calls into a label or sprite has to include that type's own header.
class UILabel;
class UISprite;

class CProgressPageWindow : public CWindowBase {
    ENGINE_COMPONENT(CProgressPageWindow, CWindowBase)
public:
    static constexpr std::string_view kPage1 = "Page1";
    static constexpr std::string_view kPage2 = "Page2";
    static constexpr std::string_view kEntryPanel = "EntryPanel";
    static constexpr std::string_view kEmptyPanel = "EmptyPanel";
    static constexpr std::string_view kSummary = "Summary";
    static constexpr std::string_view kKindMarker = "KindMarker";
    static constexpr std::string_view kCounterA = "CounterA";
    static constexpr std::string_view kCounterB = "CounterB";
    static constexpr std::string_view kCounterLabel = "Count";
    // These values are paths, with a slash between parent and child, so "Page1/NextButton" is
    // NextButton below Page1. Renaming a page object therefore affects both its own constant and
    // the path that starts with it.
    static constexpr std::string_view kPage1Button = "Page1/NextButton";
    static constexpr std::string_view kPage2Button = "Page2/BackButton";
    static constexpr std::string_view kListButton = "EmptyPanel/ListBadge/ListButton";
    static constexpr std::string_view kModule24Button = "EmptyPanel/Module24Button";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kEntryLabel = "EntryLabel";
    static constexpr std::string_view kActionButton = "ActionButton";
    static constexpr std::string_view kTextPrefix = "";
    // The line break puts the second part of the entry text on a line of its own.
    static constexpr std::string_view kTextSeparator = "\n";
    static constexpr float kIconScale = 1.4f;
    // The icon widget's width in its own units.
    static constexpr float kIconWidth = 64.0f;
    static constexpr std::int32_t kWaitTextA = 2600013;
    static constexpr std::int32_t kWaitTextB = 2600014;
    static constexpr std::string_view kLogPrefix = "progress page window: ";

    // Declaring the copy constructor below suppresses the implicit default constructor, so it has
    // to be requested here.
    CProgressPageWindow() = default;
    CProgressPageWindow(const CProgressPageWindow& other);

    static bool IsRepeatRunning();
    static bool IsProgressEnabled();
    static bool CanShow();

    void Init() override;
    void Show() override;
    void Close() override;
    void RefreshOpenPage();
    void SetListBadge(bool shown);
    void OnMainState();
    void OnModule40Update();
    // Opening goes through RequestOpen of the base class; Show is not called from here.
    void Open() { RequestOpen(); }
    void SetBusy(bool busy);

    void ShowPage1();
    void ShowPage2();
    void OpenProgressList();
    void OpenModule24Window();
    void OnBackgroundClick();
    void OnEntryAction();

    bool IsBusy() const noexcept { return busy_; }
    std::int32_t GetShownKind() const noexcept { return shownKind_; }
    // Returns a reference to the member, so the text changes with the shown entry. Copy it if it
    // has to outlast a refresh.
    const std::string& GetShownKey() const noexcept { return shownKey_; }
    // The label and sprite getters give null while their Ref is empty, so test the result before
    // use.
    UILabel* GetEntryLabel() const { return entryLabel_.get(); }
    UISprite* GetBackground() const { return background_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshWindow();
    void RefreshCountPage();
    void RefreshListPage();
    // The open persisted-progress entries and the open module 40 entries.
    static std::pair<std::int32_t, std::int32_t> ListCounts();
    void ShowEmptyPanel();
    void ApplyPanels();
    void ApplyLayout();
    void ShowItemIcon(std::int32_t itemId);
    void ShowEntryText(const std::string& first, const std::string& second);
    static void RestoreAfterModule24();

    engine::Ref<engine::GameObject> page1_;
    engine::Ref<engine::GameObject> page2_;
    engine::Ref<engine::GameObject> entryPanel_;
    engine::Ref<engine::GameObject> emptyPanel_;
    engine::Ref<engine::GameObject> summary_;
    engine::Ref<engine::GameObject> kindMarker_;
    engine::Ref<engine::GameObject> counterA_;
    engine::Ref<engine::GameObject> counterB_;
    engine::Ref<UILabel> summaryLabel_;
    engine::Ref<UILabel> counterALabel_;
    engine::Ref<UILabel> counterBLabel_;
    engine::Ref<engine::GameObject> icon_;
    engine::Ref<UISprite> background_;
    engine::Ref<UILabel> entryLabel_;
    bool busy_ = false;
    std::string shownKey_;
    // Both vectors start at (1, 1, 1). For the position that is not the origin, so assign it
    // before calculating with it.
    engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
    engine::Vector3 basePosition_{1.0f, 1.0f, 1.0f};
    std::int32_t shownKind_ = 0;
    engine::Ref<engine::GameObject> listBadge_;
    bool listBadgeShown_ = false;
    bool page2Shown_ = false;
    bool entryShown_ = false;
    bool ready_ = false;
};
