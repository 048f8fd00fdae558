/*
 * Keeps a list of progress entries in step with module 45 messages and turns them into window
 * rows, result displays, notices and node pictures. Messages enter at OnModule45Message, which
 * hands one reader on to a handler, so the handlers must read their fields in wire order. Callers
 * address entries by position in entries_; an entry list message replaces the whole list, so a
 * position or borrowed pointer holds only until then. Choices and chapter requests leave through
 * Send. Pictures may take two steps: ShowPicture requests a bundle and OnPictureBundleLoaded
 * finishes, both sharing awaitedPicture_, pictureTarget_ and requestPending_.
 */
#include "player/CProgressController.h"

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/GameObject.h"
#include "features/module40/CModule40Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/progress/CProgressEntryRow.h"
#include "screens/progress/CProgressListWindow.h"
#include "screens/progress/CProgressPageWindow.h"
#include "screens/progress/CProgressStageRow.h"
#include "screens/progress/CProgressSummaryRow.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CProgressController);

namespace {

// Turns a signed number into an index. The caller must rule out negatives first, since -1 would
// become a huge size_t.
std::size_t At(std::int32_t n) {
    return static_cast<std::size_t>(n);
}

// Builds the module 40 entry that both notice kinds post. The two texts are taken by value and
// moved on, and the first may be empty, as in the timed notice.
CModule40Entry Notice(std::uint16_t itemId, std::string name, std::string text) {
    CModule40Entry entry;
    entry.SetEntryId(itemId);
    entry.SetFirstText(std::move(name));
    entry.SetSecondText(std::move(text));
    entry.SetState(1);
    return entry;
}

// Answers the list window only when it also has a root, which counts as being open here. Callers
// take null as the sign to post a notice instead of refreshing the window.
CProgressListWindow* OpenProgressList() {
    CManagerHub* hub = AppGlobals::GetHub();
    CProgressListWindow* list = hub ? hub->GetProgressListWindow() : nullptr;
    return list && list->GetRoot() ? list : nullptr;
}

CProgressPageWindow* PageWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetProgressPageWindow() : nullptr;
}

}  // namespace

// Null while there is no hub, so callers have to check the result.
CProgressController* CProgressController::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetProgressController() : nullptr;
}

void CProgressController::Awake() {
    // Only the component on the hub's own game object takes the slot; an instance on another
    // object leaves the registered controller in place.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (gameObject() == hub->gameObject())
            hub->SetSlot(CManagerHub::ESlot::ProgressController, this);
}

void CProgressController::OnModule45Message(std::string_view message) {
    // Reading starts at offset 1, past the module byte, so the first byte read is the command.
    CPacketReader in(message, 1);
    const std::uint8_t command = in.ReadByte();
    switch (command) {
        case kCmdEntryList:
            OnEntryList(in);
            break;
        case kCmdNodePushed:
            OnNodePushed(in);
            break;
        case kCmdChapter:
            OnChapterStarted(in);
            break;
        case kCmdEntryAdded:
            // Appends to the list without clearing it, unlike the entry list command, and passes
            // true so that the entry is saved and announced.
            ParseEntry(in, true);
            if (CProgressPageWindow* page = PageWindow()) page->SetListBadge(true);
            break;
        // Other commands are ignored. That includes kCmdChoice, which this class only sends.
        default:
            break;
    }
}

void CProgressController::OnEntryList(CPacketReader& in) {
    // The message carries the full list, so the old entries go first and a count of 0 leaves none.
    // Pointers from GetEntry must not be kept across this call.
    entries_.clear();
    const std::uint8_t count = in.ReadByte();
    for (std::uint8_t i = 0; i < count; ++i) ParseEntry(in, false);
    if (CProgressPageWindow* page = PageWindow()) {
        // The badge follows the received count, so an empty list also clears an old badge. The
        // page is refreshed last, when the new entries are already in place.
        page->SetListBadge(count > 0);
        page->RefreshOpenPage();
    }
}

