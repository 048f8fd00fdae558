/*
 * Runs one item's branching conversation: answers move a score between 0 and 100, and that score
 * decides how a chapter ends and which chapters open. The current step is the last one counted by
 * stepCount; Choose answers it, and PushNode or CheckTimer then adds the next. A step added
 * without a node gets one when GetStepTexts first reads it, from the option chosen before it. Load
 * expects the server's fields to be filled in first, with the server's step at index 0, because it
 * checks the saved strings against them before taking over the longer saved path.
 */
#include "player/CProgressStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CPlayerInfo.h"
#include "screens/progress/CProgressPageWindow.h"
#include "toolkit/UILabel.h"

namespace {

// A negative number would wrap to a huge index, so range checks have to come before the cast.
std::size_t At(std::int32_t n) {
    return static_cast<std::size_t>(n);
}

// An int32 part of a saved string; anything else counts as 0.
std::int32_t ParsePart(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole part must be a number: "12x" gives 0, not 12.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// Never returns an empty list: empty text gives one empty part, and "a;;b" gives three. The parts
// are views into the text, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// "True" or "False" in any case, blanks around ignored; anything else is false.
bool ParseBool(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    std::string lower(text);
    // Going through unsigned char matters because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

// A missing row and a row with empty text look the same here; GetStepTexts asks HasText first to
// tell them apart.
std::string TextOf(std::int32_t id) {
    const CDataTable05* texts = CTableRegistry::GetTable05();
    const CDataTable05Row* row = texts ? texts->GetRow(id) : nullptr;
    return row ? row->Data().text : std::string();
}

bool HasText(std::int32_t id) {
    const CDataTable05* texts = CTableRegistry::GetTable05();
    return texts && texts->GetRow(id);
}

void RefreshOpenPage() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CProgressPageWindow* page = hub ? hub->GetProgressPageWindow() : nullptr) page->RefreshOpenPage();
}

}  // namespace

// Null when the table or the row is missing, so each caller has to test the result.
const CDataTable42Row* CProgressStore::NodeRow(std::int32_t nodeId) {
    const CDataTable42* nodes = CTableRegistry::GetTable42();
    return nodes ? nodes->GetRow(nodeId) : nullptr;
}

// The search resumes behind the inserted name, so a player name that itself contains the
// placeholder cannot cause an endless loop. Without a session the placeholder is simply removed.
std::string CProgressStore::WithPlayerName(std::string text) {
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::string name = player ? player->GetName() : std::string();
    for (std::size_t at = text.find(kNamePlaceholder); at != std::string::npos;
         at = text.find(kNamePlaceholder, at + name.size()))
        text.replace(at, kNamePlaceholder.size(), name);
    return text;
}

// Applies the option to the current step but adds no new step. All refusals come before the first
// write, which is what keeps a refused call free of effects.
bool CProgressStore::Choose(std::int32_t option, std::int32_t& rank) {
    const std::int32_t step = CurrentStep();
    if (choices[At(step)] != 0) return false;
    const CDataTable42Row* node = NodeRow(nodeIds[At(step)]);
    if (!node || option < 1 || option > 3) return false;
    // The triples are indexed from 1 to 3: a is the option's text id, b its score change and c
    // what follows it.
    const auto& options = node->Data().triples;
    const auto& chosen = options[At(option)];
    // The clamp hides part of a change at the ends: 95 plus 10 gives 100.
    score = std::clamp(score + static_cast<float>(chosen.b), 0.0f, 100.0f);
    if (chosen.b < 0) {
        rank = 3;
    } else {
        // Counts the options that give more than the chosen one, on top of the incoming 1. With
        // changes 10, 5 and -5, choosing 5 gives rank 2; equal changes share a rank.
        for (std::int32_t o = 1; o <= 3; ++o)
            if (options[At(o)].b > chosen.b) ++rank;
    }
    choices[At(step)] = option;
    // The last of the 40 steps ends the chapter whatever its option says, since no further node
    // would fit.
    ended_ = chosen.c == kFollowUpEnd || stepCount == kMaxSteps;
    if (ended_) {
        if (chapter >= 1 && chapter <= kMaxChapters)
            chapterScores[At(chapter - 1)] = static_cast<std::int32_t>(score);
        // bestChapter only rises, so replaying an earlier chapter cannot lower it.
        if (score >= kPassScore && chapter > bestChapter)
            bestChapter = static_cast<std::uint8_t>(chapter);
    }
    // The saved strings hold neither the chapter scores nor bestChapter, only the path and the
    // current state.
    Save();
    return true;
}

