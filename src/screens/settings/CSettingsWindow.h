/*
 * Declares the window, its entry record and the object names by which the code finds its widgets.
 * The widget references are empty until Init and the following Show have run the set-up, so the
 * getters return null or empty lists before that. Each sub-page has a source group, where the
 * value panels are found, and a display group, to which they are moved. Refresh derives the mode
 * from the account settings, and the private Refresh methods fill the page that belongs to it.
 */
#pragma once
// The settings window of the module 19 repeat mode: how many rounds to run,
// which of two sub-pages is preferred and the two exclusive switches for the
// recovery items 10002 and 20002. Page 1 (a grid of numbered buttons) serves
// while the page-2 flag is off; page 2 (sub-pages A and B with value panels
// chosen by the server's layout code) while it is on. The hub makes it on a
// child object; the account settings refresh, open and close it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

class CAccountSettings;
class CImageButton;
class CModule3Cmd69List;
class UICheckbox;
class UILabel;
class UIPanel;

// One numbered button of page 1: its group number (1 to 4; 0 in the list
// container), the group that holds it and the button.
struct CSettingsEntry {
    std::int32_t groupNumber = 0;
    engine::Ref<UIPanel> group;
    engine::Ref<CImageButton> button;
};

class CSettingsWindow : public CWindowBase {
    ENGINE_COMPONENT(CSettingsWindow, CWindowBase)
public:
    static constexpr std::string_view kPage1Root = "Page1";
    static constexpr std::string_view kPage2Root = "Page2";
    // Element 5 also names the page-1 list container.
    static constexpr std::array<std::string_view, 6> kFixedNames = {"", "Page1", "Page2", "Group03", "Group04",
                                                                     "ListGroup"};
    static constexpr std::string_view kLabelPanel = "LabelPanel";
    static constexpr std::string_view kCountLabel = "CountLabel";
    static constexpr std::string_view kTargetLabel = "TargetLabel";
    static constexpr std::string_view kGrid = "Grid";
    // The three prefixes for groups, entries and value panels are joined with a number by
    // Numbered, so the objects have to be named with two digits, as in "Group01".
    static constexpr std::string_view kGroupPrefix = "Group";
    static constexpr std::string_view kEntryPrefix = "Entry";
    static constexpr std::string_view kCountBar = "CountBar";
    // Runs parallel to kCountIds: the button named at one position gets the id at the same
    // position there, so "Count10" gets 10. Change both together.
    static constexpr std::array<std::string_view, 4> kCountButtons = {"Count3", "Count5", "Count10", "Count20"};
    // The largest id has to stay below the size of the count button table, which the set-up makes
    // 21.
    static constexpr std::array<std::int32_t, 4> kCountIds = {3, 5, 10, 20};
    static constexpr std::string_view kConfirm1 = "Confirm1";
    static constexpr std::string_view kConfirm2 = "Confirm2";
    static constexpr std::string_view kSubPageA = "SubA";
    static constexpr std::string_view kSubPageB = "SubB";
    static constexpr std::string_view kDisplay = "Display";
    static constexpr std::string_view kToSubPageB = "ToSubB";
    static constexpr std::string_view kToSubPageA = "ToSubA";
    static constexpr std::string_view kSwitchA = "SwitchA";
    static constexpr std::string_view kSwitchB = "SwitchB";
    static constexpr std::string_view kValuePanelPrefix = "Panel";
    static constexpr std::string_view kCountA = "CountA";
    static constexpr std::string_view kTargetA = "TargetA";
    static constexpr std::string_view kCountB = "CountB";
    static constexpr std::string_view kTargetB = "TargetB";
    static constexpr std::string_view kItem20002B = "Item20002B";
    static constexpr std::string_view kItem10002B = "Item10002B";
    // The count of this item is what page 1 measures its buttons against: numbers above it are
    // disabled.
    static constexpr std::int32_t kRunItem = 10001;
    static constexpr std::int32_t kItemA = 10002;
    static constexpr std::int32_t kItemB = 20002;
    // Passed to the settings' RunAction by OnConfirm1; OnConfirm2 passes kRunningAction.
    static constexpr std::int32_t kStopAction = 4;
    static constexpr std::int32_t kRunningAction = 3;
    static constexpr std::string_view kLogPrefix = "settings window: ";

    CSettingsWindow() = default;
    // Carries over only the two public options, no widget references or lists.
    CSettingsWindow(const CSettingsWindow& other);

    // 1, 2, 3, 4, 5, 3, 5 for the codes 1 to 7; 0 for any other.
    static std::int32_t LayoutForCode(std::int32_t code) noexcept;
    // Two digits: the groups', entries' and value panels' numbers.
    static std::string Numbered(std::string_view prefix, std::int32_t n);

    void Init() override;
    void Show() override;
    void RequestClose() override;
    // Reads the settings anew each time, so call it after changing the page-2 flag or the page
    // switch from outside.
    void Refresh();

