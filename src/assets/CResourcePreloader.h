/*
 * Declares a component that steps through a numbered state, with two stages that each have a
 * public start method and share private helpers for batches. Results come in from outside through
 * the loaded and failed calls, which carry only a name, while the texts to parse are handed over
 * separately. The getters expose state, display mode, title and lists for reading.
 */
#pragma once
// Between the login data and play: reads the tables (or waits for the table
// bundle), reads the loading tips, lines and the list of bundles to preload,
// fetches the listed bundles that are not cached yet, six at a time, and
// tells the scene flow when it is done.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CLoadingProgressView;

class CResourcePreloader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CResourcePreloader, engine::MonoBehaviour)
public:
    // The named values start at 1 but state_ starts at 0, so a fresh component reports a state
    // that matches no enumerator. Stage B is 2 and stage A is 3, so a comparison by number puts B
    // before A despite the letters.
    enum EState : std::int32_t { kReadLists = 1, kStageB = 2, kStageA = 3, kFinishing = 4, kFinished = 5 };
    // What the loading view shows.
    enum class EDisplay : std::uint8_t { Hidden, Progress, Completion, Retry };

    static constexpr std::string_view kTipsTable = "preload_tips";
    static constexpr std::string_view kLinesTable = "preload_lines";
    static constexpr std::string_view kBundleListTable = "preload_bundles";
    static constexpr std::string_view kTipsResource = "texts/preload_tips";
    static constexpr std::string_view kLinesResource = "texts/preload_lines";
    static constexpr std::string_view kTableBundleName = "tables";
    static constexpr std::string_view kCommentMarker = "#";
    // These two texts spell the names of the public methods StartStageA and StartStageB, so a
    // renamed method needs its text changed with it.
    static constexpr std::string_view kStageAMethod = "StartStageA";
    static constexpr std::string_view kStageBMethod = "StartStageB";
    // With at most six names in a batch, a list of 14 takes at least three batches, for example 6,
    // 6 and 2.
    static constexpr int kBatchSize = 6;
    static constexpr int kMaxLines = 1000;
    static constexpr float kRetryDelay = 0.05f;
    static constexpr std::int32_t kKindObjects = 5;
    static constexpr std::int32_t kParamPreload = 30;
    static constexpr std::int32_t kKindBundleText = 3;
    static constexpr std::int32_t kParamTableBundle = 2;

    static CResourcePreloader* Get();

    void Begin();
    bool IsListTable(std::string_view table) const;
    void OnBundleLoaded(std::string_view name);
    void OnBundleFailed(std::string_view name);
    bool OnTableBundleLoaded(std::string_view name);
    void OnTableBundleFailed(std::string_view name);
    float GetProgress() const;
    std::string NextTip();
    std::string LastTip();
    std::string NextLine();
    void Close();
    void ClearLabelFor(std::string_view name);
    bool AreListsRead() const noexcept { return listsRead_; }
    bool IsClosed() const noexcept { return closed_; }
    // The view is held through a Ref, so this can be null and callers must check it before use.
    CLoadingProgressView* GetView() const { return view_.get(); }
    void SetClosed(bool closed) noexcept { closed_ = closed; }

    std::int32_t GetState() const noexcept { return state_; }
    bool IsRunning() const noexcept { return running_; }
    EDisplay GetDisplay() const noexcept { return display_; }
    const std::string& GetTitle() const noexcept { return title_; }
    // This getter and the three below return references to the live members, so a caller that
    // needs the content beyond the component's life must copy it.
    const std::vector<std::string>& GetTips() const noexcept { return tips_; }
    const std::vector<std::string>& GetLines() const noexcept { return lines_; }
    const std::vector<std::string>& GetBundleList() const noexcept { return listB_; }
    const std::vector<std::string>& GetRequested() const noexcept { return requested_; }

    // The optional lets all three parsers tell a text that is absent from one that is present but
    // empty.
    void ParseTips(const std::optional<std::string>& text);
    void ParseLines(const std::optional<std::string>& text);
    void ParseBundleList(const std::optional<std::string>& text);

    void StartStageA();
    void StartStageB();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A pointer result leaves room for having no list at all, and it is not const, so the caller
    // works on the member itself and not on a copy.
    std::vector<std::string>* StageList();
    void StartStage(std::vector<std::string>& list, std::string_view method);
    int RunBatch(std::vector<std::string>& list);
    void StageItemDone(std::string_view name);
    // The next Update moves the stages on; until then it sleeps.
    void Run();
    void OnItemFinished(std::string_view name);
    void ShowDisplay(EDisplay display);
    // The title of the tip just taken: the view's voice name.
    void SetTitle(std::string_view title);

    std::vector<std::string> tableNames_;
    std::int32_t state_ = 0;
    std::vector<std::string> tips_;
    std::vector<std::string> lines_;
    std::vector<std::string> listA_;
    std::vector<std::string> listB_;
    bool running_ = false;
    bool listsRead_ = false;
    int tipIndex_ = 0;
    int lineIndex_ = 0;
    int total_ = 0;
    std::vector<std::string> requested_;
    std::vector<std::string> scratch_;
    bool closed_ = false;
    EDisplay display_ = EDisplay::Hidden;
    std::string title_;
    engine::Ref<CLoadingProgressView> view_;
};