// Reads one entry of 18 bytes: item id 2, best chapter 1, chapter scores 8, node id 4, choice 1,
// chapter 1, score 1. In a list the next entry follows directly, so a field read out of order
// would shift everything after it. The returned reference stays good when the vector grows,
// because the vector holds shared pointers and not the entries themselves.
CProgressStore& CProgressController::ParseEntry(CPacketReader& in, bool announce) {
    auto entry = std::make_shared<CProgressStore>();
    entry->itemId = in.ReadUInt16();
    entry->bestChapter = in.ReadByte();
    for (std::int32_t c = 0; c < 8; ++c) entry->chapterScores[At(c)] = in.ReadByte();
    entry->nodeIds[0] = in.ReadInt32();
    entry->choices[0] = in.ReadByte();
    entry->chapter = in.ReadByte();
    entry->score = static_cast<float>(in.ReadByte());
    // The message brings a single node and its choice, stored at index 0, so the entry starts with
    // one step. Later nodes come through OnNodePushed.
    entry->stepCount = 1;
    // The group is copied from the item table once, so GetBestChapterByGroup needs no table
    // lookup. Without a table or row the field keeps its initial value.
    if (const CItemTable* items = CTableRegistry::GetItemTable())
        if (const CItemRow* row = items->GetRow(entry->itemId))
            entry->itemGroup = row->Data().group;
    // Runs after the message fields are set, so the item id is already known to it.
    entry->Load();
    entries_.push_back(entry);
    // Update puts itself to sleep while the list is empty; without this call the new entry's timer
    // would not be checked.
    WakeUpdate();
    // Entries from a full list are neither saved nor announced here, so receiving the list does
    // not post a notice for each of them.
    if (announce) {
        entry->Save();
        PostNodeNotice(entry->itemId, entry->nodeIds[0]);
    }
    return *entry;
}

void CProgressController::OnNodePushed(CPacketReader& in) {
    const std::uint16_t itemId = in.ReadUInt16();
    const std::int32_t nodeId = in.ReadInt32();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        CProgressStore& entry = *entries_[i];
        // There is no return after a match, so if several entries share the item id, each of them
        // gets the node.
        if (entry.itemId != itemId) continue;
        AppGlobals::PlaySound(kNodeSound, false);
        entry.PushNode(nodeId);
        if (CProgressListWindow* list = OpenProgressList()) {
            // The window takes the position in entries_, which is why the loop counts instead of
            // using a range.
            list->Refresh(static_cast<std::int32_t>(i));
        } else {
            PostNodeNotice(itemId, nodeId);
        }
    }
}

void CProgressController::OnChapterStarted(CPacketReader& in) {
    const std::uint16_t itemId = in.ReadUInt16();
    const std::uint8_t chapter = in.ReadByte();
    for (const auto& entry : entries_) {
        // The first entry with this item id takes the chapter and ends the search; an unknown id
        // changes nothing and refreshes nothing.
        if (entry->itemId != itemId) continue;
        entry->StartChapter(chapter);
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CProgressListWindow* list = hub->GetProgressListWindow()) list->RefreshListPage();
        return;
    }
}