    void OnCountButton(std::int32_t id);
    void OnEntryButton(std::int32_t id);
    void OnValueButton(std::int32_t id);
    void OnConfirm1();
    void OnConfirm2();
    void OnShowSubPageB(std::int32_t id);
    void OnShowSubPageA(std::int32_t id);
    void OnSwitchAChanged(bool on);
    void OnSwitchBChanged(bool on);

    // 0 before the first Refresh, 1 for page 1, 2 for sub-page A and 3 for sub-page B.
    std::int32_t GetMode() const noexcept { return mode_; }
    const std::vector<CSettingsEntry>& GetEntries() const noexcept { return entries_; }
    // The entries that the last filtering on page 1 let through; a subset of GetEntries.
    const std::vector<CSettingsEntry>& GetShownEntries() const noexcept { return shownEntries_; }
    // The buttons of the value panel last shown on that sub-page, not those of all its panels.
    const std::vector<engine::Ref<CImageButton>>& GetValueButtons(bool subPageB) const noexcept {
        return subPageB ? valueButtonsB_ : valueButtonsA_;
    }
    std::size_t GetValuePanelCount() const noexcept { return valuePanelsA_.size() + valuePanelsB_.size(); }
    UIPanel* GetCountBar() const noexcept { return countBar_.get(); }
    // Read both when page 1 is built and when it is refreshed, so it has to be set before the
    // window is shown. On, page 1 works with groups of numbered entries; off, with the four count
    // buttons.
    bool listLayout = true;
    bool forcePage2 = false;

protected:
    void Awake() override;

private:
    void SetUp();
    // Both look-ups may return null and fill their cached reference on the first success.
    CAccountSettings* Settings();
    CModule3Cmd69List* List();
    std::int32_t CountOf(std::int32_t itemId);
    bool HasCountEntry();
    bool GetPage2Flag();
    bool GetPageSwitch();
    std::int32_t GetLayoutCode();
    std::int32_t GetTargetValue();
    bool GetItemSwitchA();
    bool GetItemSwitchB();
    void SetTarget(std::int32_t value);
    void SetCountLabels(std::int32_t n);
    void SetSwitchA(bool on);
    void SetSwitchB(bool on);
    void SyncSwitches();
    void BuildPage1();
    void AddListEntries(UIPanel* container);
    void SetupGroup(engine::GameObject* group);
    void WireDisplayGroup(UIPanel* group, bool subPageB);
    void RefreshPage1();
    void ShowEntries();
    void RefreshPage2();
    void SelectValue(std::int32_t id);
    std::int32_t ReadPage1Target() const;
    void ClearLists();

    engine::Ref<CAccountSettings> settings_;
    engine::Ref<CModule3Cmd69List> list_;
    engine::Ref<engine::GameObject> page1Root_;
    engine::Ref<UILabel> countLabel1_;
    engine::Ref<UILabel> targetLabel1_;
    std::array<engine::Ref<CImageButton>, 4> countButtons_;
    // Indexed by the button's id, not by its position, with empty places for unused ids;
    // countButtons_ holds the same buttons by position.
    std::vector<engine::Ref<CImageButton>> countButtonTable_;
    std::vector<CSettingsEntry> entries_;
    std::vector<CSettingsEntry> shownEntries_;
    engine::Ref<CImageButton> confirm1_;
    engine::Ref<CImageButton> confirm2_;
    engine::Ref<UIPanel> countBar_;
    engine::Ref<UIPanel> labelPanel1_;
    engine::Ref<engine::GameObject> page2Root_;
    // The source and display groups of a sub-page are shown and hidden together.
    engine::Ref<UIPanel> sourceA_;
    engine::Ref<UIPanel> displayA_;
    engine::Ref<UIPanel> sourceB_;
    engine::Ref<UIPanel> displayB_;
    std::vector<engine::Ref<UIPanel>> valuePanelsA_;
    std::vector<engine::Ref<CImageButton>> valueButtonsA_;
    engine::Ref<UILabel> countLabelA_;
    engine::Ref<UILabel> targetLabelA_;
    std::vector<engine::Ref<UIPanel>> valuePanelsB_;
    std::vector<engine::Ref<CImageButton>> valueButtonsB_;
    engine::Ref<UILabel> countLabelB_;
    engine::Ref<UILabel> targetLabelB_;
    engine::Ref<UILabel> item20002LabelB_;
    engine::Ref<UILabel> item10002LabelB_;
    engine::Ref<UICheckbox> switchACheckbox_;
    engine::Ref<UICheckbox> switchBCheckbox_;
    // Has to match the page on view: SelectValue picks between the two button lists by it.
    std::int32_t mode_ = 0;
    // Set by Init and cleared by the Show that runs the set-up, so the set-up happens once for
    // each Init.
    bool startPending_ = false;
};
