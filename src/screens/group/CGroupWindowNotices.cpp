// The group window's notices: the counts and states the badges show, the
// once-a-second countdown of the group list with its pending flags and the
// main window's mark, and the player's short text with its 25/8 request
// and the server's reply.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable03.h"
#include "engine/io/Url.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CGroupInfo.h"
#include "player/CGroupListHandler.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCodePageConverter.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

// Ids outside 1 to 65535 give null instead of being narrowed: 65537 cast to 16 bits would become 1
// and fetch another type's row. The count skips entries without a row.
const CDataTable03Row* GroupEntryTypeRow(const CGroupInfo& entry) {
    const CDataTable03* table = CTableRegistry::GetTable03();
    return table && entry.TypeId > 0 && entry.TypeId <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(entry.TypeId))
                                                               : nullptr;
}

void GroupTextTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. A two-byte
// letter such as C3 A9 counts once: C3 passes the test, A9 masks to 80 and is skipped.
std::size_t GroupTextCharacters(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// ---- counts

std::int32_t CGroupWindow::CountGroupNotices(std::int32_t kind) {
    if (!IsTableReady()) return 0;
    CGroupListHandler* handler = CGroupListHandler::Find();
    if (!handler) return 0;
    std::int32_t count = 0;
    // Kinds 1 and 2 split the group list without overlap: kind 2 needs both a row whose int2 is
    // not 1 and a set Category, and kind 1 takes the rest. An entry with int2 1 and Category set
    // therefore counts for kind 1.
    if (kind == 1 || kind == 2) {
        for (const auto& entry : handler->GetGroups()) {
            const CDataTable03Row* row = entry ? GroupEntryTypeRow(*entry) : nullptr;
            if (!row) continue;
            const bool kind1 = row->Data().int2 == 1;
            if (kind == 1) count += kind1 || !entry->Category ? 1 : 0;
            else if (!kind1) count += entry->Category ? 1 : 0;
        }
        return count;
    }
    // From kind 3 on, the groups the local player is a member of are counted: 3 takes them all, 4
    // the confirmed ones, anything above the unconfirmed ones. With five groups, two of them
    // confirmed, kinds 3, 4 and 5 give 5, 2 and 3.
    if (kind < 3 || kind > kKinds) return 0;
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::int32_t localId = player ? player->playerId : 0;
    for (const auto& entry : handler->GetMemberGroups()) {
        const TGroupMember* member = entry ? entry->FindMember(localId) : nullptr;
        if (!member) continue;
        if (kind == 3) ++count;
        else if (kind == 4) count += member->Confirmed ? 1 : 0;
        else count += member->Confirmed ? 0 : 1;
    }
    return count;
}

// Picks the badge look for kind 1 or 2: 0 when there is nothing to look at, 2 when each entry of
// the kind is both special and marked, 1 as soon as a single entry is not.
std::int32_t CGroupWindow::GetGroupNoticeState(std::int32_t kind) {
    CGroupListHandler* handler = CGroupListHandler::Find();
    if (!handler) return 1;
    const TGroupList& groups = handler->GetGroups();
    if (groups.empty()) return 0;
    if (kind != 1 && kind != 2) return 1;
    bool considered = false;
    for (const auto& entry : groups) {
        // Category alone splits the kinds here, false matching kind 1 and true kind 2; the type
        // row that CountGroupNotices also reads plays no part.
        if (!entry || static_cast<std::int32_t>(entry->Category) != kind - 1) continue;
        considered = true;
        const bool special =
            entry->EntryKey >= kSpecialNoticeFirst && entry->EntryKey < kSpecialNoticeFirst + kSpecialNoticeCount;
        if (!special || !entry->Marked) return 1;
    }
    return considered ? 2 : 0;
}

// ---- the tick

void CGroupWindow::Tick() {
    CGroupListHandler* handler = CGroupListHandler::Find();
    if (!handler) throw engine::NullReferenceError("group window: no group list handler");
    const bool old = HasPending();
    // The counts are taken before the countdown removes entries. When the last entry runs out in
    // this tick, c1 or c2 still includes it, so the pending flags stay set until the next tick
    // counts zero.
    const std::int32_t c1 = CountGroupNotices(1);
    const std::int32_t c2 = CountGroupNotices(2);
    engine::GameObject* mark = nullptr;
    if (c1 > 0 || c2 > 0) {
        TGroupList& groups = handler->GetGroups();
        // Going from the back keeps the indexes still to be visited valid when erase shifts the
        // later entries down.
        for (std::size_t i = groups.size(); i-- > 0;) {
            CGroupInfo* entry = groups[i].get();
            if (!entry || !entry->TimerRunning) continue;
            // An entry at 2 drops to 1 and stays; one at 1 drops to 0, is refreshed if tab 1 or 2
            // is open, and falls through to the removal; one already at 0 is removed without a
            // further refresh.
            if (entry->SecondsLeft > 0) {
                --entry->SecondsLeft;
                if (currentTab_ == 1 || currentTab_ == 2) entry->Refresh();
                if (entry->SecondsLeft > 0) continue;
            }
            const bool second = entry->Category;
            // Kept alive until the rows are rebuilt without it.
            const std::shared_ptr<CGroupInfo> removed = groups[i];
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            // The rebuild has to follow the erase, or the expired entry would get a row again.
            // Only the tab that lists this Category is rebuilt, and only while it is the current
            // one.
            if (second && currentTab_ == 2) ShowTab(2);
            else if (!second && currentTab_ == 1) ShowTab(1);
            removed->SetRoot(nullptr);
        }
        SetHasPending(true);
        SetHasKind1Pending(c1 >= 1);
        mark = GetMainPanelObject();
        CManagerHub* hub = AppGlobals::GetHub();
        CMainWindow* main = hub ? hub->GetMainWindow() : nullptr;
        if (mark && !mark->activeSelf() && main && main->IsGroupButtonActive()) main->SetGroupShortcutVisible(true);
    } else {
        SetHasPending(false);
        SetHasKind1Pending(false);
        mark = GetMainPanelObject();
        CManagerHub* hub = AppGlobals::GetHub();
        if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr; mark && mark->activeSelf())
            main->SetGroupShortcutVisible(false);
    }
    // SetHasKind1Pending notifies by itself; this covers a change of the overall flag. Both paths
    // end in NotifyKind1Change, so a tick that changes both flags makes that call for each.
    if (HasPending() != old) NotifyPendingChange();
}

