/*
 * Keeps the state and event handlers of a three-page window together with the prefab names and
 * layout numbers they depend on. There are two tabs for three pages: the detail page has no tab
 * and is served by its own open and back handlers. The handlers share a few fields, chiefly the
 * shown page, the current entry and the popup's record and chapter. Other code can ask for a
 * refresh, select a page or read the state, while filling pages and building rows stay private.
 */
#pragma once
// The progress list window: the player's persisted progress records on
// three pages (the active records, unread first; every record with its
// chapters; the stages of one record with its picture, answer buttons and a
// reward animation after each answer), and the chapter popup in which the
// player browses a record's chapters and starts one. All data and requests
// go through the progress controller.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

// Forward declarations are enough here because the header holds only pointers and Ref handles to
// these types. A source file that calls into a row, label or sprite has to include its full
// header.
class CImageButton;
class CItemIcon;
class CProgressEntryRow;
class CProgressStageRow;
class CProgressSummaryRow;
class UILabel;
class UIPanel;
class UISprite;
namespace engine {
class GameObject;
}

class CProgressListWindow : public CWindowBase {
    ENGINE_COMPONENT(CProgressListWindow, CWindowBase)
public:
    // Each list has its own row count and step, and BuildRows takes both as arguments. Ten entry
    // rows are nine steps from first to last, 9 * -64 = -576, and forty stage rows span 39 * -110
    // = -4290. A step shorter than the row's height would make rows overlap.
    static constexpr std::int32_t kEntryRows = 10;
    static constexpr std::int32_t kSummaryRows = 10;
    static constexpr std::int32_t kStageRows = 40;
    static constexpr float kEntryRowStep = -64.0f;
    static constexpr float kSummaryRowStep = -60.0f;
    static constexpr float kStageRowStep = -110.0f;
    static constexpr float kClickOutsideY = -64.5f;

    // Child names of the prefab.
    static constexpr std::string_view kCloseButton = "CloseButton";
    // A name that differs from the prefab's still compiles; the mismatch shows only at run time,
    // when no such child is found.
    static constexpr std::string_view kTab1 = "Tab1";
    static constexpr std::string_view kTab2 = "Tab2";
    static constexpr std::string_view kPagePrefix = "Page";
    static constexpr std::string_view kList = "List";
    static constexpr std::string_view kRows = "Rows";
    static constexpr std::string_view kTemplate = "Row";
    static constexpr std::string_view kClaimButton = "ClaimButton";
    static constexpr std::string_view kResultIcon = "ResultIcon";
    static constexpr std::string_view kResultSprite = "Sprite";
    static constexpr std::string_view kPage1Mark = "Mark1";
    static constexpr std::string_view kPage3Mark = "Mark3";
    static constexpr std::string_view kMarkButton = "Button";
    static constexpr std::string_view kOptionPopup = "Options";
    static constexpr std::string_view kOptionPrefix = "Option";
    static constexpr std::string_view kOptionLabel = "Text";
    static constexpr std::string_view kAnswerButton1 = "AnswerButton1";
    static constexpr std::string_view kAnswerButton2 = "AnswerButton2";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kPercentWidget = "Percent";
    static constexpr std::string_view kPercentBar = "Bar";
    static constexpr std::string_view kStagePicture = "Picture";
    static constexpr std::string_view kTitleLabel = "Title";
    static constexpr std::string_view kChapterPopup = "ChapterPopup";
    static constexpr std::string_view kPopupPrevious = "PreviousButton";
    static constexpr std::string_view kPopupNext = "NextButton";
    static constexpr std::string_view kPopupConfirm = "ConfirmButton";
    static constexpr std::string_view kPopupPercentBar = "PercentBar";
    static constexpr std::string_view kPopupPercentLabel = "PercentLabel";

    // Sprites, sounds, saved keys and method names.
    static constexpr std::string_view kTabActive = "tab_on";
    static constexpr std::string_view kTabSelected = "tab_down";
    static constexpr std::string_view kTabInactive = "tab_off";
    // Sprites and sounds are parallel arrays, so one index must pick both. Valid indices are 0 to
    // 2, and operator[] on std::array does not check them.
    static constexpr std::array<std::string_view, 3> kGradeSprites = {"grade_1", "grade_2", "grade_3"};
    static constexpr std::array<std::string_view, 3> kGradeSounds = {"progress_grade_1", "progress_grade_2",
                                                                     "progress_grade_3"};
    static constexpr std::string_view kSeenPage1Key = "_progressSeen1";
    static constexpr std::string_view kSeenPage3Key = "_progressSeen3";
    static constexpr std::string_view kSeenValue = "1";
    // These six strings spell the names of public methods below. Nothing ties the two together at
    // compile time, so renaming a method means changing its string as well.
    static constexpr std::string_view kOpenDetailMethod = "OpenDetail";
    static constexpr std::string_view kOptionMethod = "OnOptionChosen";
    static constexpr std::string_view kMarkMethod = "HideNewMarks";
    static constexpr std::string_view kPulseMethod = "StartPulse";
    static constexpr std::string_view kPulseBMethod = "PulseStepB";
    static constexpr std::string_view kResultStepMethod = "ResultStep";

    // The reward animation.
    static constexpr float kPulseDelay = 1.7f;
    static constexpr float kPathSeconds = 2.0f;
    static constexpr std::int32_t kPathEase = 21;

