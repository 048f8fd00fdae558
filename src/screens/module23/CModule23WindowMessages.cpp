// The module 23 window's messages: 23/1-4, the rename (3/109) and the name
// suggestion (2/38) it sends, and the replies the dispatcher hands it.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/CWordFilterTable.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "features/module24/CModule24Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCodePageConverter.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"

namespace {

// Requests open with a module byte and a command byte. The rename and the suggestion belong to
// other modules than this window, so they do not go through Module23Request.
constexpr char kRenameModule = 3;
constexpr char kRenameCommand = 109;
constexpr char kSuggestionModule = 2;
constexpr char kSuggestionCommand = 38;

// Returns the two opening bytes of a request of this window, to which the senders append their
// fields in order.
std::string Module23Request(std::uint8_t command) {
    return std::string{static_cast<char>(CModule23Window::kModule), static_cast<char>(command)};
}

// The text of a field, else what its label shows.
std::string Module23InputText(const UIInput* input, const UILabel* label) {
    if (input) return input->text();
    return label ? label->text() : std::string();
}

}  // namespace

// A missing connection throws instead of dropping the message, so code after the call does not run
// as if it had been sent. SendRename relies on this order and notes the new name after sending.
void CModule23Window::SendPacket(const std::string& payload) const {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 23 window: no connection");
    connection->SendPacketDefault(payload);
}

void CModule23Window::ShowTip(std::string_view text) const {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(text, false);
}

// Sends how many points go to each stat, not the resulting totals: stat 2 first, then stat 4, four
// bytes each. With the two opening bytes the message is ten bytes long. The add handlers keep the
// sum within the budget.
void CModule23Window::SendPointAllocation() {
    Guard([this] {
        std::string m = Module23Request(1);
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(stat2Points_));
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(stat4Points_));
        SendPacket(m);
    });
}

// Sends the profile text as a length byte and the encoded bytes. The comparison with the saved
// caption comes before masking, so an untouched text is recognised and not sent.
void CModule23Window::SendProfileText() {
    Guard([this] {
        UILabel* label = profileEditLabel_.get();
        if (!label) return;
        std::string text = Module23InputText(profileInput_.get(), label);
        if (const CPlayerInfo* subject = GetSubject(); subject && text == subject->GetCaption()) {
            ShowProfileTextAndBack();
            return;
        }
        if (AppGlobals::GetMainController())
            if (const CWordFilterTable* words = CTableRegistry::Get() ? CTableRegistry::Get()->WordFilterTable() : nullptr)
                text = words->MaskWords(text);
        // The masked text goes back into the label and the field, so the player sees what is sent,
        // even when it is then refused for its length.
        label->set_text(text);
        if (UIInput* input = profileInput_.get()) input->set_text(text);
        // The limit applies to encoded bytes, not characters, since one character may take more
        // than one byte.
        const std::string bytes = CCodePageConverter::EncodeToPacket(text);
        // The length goes out in one byte: a longer text would be cut at the
        // server and its length byte would lie, so it is refused here.
        if (bytes.size() > kMaxTextBytes) {
            ShowTip(CTextManager::GetText(kLongNameTip));
            return;
        }
        std::string m = Module23Request(2);
        m += static_cast<char>(bytes.size());
        m += bytes;
        SendPacket(m);
    });
}

// Sends the item chosen in the grid, from the preview page. It depends on gridPage_ and
// selectedCell_ still being as they were in the list, which holds because ShowPage does not clear
// the selection for the preview.
void CModule23Window::SendFigureChoice() {
    Guard([this] {
        // Page 3, cell 4 gives 30 + 4 - 10 = 24, the same position ConfirmFigureChoice works out.
        const std::int32_t key = FindFigureItemKey(kCellsPerPage * gridPage_ + selectedCell_ - kCellsPerPage);
        if (key == 0) return;
        const CInventory* inventory = AppGlobals::GetInventory();
        if (!inventory) return;
        // The slot is read again because the bag may have changed since the preview opened. The
        // message carries the item id, not the slot key.
        const TItemSlot slot = inventory->FindByUniqueId(key);
        if (slot.ItemId == 0) return;
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = items ? items->GetRow(slot.ItemId) : nullptr;
        if (!row || row->Data().id == 0) return;
        std::string m = Module23Request(3);
        CPacketCodec::AppendUInt32(m, slot.ItemId);
        SendPacket(m);
    });
}

