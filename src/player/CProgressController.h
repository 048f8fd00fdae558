#pragma once
// The hub's keeper of the local player's progress entries: reads the
// module 45 messages that deliver entries, new nodes and chapter starts,
// sends the player's choices and chapter requests, holds the feature switch
// of module 46 and loads each node's picture from a bundle.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "player/CProgressStore.h"

class CItemIcon;
class CItemRow;
class CPacketReader;
class CProgressEntryRow;
class CProgressStageRow;
class CProgressSummaryRow;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class CProgressController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CProgressController, engine::MonoBehaviour)
  public:
    static constexpr std::uint8_t kModule = 45;
    static constexpr std::uint8_t kCmdEntryList = 1;
    static constexpr std::uint8_t kCmdNodePushed = 2;
    static constexpr std::uint8_t kCmdChoice = 3;
    static constexpr std::uint8_t kCmdChapter = 4;
    static constexpr std::uint8_t kCmdEntryAdded = 5;
    // Picture bundles: kind 5, parameter 35.
    static constexpr std::int32_t kPictureKind = 5;
    static constexpr std::int32_t kPictureParam = 35;
    // The picture's child inside its bundle asset, whose atlas and sprite name the target takes.
    static constexpr std::string_view kPictureChildName = "Picture";
    static constexpr std::string_view kNodeSound = "progress_node";
    // Notice texts of 31 code-page bytes or more are cut near 28 and end with the suffix.
    static constexpr std::int32_t kNoticeCutFrom = 31;
    static constexpr std::int32_t kNoticeKeep = 28;
    static constexpr std::string_view kNoticeSuffix = "...";
    static constexpr std::string_view kTimedNoticeBefore = "New in ";
    static constexpr std::string_view kTimedNoticeAfter = "";
    static constexpr std::string_view kScoreSuffix = " pts";
    static constexpr std::string_view kMarkInProgress = "chapter_open";
    static constexpr std::string_view kMarkPassed = "chapter_passed";
    static constexpr std::string_view kMarkFailed = "chapter_failed";
    static constexpr std::int32_t kChapterMarks = 8;

    static CProgressController* Find();

    // The whole module 45 message; the command byte picks the handler.
    void OnModule45Message(std::string_view message);
    void OnEntryList(CPacketReader& in);
    void OnNodePushed(CPacketReader& in);
    void OnChapterStarted(CPacketReader& in);
    CProgressStore& ParseEntry(CPacketReader& in, bool announce);

    // The developer panel's progress switch; the controller keeps nothing of it.
    void OnPanelToggle(bool /*on*/) {}
    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool flag) noexcept { enabled_ = flag; }
    bool GetShowChanges() const noexcept { return showChanges_; }
    std::int32_t CountOpen() const noexcept;
    std::uint8_t GetBestChapterByGroup(std::uint16_t group) const noexcept;

    const std::vector<std::shared_ptr<CProgressStore>>& GetEntries() const noexcept {
        return entries_;
    }
    // None for an index outside the list.
    CProgressStore* GetEntry(std::int32_t index) const noexcept;

    // The progress windows' rows; a row list shorter than the entries stops
    // the filling at its end.
    void FillEntryRows(std::span<CProgressEntryRow* const> rows);
    // The steps of one entry into the rows, each with the entry's item row;
    // marks the entry seen and answers the number of text lines (two a step,
    // one less while the current step has no choice).
    std::int32_t FillConversationRows(std::int32_t entryIndex, const CItemRow* item,
                                      std::span<CProgressStageRow* const> rows);
    void FillProgressRows(std::span<CProgressSummaryRow* const> rows);
    void ShowChapterMarks(std::uint16_t itemId, std::span<UISprite* const, kChapterMarks> marks,
                          UILabel* title);
    // 0 while the entry's chapter has not ended; else ShowResult for it and its number.
    std::int32_t ShowResultIfEnded(std::int32_t entryIndex, CItemIcon* itemSlot, UILabel* resultLabel,
                                   UILabel* scoreLabel, UISprite* scoreBar,
                                   engine::GameObject* previousButton,
                                   engine::GameObject* nextButton);
    void ShowResult(std::int32_t entryIndex, std::int32_t chapter, CItemIcon* itemSlot, UILabel* resultLabel,
                    UILabel* scoreLabel, UISprite* scoreBar, engine::GameObject* previousButton,
                    engine::GameObject* nextButton);

    bool ShowOptions(std::int32_t entryIndex, UILabel* label1, UILabel* label2, UILabel* label3);
    // Sends the choice when the entry takes it; false otherwise (nothing sent).
    bool ChooseOption(std::int32_t entryIndex, std::int32_t option, std::int32_t& rank,
                      UISprite* pictureTarget);
    void RequestChapter(std::int32_t entryIndex, std::int32_t chapter);
    void MarkSeen(std::int32_t entryIndex);
    bool IsEnded(std::int32_t entryIndex) const;
    bool IsNextChapterUnscored(std::int32_t entryIndex, std::int32_t chapter) const;
    float GetScoreFraction(std::int32_t entryIndex) const;

    void ShowPicture(std::int32_t entryIndex, UISprite* sprite);
    // Lets the shown picture's bundle go (the progress list's close).
    void ReleaseShownPicture();
    void OnPictureBundleLoaded(std::string_view bundleName);
    const std::string& GetAwaitedPicture() const noexcept { return awaitedPicture_; }
    const std::string& GetShownPicture() const noexcept { return shownPicture_; }
    bool IsRequestPending() const noexcept { return requestPending_; }

    void PostNodeNotice(std::uint16_t itemId, std::int32_t nodeId);
    // The notice of an entry whose timer ran out while the progress list is closed.
    void PostTimedNotice(std::uint16_t itemId);
    // The notice's text rule: 31 code-page bytes or more are cut after the
    // character that brings the count to 28, and the suffix follows.
    static std::string CutNoticeText(std::string text);

  protected:
    void Awake() override;
    void Update() override;

  private:
    static void Send(std::uint8_t command, std::uint16_t itemId, std::uint8_t value);
    bool ApplyPicture(const std::string& name);

    std::vector<std::shared_ptr<CProgressStore>> entries_;
    bool enabled_ = false;
    bool showChanges_ = false;
    std::string awaitedPicture_;
    std::string shownPicture_;
    engine::Ref<UISprite> pictureTarget_;
    bool requestPending_ = false;
};