void CProgressStore::PushNode(std::int32_t nodeId) {
    if (stepCount >= kMaxSteps)
        throw engine::InvalidOperationError(
            fmt::format("progress of item {}: all {} steps in use", itemId, kMaxSteps));
    // stepCount is one past the current step, so it is also the index of the first free slot.
    nodeIds[At(stepCount)] = nodeId;
    ++stepCount;
    // Comes after the count is raised, so that the state string written by SetSeen already
    // describes the new step.
    SetSeen(false);
    Save();
}

// Resets the running chapter only; chapterScores and bestChapter keep the results of earlier ones.
void CProgressStore::StartChapter(std::int32_t newChapter) {
    chapter = newChapter;
    score = 0.0f;
    stepCount = 1;
    SetSeen(false);
    ended_ = false;
    nodeIds.fill(0);
    choices.fill(0);
    // Without a row for this item and chapter the first node stays 0, and ShowOptions then offers
    // nothing.
    if (const CDataTable43* chapters = CTableRegistry::GetTable43())
        if (const CDataTable43Row* row = chapters->FindChapter(itemId, chapter))
            nodeIds[0] = row->Data().value5;
    Save();
}

// An unchanged flag returns early, so repeated calls neither write to the device nor refresh the
// page. Only the state string is written, because the path does not contain the flag.
void CProgressStore::SetSeen(bool flag) {
    if (flag == seen_) return;
    seen_ = flag;
    engine::PlayerPrefs::SetString(GetStateKey(), StateString());
    RefreshOpenPage();
}

bool CProgressStore::HasAnyScore() const noexcept {
    return score != 0.0f ||
           std::any_of(chapterScores.begin(), chapterScores.end(), [](auto s) { return s > 0; });
}

// Changes the value in memory only; it reaches the device with the next write of the state string.
void CProgressStore::AddScore(float delta) noexcept {
    score = std::clamp(score + delta, 0.0f, 100.0f);
}

bool CProgressStore::CheckTimer() {
    // An advanceTime of 0 means no timer is running. A timer set to 120 fires from second 120 on,
    // not before.
    if (advanceTime == 0.0f || advanceTime > engine::Time::realtimeSinceStartup()) return false;
    ++stepCount;
    SetSeen(false);
    // Cleared so that one timer adds one step, however often this is polled.
    advanceTime = 0.0f;
    if (chapter == 0) chapter = 1;
    return true;
}

// Picks the chapter row's follow-up node by the running score: value6 below 90, value7 from 90 on,
// and 0 without a row.
std::int32_t CProgressStore::ChapterFollowUp() const {
    const CDataTable43* chapters = CTableRegistry::GetTable43();
    const CDataTable43Row* row = chapters ? chapters->FindChapter(itemId, chapter) : nullptr;
    if (!row) return 0;
    return score < kPassScore ? row->Data().value6 : row->Data().value7;
}

bool CProgressStore::GetStepTexts(std::int32_t step, std::string& nodeText,
                                  std::string& choiceText) {
    nodeText.clear();
    choiceText.clear();
    if (step < 1 || step > stepCount || step > kMaxSteps) return false;
    const std::size_t s = At(step - 1);
    // Step 1 has no previous option to derive a node from. The derived node is stored, so the
    // score at the first lookup decides the branch and later score changes do not alter it.
    if (nodeIds[s] == 0 && step > 1) {
        std::int32_t followUp = 0;
        if (const CDataTable42Row* previous = NodeRow(nodeIds[s - 1])) {
            const std::int32_t chosen = choices[s - 1];
            if (chosen >= 1 && chosen <= 3) followUp = previous->Data().triples[At(chosen)].c;
        }
        // A follow-up of 0 hands the decision to the chapter row: with a score of 95 that gives
        // value7. Because followUp also starts at 0, an unanswered or unknown previous node takes
        // the same route. Other values are node ids themselves.
        nodeIds[s] = followUp == kFollowUpChapterNode ? ChapterFollowUp() : followUp;
    }
    if (!HasText(nodeIds[s])) {
        CScreenLogger::Log(std::string(kMissingNodeText) + std::to_string(nodeIds[s]));
        return false;
    }
    nodeText = WithPlayerName(TextOf(nodeIds[s]));
    // An unanswered step still succeeds, with its node text filled and the choice text empty.
    if (choices[s] != 0)
        if (const CDataTable42Row* node = NodeRow(nodeIds[s]))
            if (choices[s] >= 1 && choices[s] <= 3)
                choiceText = WithPlayerName(TextOf(node->Data().triples[At(choices[s])].a));
    return true;
}