    CProgressListWindow() = default;
    // Only the base part is copied. The fields declared here take their default initialisers, so
    // the copy starts with empty row vectors, null references and page 0 instead of sharing the
    // other window's rows.
    CProgressListWindow(const CProgressListWindow& other) : CWindowBase(other) {}

    void Init() override;
    void Show() override;
    void Close() override;
    // A record changed: the page showing it is filled again.
    void Refresh(std::int32_t recordIndex);
    // After a module 45 update: page 1 again when it is shown.
    void RefreshListPage();
    void SelectPage(std::int32_t page);
    // Takes an index where OpenChapterPopup takes a record. Page 1 lists unread records first, so
    // a position in that list need not equal the record's own index.
    void OpenDetail(std::int32_t index);
    void OpenChapterPopup(std::int32_t record);
    void OnChapterPopupButton(std::int32_t value);
    void CloseChapterPopup();
    void OnAnswerButton();
    void OnOptionChosen(std::int32_t option);
    void OnDetailBack();
    void ShowOptionPopup(bool show);
    void ScrollStageList(std::int32_t lines);
    void PlayResultAnimation(std::int32_t grade);
    void ResetResultAnimation();
    void MarkPageSeen(std::int32_t page);
    void HideNewMarks();
    // The reward animation's delayed and completion steps.
    void StartPulse();
    void PulseStepB();
    void ResultStep();
    void OnScaleSequenceStep(std::int32_t id);

    std::int32_t GetShownPage() const noexcept { return shownPage_; }
    std::int32_t GetCurrentEntry() const noexcept { return currentEntry_; }
    std::int32_t GetCurrentRecord() const;
    std::int32_t GetPopupChapter() const noexcept { return popupChapter_; }
    // The three row getters return the vector itself, not a copy. Callers cannot add or remove
    // rows through it but can change the rows it points to, and must not keep iterators across a
    // rebuild.
    const std::vector<CProgressEntryRow*>& GetEntryRows() const noexcept { return entryRows_; }
    const std::vector<CProgressSummaryRow*>& GetSummaryRows() const noexcept { return summaryRows_; }
    const std::vector<CProgressStageRow*>& GetStageRows() const noexcept { return stageRows_; }
    bool HidModule19Window() const noexcept { return module19Hidden_; }

protected:
    // Fills the hub's slot when it wakes under a hub.
    void Awake() override;
    void Update() override;

private:
    // A template because each page keeps a vector of a different row class. The vector is passed
    // by reference, so the rows built end up in the window's own member.
    template <class Row>
    void BuildRows(engine::GameObject* page, std::vector<Row*>& rows, std::int32_t count, float step, bool init,
                   bool dropPanels);
    void FillPage1();
    void FillPage2();
    void FillPage3();
    void RefillStages();
    void SetTabLook(const engine::Ref<CImageButton>& tab, bool active);
    void BindButton(engine::GameObject* parent, std::string_view name, void (CProgressListWindow::*method)());
    // The value travels with the button, so one handler taking an int32 can serve several buttons,
    // whereas BindButton needs a separate method for each action.
    void BindValueButton(engine::GameObject* parent, std::string_view name, std::int32_t value,
                         void (CProgressListWindow::*method)(std::int32_t));
    void ReleaseRows();

    std::array<engine::Ref<CImageButton>, 2> tabs_{};
    // Three elements with subscripts 0 to 2, so a page number counted from 1 has to be lowered by
    // one first.
    std::array<engine::Ref<engine::GameObject>, 3> pages_{};
    // Plain pointers: destroying or clearing these vectors does not delete the rows.
    std::vector<CProgressEntryRow*> entryRows_;
    std::vector<CProgressSummaryRow*> summaryRows_;
    std::vector<CProgressStageRow*> stageRows_;
    // Starts at 0, so the value alone does not prove that an entry was chosen.
    std::int32_t currentEntry_ = 0;
    std::int32_t shownPage_ = 0;
    std::array<engine::Ref<engine::GameObject>, 2> newMarks_{};
    // Two slots for pages 1 and 3, the pages that have a mark and a saved key. The slot for page 3
    // is therefore not its page number less one, which would be 2 and past the end.
    std::array<bool, 2> seen_{};
    engine::Ref<engine::GameObject> chapterPopup_;
    std::array<engine::Ref<engine::GameObject>, 2> popupNeighbours_{};
    engine::Ref<UILabel> popupTitle_;
    engine::Ref<UILabel> popupPercentLabel_;
    engine::Ref<UISprite> popupPercentBar_;
    engine::Ref<CItemIcon> popupItemPanel_;
    // Record and chapter belong together: a chapter number means something only for the record
    // stored beside it, so change them as a pair.
    std::int32_t popupRecord_ = 0;
    std::int32_t popupChapter_ = 0;
    engine::Ref<UIPanel> stageList_;
    engine::Ref<UILabel> detailTitle_;
    engine::Ref<engine::GameObject> percentWidget_;
    engine::Ref<UISprite> percentBar_;
    engine::Ref<UISprite> stagePicture_;
    engine::Ref<engine::GameObject> optionPopup_;
    std::array<engine::Ref<UILabel>, 3> optionLabels_{};
    engine::Ref<engine::GameObject> resultIcon_;
    std::int32_t stageLines_ = 0;
    bool module19Hidden_ = false;
};
