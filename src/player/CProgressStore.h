#pragma once
// One progress entry of the local player: for one item, a chaptered path of
// nodes and the options chosen at them, with the score of the current
// chapter. The path of the current chapter is kept on the device in two
// saved strings per item and account, so the whole conversation can be
// shown again after a restart.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CDataTable42Row;
class UILabel;

class CProgressStore {
  public:
    static constexpr std::int32_t kMaxSteps = 40;
    static constexpr std::int32_t kMaxChapters = 10;
    // A chapter ended with at least this score opens the next one.
    static constexpr std::int32_t kPassScore = 90;
    static constexpr std::int32_t kFollowUpChapterNode = 0;
    static constexpr std::int32_t kFollowUpEnd = 1;
    // The saved keys: account id, this name, the item id.
    static constexpr std::string_view kStateKeyName = "_progress_state_";
    static constexpr std::string_view kPathKeyName = "_progress_path_";
    static constexpr char kSeparator = ';';
    // Stands for the local player's name in node and option texts.
    static constexpr std::string_view kNamePlaceholder = "{name}";
    // Between a score change and the option text while changes are shown.
    static constexpr std::string_view kChangeSeparator = " | ";
    static constexpr std::int32_t kChapterFailedText = 1201003;
    static constexpr std::int32_t kChapterPassedText = 1201004;
    static constexpr std::string_view kMissingNodeText = "Progress: no text for node ";

    CProgressStore() = default;

    // Fields the controller fills from the server's entry record.
    float advanceTime = 0.0f;
    std::uint16_t itemId = 0;
    std::uint16_t itemGroup = 0;
    std::int32_t stepCount = 0;
    std::array<std::int32_t, kMaxSteps> nodeIds{};
    std::array<std::int32_t, kMaxSteps> choices{};
    std::array<std::int32_t, kMaxChapters> chapterScores{};
    std::int32_t chapter = 0;
    float score = 0.0f;
    std::uint8_t bestChapter = 0;

    // Refused (false, nothing changed) when the current step is answered or
    // the option is not 1 to 3 of a known node. `rank` comes in as 1 and
    // goes out as the option's rank among the three (1 = best, 3 = a loss).
    bool Choose(std::int32_t option, std::int32_t& rank);
    // Throws when all 40 steps are in use; the entry stays unchanged.
    void PushNode(std::int32_t nodeId);
    void StartChapter(std::int32_t newChapter);
    void SetSeen(bool flag);
    bool IsSeen() const noexcept { return seen_; }
    bool IsEnded() const noexcept { return ended_; }
    bool HasChapter() const noexcept { return chapter != 0; }
    bool HasAnyScore() const noexcept;
    void AddScore(float delta) noexcept;
    bool CheckTimer();
    // Step 1 to step count; false (both texts empty) beyond it or without
    // the node's text.
    bool GetStepTexts(std::int32_t step, std::string& nodeText, std::string& choiceText);
    std::string GetLatestText();
    bool ShowOptions(UILabel* label1, UILabel* label2, UILabel* label3, bool showChanges);
    static void ShowOptionLabel(std::int32_t textId, UILabel* label, bool showChange,
                                std::int32_t change);
    static std::string GetChapterResultText(std::int32_t forChapter, std::int32_t chapterScore);
    std::string GetChapterResultText(std::int32_t forChapter) const;
    bool IsChapterOpen(std::int32_t c) const;
    bool IsNextChapterUnscored(std::int32_t c) const noexcept;
    std::string GetPictureName() const;

    std::string GetStateKey() const;
    std::string GetPathKey() const;
    std::string StateString() const;
    std::string PathString() const;
    void Save() const;
    // Merges the saved strings into an entry just read from the server;
    // strings that disagree with it are written again.
    void Load();

    std::int32_t CurrentStep() const noexcept { return stepCount > 0 ? stepCount - 1 : 0; }
    // A text with the local player's name in place of the placeholder.
    static std::string WithPlayerName(std::string text);

  private:
    static const CDataTable42Row* NodeRow(std::int32_t nodeId);
    std::int32_t ChapterFollowUp() const;
    std::int32_t ChapterScore(std::int32_t c) const noexcept;
    bool HasChapterRow(std::int32_t c) const;

    bool seen_ = false;
    bool ended_ = false;
};