// The result of GetStepTexts can be ignored because it empties both texts before it can fail.
std::string CProgressStore::GetLatestText() {
    std::string nodeText;
    std::string choiceText;
    GetStepTexts(stepCount, nodeText, choiceText);
    return choiceText.empty() ? nodeText : choiceText;
}

// When this returns false the labels are left as they were. A step whose node is still 0 counts as
// having no options until GetStepTexts has filled it in.
bool CProgressStore::ShowOptions(UILabel* label1, UILabel* label2, UILabel* label3,
                                 bool showChanges) {
    const std::int32_t step = CurrentStep();
    if (nodeIds[At(step)] == 0 || choices[At(step)] != 0) return false;
    const CDataTable42Row* node = NodeRow(nodeIds[At(step)]);
    if (!node) return false;
    const auto& options = node->Data().triples;
    UILabel* labels[] = {label1, label2, label3};
    for (std::int32_t o = 1; o <= 3; ++o)
        ShowOptionLabel(options[At(o)].a, labels[o - 1], showChanges, options[At(o)].b);
    return true;
}

// Shows or hides the label's parent object rather than the label, so everything grouped under that
// parent goes with it.
void CProgressStore::ShowOptionLabel(std::int32_t textId, UILabel* label, bool showChange,
                                     std::int32_t change) {
    if (!label) return;
    engine::Transform* parent = label->transform()->parent();
    engine::GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    if (textId == 0) {
        if (parentObject) parentObject->SetActive(false);
        return;
    }
    std::string text = WithPlayerName(TextOf(textId));
    // A change of 5 puts "5 | " before the text; a loss brings its own minus sign, a gain gets no
    // plus.
    if (showChange) text = std::to_string(change) + std::string(kChangeSeparator) + text;
    label->set_text(std::move(text));
    if (parentObject) parentObject->SetActive(true);
}

// Chapters count from 1 and the array from 0; numbers outside 1 to 10 read as 0.
std::int32_t CProgressStore::ChapterScore(std::int32_t c) const noexcept {
    return c >= 1 && c <= kMaxChapters ? chapterScores[At(c - 1)] : 0;
}

// Uses the score recorded when the chapter ended, not the running one, so a chapter never finished
// reads as failed.
std::string CProgressStore::GetChapterResultText(std::int32_t forChapter) const {
    return GetChapterResultText(forChapter, ChapterScore(forChapter));
}

std::string CProgressStore::GetChapterResultText(std::int32_t, std::int32_t chapterScore) {
    return CTextManager::GetText(chapterScore < kPassScore ? kChapterFailedText
                                                           : kChapterPassedText);
}

bool CProgressStore::HasChapterRow(std::int32_t c) const {
    const CDataTable43* chapters = CTableRegistry::GetTable43();
    return chapters && chapters->FindChapter(itemId, c);
}

bool CProgressStore::IsChapterOpen(std::int32_t c) const {
    // The current chapter is open only once it has ended. Chapter 0 is never open.
    if (c == 0 || c > kMaxChapters || c == chapter) return c == chapter && chapter != 0 && ended_;
    if (c < 0) return false;
    if (ChapterScore(c) > 0) return true;
    // From chapter 3 on, a recorded pass in the chapter before is enough, whichever chapter is
    // current.
    if (c >= 3 && ChapterScore(c - 1) >= kPassScore) return HasChapterRow(c);
    // Otherwise the current chapter must just have been passed: chapter 1 ended with 92 opens
    // chapter 2 if the table has it.
    return c == chapter + 1 && ended_ && score >= kPassScore && HasChapterRow(c);
}