void CGroupWindow::SetHasKind1Pending(bool on) {
    const std::uint8_t value = on ? 1 : 0;
    if (kind1Pending_ == value) return;
    kind1Pending_ = value;
    NotifyKind1Change();
}

void CGroupWindow::NotifyKind1Change() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Window* window = hub ? hub->GetModule19Window() : nullptr) window->CloseSidePanel(7);
}

void CGroupWindow::NotifyPendingChange() { NotifyKind1Change(); }

engine::GameObject* CGroupWindow::GetMainPanelObject() {
    if (!mainPanelObject_) {
        CManagerHub* hub = AppGlobals::GetHub();
        CMainWindow* main = hub ? hub->GetMainWindow() : nullptr;
        if (CImageButton* shortcut = main ? main->GetGroupShortcutButton() : nullptr)
            mainPanelObject_ = shortcut->gameObject();
    }
    return mainPanelObject_.get();
}

// ---- badges

void CGroupWindow::SetBadgeSprite(std::int32_t state, UISprite* sprite) {
    if (sprite) sprite->set_spriteName(std::string(kBadgeSprites[state == 2 ? 1 : 0]));
}

void CGroupWindow::RefreshTabBadges() {
    Guard([this] {
        engine::GameObject* badge1 = tabBadges_[1].get();
        engine::GameObject* badge2 = tabBadges_[2].get();
        if (!badge1 || !badge2) return;
        CGroupListHandler* handler = CGroupListHandler::Find();
        if (!handler || handler->GetGroups().empty()) {
            badge1->SetActive(false);
            badge2->SetActive(false);
            return;
        }
        for (std::int32_t kind = 1; kind <= 2; ++kind) {
            const auto i = static_cast<std::size_t>(kind);
            const std::int32_t count = CountGroupNotices(kind);
            tabBadges_[i]->SetActive(count > 0);
            if (count <= 0) continue;
            if (UILabel* label = tabBadgeLabels_[i].get()) label->set_text(std::to_string(count));
            SetBadgeSprite(GetGroupNoticeState(kind), tabBadgeSprites_[i].get());
        }
    });
}