void CProgressController::Update() {
    // Without entries there is no timer to check; the entries come only by
    // ParseEntry, which wakes this. An entry's advance time is an
    // open field with no change signal, so with entries it stays awake.
    if (entries_.empty()) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    // The try surrounds the whole loop, so an exception is logged and ends this pass. Entries
    // after the failing one wait for the next Update, which starts again at the first entry.
    try {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const auto& entry = entries_[i];
            if (!entry->CheckTimer()) continue;
            if (CProgressListWindow* list = OpenProgressList()) {
                list->Refresh(static_cast<std::int32_t>(i));
            } else {
                PostTimedNotice(entry->itemId);
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Counts the entries not yet seen. Entries without a chapter count too, although FillEntryRows
// gives them no row.
std::int32_t CProgressController::CountOpen() const noexcept {
    std::int32_t open = 0;
    for (const auto& entry : entries_)
        if (!entry->IsSeen()) ++open;
    return open;
}

// The first entry of the group decides, even if a later one has a higher best chapter; 0 means
// that no entry belongs to the group.
std::uint8_t CProgressController::GetBestChapterByGroup(std::uint16_t group) const noexcept {
    for (const auto& entry : entries_)
        if (entry->itemGroup == group) return entry->bestChapter;
    return 0;
}

// The pointer is borrowed from entries_. The methods that take an entry index rely on the null
// answer to turn a bad index into a harmless result.
CProgressStore* CProgressController::GetEntry(std::int32_t index) const noexcept {
    if (index < 0 || At(index) >= entries_.size()) return nullptr;
    return entries_[At(index)].get();
}

void CProgressController::FillEntryRows(std::span<CProgressEntryRow* const> rows) {
    std::size_t next = 0;
    // Two passes put unseen entries before seen ones and keep list order within each group. With
    // entries seen, unseen, seen, all having a chapter, and four rows, the rows show positions 1,
    // 0, 2 and the fourth is hidden.
    for (const bool seenPass : {false, true}) {
        for (std::size_t i = 0; i < entries_.size() && next < rows.size(); ++i) {
            CProgressStore& entry = *entries_[i];
            if (!entry.HasChapter() || entry.IsSeen() != seenPass) continue;
            // The row is used up before the null check, so a null row takes its entry's place and
            // that entry is not shown.
            CProgressEntryRow* row = rows[next++];
            if (!row) continue;
            // Display order differs from list order, so the row keeps the entry's position in
            // entries_ for later calls that take an entry index.
            row->entryIndex = static_cast<std::int32_t>(i);
            row->Fill(entry.itemId, entry.GetLatestText(), entry.IsSeen());
            row->gameObject()->SetActive(true);
        }
    }
    for (; next < rows.size(); ++next)
        if (rows[next]) rows[next]->gameObject()->SetActive(false);
}

std::int32_t CProgressController::FillConversationRows(std::int32_t entryIndex, const CItemRow* item,
                                                       std::span<CProgressStageRow* const> rows) {
    CProgressStore* entry = GetEntry(entryIndex);
    if (!entry) return 0;
    std::string nodeText;
    std::string choiceText;
    // Steps count from 1 and rows from 0, hence k - 1. The loop ends at the step limit or the last
    // row, whichever comes first.
    for (std::int32_t k = 1; k <= CProgressStore::kMaxSteps && At(k - 1) < rows.size(); ++k) {
        CProgressStageRow* row = rows[At(k - 1)];
        entry->GetStepTexts(k, nodeText, choiceText);
        if (!row) continue;
        // An empty node text means there is nothing to show for this step, so a row left over from
        // a longer conversation is hidden.
        if (nodeText.empty()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        row->Fill(item, nodeText, choiceText);
    }
    // Seen is set even when no row was filled, as long as the entry exists.
    entry->SetSeen(true);
    const bool answered = entry->choices[At(entry->CurrentStep())] != 0;
    // With three steps this gives 6 when the current step has its choice and 5 while it is still
    // open.
    return 2 * entry->stepCount - (answered ? 0 : 1);
}

void CProgressController::FillProgressRows(std::span<CProgressSummaryRow* const> rows) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        CProgressSummaryRow* row = rows[k];
        if (!row) continue;
        // Rows match entries by position here, so an entry with chapter 0 hides its own row and
        // later entries do not move up. Rows past the last entry are hidden the same way.
        const CProgressStore* entry = k < entries_.size() ? entries_[k].get() : nullptr;
        if (!entry || entry->chapter == 0) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        row->Fill(items ? items->GetRow(entry->itemId) : nullptr, entry->IsEnded(), entry->score);
    }
}

void CProgressController::ShowChapterMarks(std::uint16_t itemId,
                                           std::span<UISprite* const, kChapterMarks> marks,
                                           UILabel* title) {
    const CProgressStore* entry = nullptr;
    for (const auto& e : entries_)
        if (e->itemId == itemId) {
            entry = e.get();
            break;
        }
    // An item without an entry leaves the marks and the title as they were.
    if (!entry) return;
    if (title)
        if (const CDataTable43* chapters = CTableRegistry::GetTable43())
            if (const CDataTable43Row* row = chapters->FindChapter(itemId, entry->chapter))
                title->set_text(row->Data().text);
    for (std::int32_t k = 1; k <= kChapterMarks; ++k) {
        UISprite* mark = marks[At(k - 1)];
        if (!mark) continue;
        const std::int32_t chapterScore = entry->chapterScores[At(k - 1)];
        std::string_view name;
        // The current chapter gets a mark even with score 0: in progress until it ends, then
        // passed or failed by its stored score. Other chapters need a score above 0. With chapter
        // 3 running and scores 95, 40, 0 and zeros after, the marks are passed, failed, in
        // progress, and five hidden ones.
        if (k == entry->chapter) {
            const float score = entry->IsEnded() ? static_cast<float>(chapterScore) : entry->score;
            name = !entry->IsEnded() ? kMarkInProgress : score > 89.0f ? kMarkPassed : kMarkFailed;
        } else if (chapterScore > 0) {
            // The pass limit is 90: a score of 89 is failed and 90 is passed.
            name = chapterScore > 89 ? kMarkPassed : kMarkFailed;
        }
        if (!name.empty()) mark->set_spriteName(std::string(name));
        mark->gameObject()->SetActive(!name.empty());
        mark->MarkAsChanged();
    }
}

std::int32_t CProgressController::ShowResultIfEnded(std::int32_t entryIndex, CItemIcon* itemSlot,
                                                    UILabel* resultLabel,
                                                    UILabel* scoreLabel, UISprite* scoreBar,
                                                    engine::GameObject* previousButton,
                                                    engine::GameObject* nextButton) {
    const CProgressStore* entry = GetEntry(entryIndex);
    // The 0 covers both a bad index and a chapter still running; in both cases the widgets are
    // left untouched.
    if (!entry || !entry->IsEnded()) return 0;
    ShowResult(entryIndex, entry->chapter, itemSlot, resultLabel, scoreLabel, scoreBar, previousButton,
               nextButton);
    return entry->chapter;
}

void CProgressController::ShowResult(std::int32_t entryIndex, std::int32_t chapter, CItemIcon* itemSlot,
                                     UILabel* resultLabel, UILabel* scoreLabel, UISprite* scoreBar,
                                     engine::GameObject* previousButton,
                                     engine::GameObject* nextButton) {
    const CProgressStore* entry = GetEntry(entryIndex);
    if (!entry) return;
    if (itemSlot) {
        const CItemTable* items = CTableRegistry::GetItemTable();
        itemSlot->ShowItem(items ? items->GetRow(entry->itemId) : nullptr);
    }
    // The chapter's own score: the current one while it is the current chapter.
    const std::int32_t score = chapter == entry->chapter
                                   ? static_cast<std::int32_t>(entry->score)
                                   : (chapter >= 1 && chapter <= CProgressStore::kMaxChapters
                                          ? entry->chapterScores[At(chapter - 1)]
                                          : 0);
    if (resultLabel) resultLabel->set_text(CProgressStore::GetChapterResultText(chapter, score));
    if (scoreLabel) scoreLabel->set_text(std::to_string(score) + std::string(kScoreSuffix));
    if (scoreBar) scoreBar->set_fillAmount(static_cast<float>(score) / 100.0f);
    // Asks about the neighbours of the chapter shown, not of the current one, so the player can
    // page through results. For chapter 1 this asks about chapter 0.
    if (previousButton) previousButton->SetActive(entry->IsChapterOpen(chapter - 1));
    if (nextButton) nextButton->SetActive(entry->IsChapterOpen(chapter + 1));
}

bool CProgressController::ShowOptions(std::int32_t entryIndex, UILabel* label1, UILabel* label2,
                                      UILabel* label3) {
    CProgressStore* entry = GetEntry(entryIndex);
    return entry && entry->ShowOptions(label1, label2, label3, showChanges_);
}

// Writes the module byte, command, item id and one value byte. A missing connection throws instead
// of dropping the request, so callers must expect the exception.
void CProgressController::Send(std::uint8_t command, std::uint16_t itemId, std::uint8_t value) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("progress: no connection to send on");
    std::string request = CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(command) +
                          CPacketCodec::EncodeUInt16(itemId) + CPacketCodec::EncodeByte(value);
    connection->SendPacketDefault(request);
}

bool CProgressController::ChooseOption(std::int32_t entryIndex, std::int32_t option,
                                       std::int32_t& rank, UISprite* pictureTarget) {
    CProgressStore* entry = GetEntry(entryIndex);
    // The entry judges the option first and fills rank; only an accepted option is sent and
    // followed by a picture update.
    if (!entry || !entry->Choose(option, rank)) return false;
    Send(kCmdChoice, entry->itemId, static_cast<std::uint8_t>(option));
    ShowPicture(entryIndex, pictureTarget);
    return true;
}

// Changes nothing locally. The entry moves on when the server's message with the same command
// number reaches OnChapterStarted. The chapter is narrowed to one byte, so it has to lie within 0
// to 255.
void CProgressController::RequestChapter(std::int32_t entryIndex, std::int32_t chapter) {
    if (const CProgressStore* entry = GetEntry(entryIndex))
        Send(kCmdChapter, entry->itemId, static_cast<std::uint8_t>(chapter));
}

void CProgressController::MarkSeen(std::int32_t entryIndex) {
    if (CProgressStore* entry = GetEntry(entryIndex)) entry->SetSeen(true);
}

bool CProgressController::IsEnded(std::int32_t entryIndex) const {
    const CProgressStore* entry = GetEntry(entryIndex);
    return entry && entry->IsEnded();
}

bool CProgressController::IsNextChapterUnscored(std::int32_t entryIndex,
                                                std::int32_t chapter) const {
    const CProgressStore* entry = GetEntry(entryIndex);
    return entry && entry->IsNextChapterUnscored(chapter);
}

float CProgressController::GetScoreFraction(std::int32_t entryIndex) const {
    const CProgressStore* entry = GetEntry(entryIndex);
    // Maps points to the 0 to 1 range of a bar, so 75 gives 0.75.
    return entry ? entry->score / 100.0f : 0.0f;
}

std::string CProgressController::CutNoticeText(std::string text) {
    // The limit counts code-page bytes, not the bytes of the string itself, so text.size() would
    // not do here.
    if (CCodePageConverter::GetByteLength(text) < kNoticeCutFrom) return text;
    std::size_t pos = 0;
    std::int32_t count = 0;
    while (pos < text.size() && count < kNoticeKeep) {
        const char32_t code = engine::TextEncoding::NextCodePoint(text, pos);
        // A double-byte character counts 2, so the count can end at 29. With 31 single-byte
        // characters, 28 stay and the suffix makes 31 again; with 16 double-byte ones, 14 stay.
        count += CCodePageConverter::IsDoubleByteChar(code) ? 2 : 1;
    }
    // pos stands just behind a whole character, so the cut does not split a multi-byte sequence.
    text.resize(pos);
    text += kNoticeSuffix;
    return text;
}

void CProgressController::PostNodeNotice(std::uint16_t itemId, std::int32_t nodeId) {
    const CDataTable42* nodes = CTableRegistry::GetTable42();
    const CDataTable05* texts = CTableRegistry::GetTable05();
    // The node must exist in table 42, but its text comes from table 05 under the same id. A
    // missing row or empty text means no notice.
    if (!nodes || !texts || !nodes->GetRow(nodeId)) return;
    const CDataTable05Row* textRow = texts->GetRow(nodeId);
    if (!textRow || textRow->Data().text.empty()) return;
    // The player's name goes in before the cut, because it changes the length being measured.
    const std::string message = CutNoticeText(CProgressStore::WithPlayerName(textRow->Data().text));
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = items ? items->GetRow(itemId) : nullptr;
    if (!item) return;
    // A kind 0 notice named after the item, flag 1.
    if (CModule40Controller* module40 = CModule40Controller::Find())
        module40->AddEntry(Notice(itemId, item->Data().name, message));
}

void CProgressController::PostTimedNotice(std::uint16_t itemId) {
    CModule40Controller* module40 = CModule40Controller::Find();
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = items ? items->GetRow(itemId) : nullptr;
    if (!module40 || !item) return;
    // The stage is set before the entry is added; PostNodeNotice adds its entry without this step.
    module40->SetStage(1);
    module40->AddEntry(Notice(itemId, std::string(),
                               fmt::format("{}{}{}", kTimedNoticeBefore, item->Data().name, kTimedNoticeAfter)));
}

void CProgressController::ShowPicture(std::int32_t entryIndex, UISprite* sprite) {
    if (!sprite) return;
    // The target is stored before the name is checked, so a bundle already on its way will be
    // applied to the newest sprite.
    pictureTarget_ = sprite;
    const CProgressStore* entry = GetEntry(entryIndex);
    const std::string name = entry ? entry->GetPictureName() : std::string();
    if (name.empty()) return;
    if (name != awaitedPicture_) {
        // A request for another picture is called off before its name is overwritten, as the name
        // is what identifies it.
        if (requestPending_) AppGlobals::CancelBundle(awaitedPicture_);
        awaitedPicture_ = name;
    } else if (sprite->atlas()) {
        return;
    }
    // An asset that is already there is applied at once and needs no request. On failure
    // awaitedPicture_ keeps its name, which the request below uses.
    if (ApplyPicture(awaitedPicture_)) {
        requestPending_ = false;
        return;
    }
    requestPending_ = true;
    AppGlobals::RequestBundle(awaitedPicture_, kPictureKind, true, kPictureParam, true);
}

void CProgressController::OnPictureBundleLoaded(std::string_view bundleName) {
    if (!awaitedPicture_.empty() && bundleName == awaitedPicture_) {
        // ApplyPicture clears awaitedPicture_ on success, so a copy is needed for the assignment
        // to shownPicture_. That assignment comes afterwards because ApplyPicture compares the new
        // name with the old shown one.
        const std::string name = awaitedPicture_;
        requestPending_ = false;
        ApplyPicture(name);
        shownPicture_ = name;
        return;
    }
    // A picture the player has moved on from is not kept.
    if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(bundleName);
}

// The asset's picture child gives the target its atlas and sprite name; false
// while the asset is not there.
bool CProgressController::ApplyPicture(const std::string& name) {
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> asset = AppGlobals::LoadUIAsset(name, true, false, source);
    if (!asset) return false;
    // The old bundle is released only once the new asset has loaded. This has to stay above the
    // clear below: ShowPicture passes awaitedPicture_ itself, so name is empty after it.
    if (name != shownPicture_) ReleaseShownPicture();
    awaitedPicture_.clear();
    UISprite* target = pictureTarget_.get();
    // With no target left there is nothing to draw on, but the asset was found, so the answer is
    // still true and no request follows.
    if (!target) return true;
    engine::GameObject* copy = asset->Instantiate();
    if (!copy) return true;
    engine::Transform* child = copy->transform()->Find(kPictureChildName);
    if (UISprite* picture = child ? child->gameObject()->GetComponent<UISprite>() : nullptr)
        target->set_atlas(picture->atlasAsset());
    // The copy serves only to read the atlas from its child, so the atlas must be taken before the
    // copy is destroyed.
    engine::Object::DestroyImmediate(copy);
    target->set_spriteName(std::string(kPictureChildName));
    target->MarkAsChanged();
    target->gameObject()->SetActive(true);
    // Turning the parent off and on makes its children go through activation again with the new
    // atlas. The parent ends up active even if it was not before.
    if (engine::Transform* parent = target->transform()->parent()) {
        parent->gameObject()->SetActive(false);
        parent->gameObject()->SetActive(true);
    }
    return true;
}

void CProgressController::ReleaseShownPicture() {
    if (shownPicture_.empty()) return;
    const CManagerHub* hub = AppGlobals::GetHub();
    const CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr;
    const CLoadingRoute* route = loading ? loading->GetRoute() : nullptr;
    // The loading route may use a bundle of the same name, in which case it stays loaded. The name
    // is forgotten either way, so a second call does nothing.
    if (!route || route->GetName() != shownPicture_)
        if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(shownPicture_);
    shownPicture_.clear();
}