// Sends the points to take back, after testing the same limits as the minus buttons once more, as
// stats or items may have changed since the last click.
void CModule23Window::SendPointReclaim() {
    Guard([this] {
        if (const CPlayerInfo* subject = GetSubject()) {
            const CModule24Controller* module24 = CModule24Controller::Find();
            // What remains must not fall below the floor: with a floor of 5, a stat of 12 could
            // give up 7 points at most. For stat 4 the entry count of module 24 is added to the
            // floor.
            if (subject->GetStat2() - stat2Points_ < kReclaimFloor) return;
            if (!AppGlobals::GetMainController() || !module24) return;
            if (subject->GetStat4() - stat4Points_ < module24->GetEntryCount() + kReclaimFloor) return;
            // Taking back costs one item a point. The sum is done in 64 bits, so the subtractions
            // cannot overflow; without the list this test is left out.
            if (const CModule3Cmd69List* list = CModule3Cmd69List::Find();
                list && std::int64_t{list->SumCount(kReclaimItem)} - stat2Points_ - stat4Points_ < 0)
                return;
        }
        std::string m = Module23Request(4);
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(stat2Points_));
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(stat4Points_));
        SendPacket(m);
    });
}

// Checks the name and sends it as a length byte and encoded bytes. Unlike the profile text, a name
// with filtered words is refused, not masked.
void CModule23Window::SendRename() {
    Guard([this] {
        UIInput* input = renameInput_.get();
        if (!input) return;
        const std::string name = input->text();
        if (name.empty()) {
            ShowTip(CTextManager::GetText(kRefusedNameTip));
            return;
        }
        if (AppGlobals::GetMainController())
            if (const CWordFilterTable* words = CTableRegistry::Get() ? CTableRegistry::Get()->WordFilterTable() : nullptr;
                words && !words->IsClean(name)) {
                ShowTip(CTextManager::GetText(kRefusedNameTip));
                return;
            }
        const std::string bytes = CCodePageConverter::EncodeToPacket(name);
        if (bytes.size() > kMaxNameBytes) {
            ShowTip(CTextManager::GetText(kLongNameTip));
            return;
        }
        std::string m{kRenameModule, kRenameCommand};
        m += static_cast<char>(bytes.size());
        m += bytes;
        SendPacket(m);
        // The reply holds a result byte and not the name, so OnRenameReply takes the new name from
        // here.
        pendingName_ = name;
    });
}

void CModule23Window::RequestNameSuggestion() {
    Guard([this] {
        // One request at a time: repeated clicks do nothing until OnNameSuggestion or a change of
        // page clears the flag.
        if (awaitingNameSuggestion_) return;
        awaitingNameSuggestion_ = true;
        SendPacket(std::string{kSuggestionModule, kSuggestionCommand});
    });
}

// Puts the figure back to the one in the player record, which ends the preview, and returns to the
// info page.
void CModule23Window::OnFigureReply() {
    Guard([this] {
        if (const CPlayerInfo* subject = GetSubject()) ShowFigure(subject->GetStanding());
        ShowPage(kInfoPage);
    });
}

void CModule23Window::OnNameSuggestion(std::string_view message) {
    Guard([&] {
        // Cleared before reading, so a message that cannot be read does not block the next
        // request.
        awaitingNameSuggestion_ = false;
        CPacketReader in(message);
        // One length byte, then that many encoded bytes. The name just fills the field; the player
        // still has to confirm it.
        const std::uint8_t n = in.ReadByte();
        const std::string name = CCodePageConverter::DecodeBytes(in.ReadBytes(n));
        if (UIInput* input = renameInput_.get()) input->set_text(name);
    });
}

// Applies or rejects the name kept in pendingName_. Result 1 is success; the other known results
// show a tip and empty the field for another try.
void CModule23Window::OnRenameReply(std::string_view message) {
    Guard([&] {
        CPacketReader in(message);
        const std::uint8_t result = in.ReadByte();
        if (result == 1) {
            CPlayerInfo* session = AppGlobals::GetSession();
            if (!session) throw engine::NullReferenceError("module 23 window: no player record");
            // The record is changed first, because the framed name and the own name below are read
            // back from it.
            session->SetName(pendingName_);
            if (UILabel* label = nameLabel_.get()) label->set_text(pendingName_);
            if (UILabel* label = framedNameLabel_.get()) label->set_text(session->GetDecoratedName());
            if (UILabel* label = renameOwnNameLabel_.get()) label->set_text(session->GetName());
            OnBackButton();
            ShowTip(FillPlaceholders(CTextManager::GetText(kRenamedTip), {pendingName_}));
            return;
        }
        std::int32_t tip = 0;
        switch (result) {
            case 0: tip = kRefusedNameTip; break;
            case 2: tip = kTakenNameTip; break;
            case 3: tip = kLongNameTip; break;
            case 4: tip = kRefusedNameTipB; break;
            // An unknown result changes nothing: no tip appears, and the field and the pending
            // name stay.
            default: return;
        }
        ShowTip(CTextManager::GetText(tip));
        if (UIInput* input = renameInput_.get()) input->set_text({});
        pendingName_.clear();
    });
}