void CGroupWindow::RefreshClaimBadge() {
    Guard([this] {
        const std::int32_t c5 = CountGroupNotices(5);
        engine::GameObject* badge = tabBadges_[3].get();
        if (c5 == 0) {
            if (badge) badge->SetActive(false);
            return;
        }
        if (badge) badge->SetActive(true);
        if (UILabel* label = tabBadgeLabels_[3].get()) label->set_text(std::to_string(c5));
    });
}

// ---- the text

std::string CGroupWindow::TextKey() {
    // The key carries the account id, so accounts sharing a device keep separate texts. Without a
    // session it is the bare prefix.
    const CPlayerInfo* player = AppGlobals::GetSession();
    return std::string(kTextKeyPrefix) + (player ? player->accountId : std::string());
}

void CGroupWindow::ShowTextEntry() {
    Guard([this] {
        if (engine::GameObject* panel = textEntryPanel_.get()) panel->SetActive(true);
        if (UIInput* input = textInput_.get()) input->set_text(textLabel_ ? textLabel_->text() : std::string());
    });
}

void CGroupWindow::HideTextEntry() {
    Guard([this] {
        if (engine::GameObject* panel = textEntryPanel_.get()) panel->SetActive(false);
        if (UIInput* input = textInput_.get()) input->set_text("");
    });
}

void CGroupWindow::SubmitText() {
    Guard([this] {
        const std::string text = textInput_ ? textInput_->text() : std::string();
        if (text.empty()) return;
        // Two limits apply: characters here, encoded bytes in SendText. The panel stays open after
        // sending and is closed by OnTextReply; a text over this limit gets a tip and is discarded
        // with the panel.
        if (GroupTextCharacters(text) <= kMaxTextCharacters) {
            SendText(text, true);
            sentText_ = text;
            return;
        }
        GroupTextTip(kTextTooLong);
        HideTextEntry();
    });
}

void CGroupWindow::SendText(std::string_view text, bool edited) {
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    if (bytes.size() > kMaxTextBytes) {
        // The count travels in one byte: a longer text would be cut short on the wire.
        CScreenLogger::LogWarning(fmt::format("group window: a text of {} bytes is not sent", bytes.size()));
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("group window: no connection to send on");
    // A three-byte text goes out as module, command, 3, the three bytes and the flag: 1 for a text
    // just entered, 0 for the saved one that SendSavedText repeats.
    connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdText) +
                                  CPacketCodec::EncodeByte(static_cast<std::uint8_t>(bytes.size())) + bytes +
                                  CPacketCodec::EncodeByte(edited ? 1 : 0));
}

void CGroupWindow::SendSavedText() {
    Guard([this] {
        // Preferences are read only while memory holds no text. They store it URL-escaped, as
        // OnTextReply writes it, so it is unescaped here.
        if (savedText_.empty()) savedText_ = engine::Url::UnEscapeURL(engine::PlayerPrefs::GetString(TextKey(), ""));
        if (savedText_.empty()) return;
        SendText(savedText_, false);
        sentText_ = savedText_;
    });
}

void CGroupWindow::OnTextReply(std::string_view payload) {
    Guard([&] {
        CPacketReader in(payload);
        in.SetPosition(5);
        const std::int32_t n = in.ReadInt32();
        std::string text;
        // A positive length means the server sent a text of its own, which replaces the sent one;
        // zero or a negative length keeps the sent one.
        if (n > 0) {
            GroupTextTip(kTextReplaced);
            text = CCodePageConverter::DecodeBytes(in.ReadBytes(n));
        } else {
            GroupTextTip(kTextKept);
            // The text this client sent last: the input may be gone with the
            // root or emptied, and the login's resend has no input at all.
            // With nothing sent there is nothing to keep.
            if (!sentText_) {
                HideTextEntry();
                return;
            }
            text = *sentText_;
        }
        // Label, memory and preferences get the same text, so the next SendSavedText repeats what
        // the server settled on. A missing label does not stop the saving.
        if (UILabel* label = textLabel_.get()) label->set_text(text);
        savedText_ = text;
        engine::PlayerPrefs::SetString(TextKey(), engine::Url::EscapeURL(text));
        engine::PlayerPrefs::Save();
        HideTextEntry();
    });
}