// The index is not reduced by one on purpose of the question asked: for c = 1 it reads index 1,
// which is chapter 2. The limit of 9 keeps it inside the ten entries.
bool CProgressStore::IsNextChapterUnscored(std::int32_t c) const noexcept {
    return c >= 1 && c <= 9 && chapterScores[At(c)] == 0;
}

std::string CProgressStore::GetPictureName() const {
    const CDataTable42Row* node = NodeRow(nodeIds[At(CurrentStep())]);
    return node ? node->Data().text : std::string();
}

// Account "a7" and item 12 give "a7_progress_state_12", so accounts sharing a device keep separate
// entries.
std::string CProgressStore::GetStateKey() const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return (player ? player->accountId : std::string()) + std::string(kStateKeyName) +
           std::to_string(itemId);
}

std::string CProgressStore::GetPathKey() const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return (player ? player->accountId : std::string()) + std::string(kPathKeyName) +
           std::to_string(itemId);
}

// Load reads these fields by position, so their order and number must change in both places
// together.
std::string CProgressStore::StateString() const {
    const std::int32_t step = CurrentStep();
    return fmt::format("{};{};{};{};{}", chapter, nodeIds[At(step)], choices[At(step)], score,
                       seen_ ? "True" : "False");
}

// Nodes 501 and 502 with choices 2 and 0 give "501;2;502;0". With no steps the result is empty,
// which Load treats as nothing saved.
std::string CProgressStore::PathString() const {
    std::string path;
    for (std::int32_t s = 0; s < stepCount && s < kMaxSteps; ++s) {
        if (s > 0) path += kSeparator;
        path += fmt::format("{};{}", nodeIds[At(s)], choices[At(s)]);
    }
    return path;
}

void CProgressStore::Save() const {
    engine::PlayerPrefs::SetString(GetStateKey(), StateString());
    engine::PlayerPrefs::SetString(GetPathKey(), PathString());
}

void CProgressStore::Load() {
    if (choices[0] != 0) {
        seen_ = true;
        // The saved strings carry no ended flag, so it is worked out again from the option the
        // server reports.
        if (const CDataTable42Row* node = NodeRow(nodeIds[0]))
            if (choices[0] >= 1 && choices[0] <= 3 &&
                node->Data().triples[At(choices[0])].c == kFollowUpEnd)
                ended_ = true;
    }
    const std::string state = engine::PlayerPrefs::GetString(GetStateKey());
    if (state.empty()) {
        Save();
        return;
    }
    const std::vector<std::string_view> parts = Split(state, kSeparator);
    const std::int32_t expected[] = {chapter, nodeIds[0], choices[0]};
    // Compares chapter, node, choice and score; a missing part counts as 0. The fifth part, the
    // seen flag, is left out because it has no server value here to check against.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t saved = i < parts.size() ? ParsePart(parts[i]) : 0;
        const bool same = i < 3 ? saved == expected[i] : static_cast<float>(saved) == score;
        if (!same) {
            Save();
            return;
        }
    }
    const std::string path = engine::PlayerPrefs::GetString(GetPathKey());
    if (path.empty()) {
        Save();
        return;
    }
    const std::vector<std::string_view> pathParts = Split(path, kSeparator);
    // With "501;2;502;0" there are four parts, and the server's step must be node 502 with choice
    // 0.
    const std::size_t n = pathParts.size();
    // The path ends with the server's first step; a path longer than a
    // chapter is not this entry's.
    if (n < 2 || n % 2 != 0 || n / 2 > static_cast<std::size_t>(kMaxSteps) ||
        pathParts[n - 2] != std::to_string(nodeIds[0]) ||
        pathParts[n - 1] != std::to_string(choices[0])) {
        Save();
        return;
    }
    // Taken over only after both strings have passed, so a rejected entry keeps its own flag.
    seen_ = ParseBool(parts.back());
    // Overwrites index 0, which held the server's step until now; that step returns as the last
    // pair of the path.
    for (std::size_t k = 0; k < n / 2; ++k) {
        nodeIds[k] = ParsePart(pathParts[2 * k]);
        choices[k] = ParsePart(pathParts[2 * k + 1]);
    }
    stepCount = static_cast<std::int32_t>(n / 2);
    // An answered step counts as seen, even if the saved flag says otherwise.
    if (choices[At(CurrentStep())] != 0) seen_ = true;
}
