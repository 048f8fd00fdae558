/*
 * Binds one stored entry to a row object and turns its buttons into server requests. Init keeps
 * the row object and a pointer to the store's record; Build then wires the buttons, finds the
 * labels and makes the icon, and Fill writes the table data into them, so Build has to run first.
 * The record pointer doubles as the on switch: Release nulls it, after which Fill and Take return
 * at once. Click handlers reach the cell through a weak pointer and run inside Guarded, and a
 * request that passes its checks leaves through SendEntryRequest.
 */
#include "screens/module3/CModule3SubEntry.h"

#include <exception>
#include <string>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable35.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module3/CModule3EntryStore.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStateBadge.h"

namespace {

const std::string& EntryText(std::int32_t id) { return CTextManager::GetText(id); }

// An empty reference is skipped, so a row object that lacks one of the label children still gets
// the others filled.
void SetEntryLabel(const engine::Ref<UILabel>& label, std::string text) {
    if (UILabel* l = label.get()) l->set_text(std::move(text));
}

// A missing connection is thrown rather than returned, so a caller cannot mistake an unsent
// request for a sent one.
void SendEntryRequest(std::string_view payload) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3 entry: no connection to send on");
    connection->SendPacket(payload, true);
}

}  // namespace

// The cell must already be owned by a shared_ptr: Build takes weak_from_this, which is empty for
// an unowned object and would leave the buttons without effect. The record is not copied, so it
// has to stay in place in the store until Release. SetKey comes before Build because Build copies
// the key into the button ids.
void CModule3SubEntry::Init(engine::GameObject* object, TModule3Entry* record, std::int32_t key) {
    object_ = object;
    record_ = record;
    SetKey(key);
    Build();
    Fill();
}

// Exceptions derived from std::exception stop here and are logged against the row object. Init
// does not pass through here, so a failure while building or filling reaches its caller.
void CModule3SubEntry::Guarded(void (CModule3SubEntry::*body)()) {
    try {
        (this->*body)();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(object_.get(), e);
    }
}

void CModule3SubEntry::Build() {
    engine::GameObject* object = object_.get();
    if (!object || !record_) return;
    // The handlers hold the cell weakly: the row object (the window's row
    // template among them) outlives the cell.
    const std::weak_ptr<CModule3SubEntry> self = weak_from_this();
    // Returns the button, or null when the row has no such child, so that the caller can adjust it
    // further. Locking the weak pointer keeps the cell alive for the whole call, even if the body
    // makes the window drop its rows.
    const auto bind = [&](std::string_view name, void (CModule3SubEntry::*body)()) {
        CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(object, name);
        if (!button) return button;
        button->id = key_;
        button->SetClickAction([self, body] {
            if (const std::shared_ptr<CModule3SubEntry> cell = self.lock()) cell->Guarded(body);
        });
        return button;
    };
    bind(kTakeButtonName, &CModule3SubEntry::Take);
    // The active state is set both ways, not just switched off, because the window reuses its
    // template object: a row that last showed a table entry may show an item next.
    if (CImageButton* action = bind(kActionButtonName, &CModule3SubEntry::ConfirmItemAction))
        action->gameObject()->SetActive(record_->Kind == TModule3Entry::kKindItem);

    const auto label = [object](std::string_view name) {
        UILabel* found = CCommonUtil::FindChildComponent<UILabel>(object, name);
        // The depth is a fixed value, not an offset, so doing this again on the reused template
        // does not move the label further.
        if (found) CCommonUtil::SetLocalZ(found->transform(), kLabelZ);
        return engine::Ref<UILabel>(found);
    };
    nameLabel_ = label(kNameLabelName);
    countLabel_ = label(kCountLabelName);
    gradeLabel_ = label(kGradeLabelName);

    if (record_->Kind == TModule3Entry::kKindItem) {
        CManagerHub* hub = AppGlobals::GetHub();
        CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
        // The widget is fetched under kIconRequester, and Release has to remove it under the same
        // key. If a link of this chain is missing the row just stays without an icon; its labels
        // and buttons are already set up by now.
        engine::GameObject* widget = requests ? requests->Fetch(kIconRequester) : nullptr;
        if (!widget) return;
        widget->transform()->SetParent(object->transform(), false);
        // Only the panel component is destroyed; the widget object stays and carries the icon.
        if (UIPanel* panel = widget->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
        widget->transform()->set_localPosition({kIconX, kIconY, 0.0f});
        widget->transform()->set_localScale({kItemIconScale, kItemIconScale, kItemIconScale});
        itemIcon_ = widget->GetComponent<CItemIcon>();
    } else if (record_->Kind == TModule3Entry::kKindTableRow) {
        CMainController* mc = AppGlobals::GetMainController();
        CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
        CStateBadge* badge = cache ? cache->CloneObject<CStateBadge>(kBadgeObjectName, object) : nullptr;
        if (!badge) return;
        badge->transform()->set_localPosition({kIconX, kIconY, 0.0f});
        badge->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        icon_ = badge;
    }
}

// A table row that cannot be found ends in Release, which removes the icon and drops the record,
// so Take does nothing for this cell afterwards. A kind other than the two handled here leaves the
// labels as they are.
void CModule3SubEntry::Fill() {
    if (!record_) return;
    if (record_->Kind == TModule3Entry::kKindItem) {
        CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = items ? items->GetRow(record_->Id) : nullptr;
        if (!row) {
            Release();
            return;
        }
        SetEntryLabel(nameLabel_, row->Data().name);
        SetEntryLabel(countLabel_, std::to_string(record_->Count));
        FillGrade();
        if (CItemIcon* icon = itemIcon_.get()) icon->ShowItemRow(row);
    } else if (record_->Kind == TModule3Entry::kKindTableRow) {
        CDataTable01* table = CTableRegistry::GetTable01();
        const CDataTable01Row* row = table ? table->GetRow(record_->Id) : nullptr;
        if (!row) {
            Release();
            return;
        }
        const TDataTable01Row& data = row->Data();
        if (data.byte3 == kMultipleRowKind) {
            // A row for a multiple of another: that row's name, the amount times the count.
            // A reference to no row leaves both labels empty.
            const CDataTable01Row* base = table->GetRow(data.word4);
            SetEntryLabel(nameLabel_, base ? base->Data().name : std::string());
            // Widened before the multiplication, so the product is formed in 64 bits: a unitValue
            // of 500 with a Count of 3 shows 1500.
            SetEntryLabel(countLabel_, base ? std::to_string(static_cast<std::int64_t>(data.unitValue) * record_->Count)
                                       : std::string());
        } else {
            SetEntryLabel(nameLabel_, data.name);
            SetEntryLabel(countLabel_, std::to_string(record_->Count));
        }
        FillGrade();
        // The badge is given the entry's own row id, also for a multiple, whose name comes from
        // the base row.
        if (CStateBadge* badge = icon_.get()) badge->SetCount(record_->Id);
    }
}

// Corrects the grade in the store's own record, so later readers see the corrected value. With a
// row array length of 6, grades 1 to 5 stay, while 0 and 6 become 1. A grade in range but without
// a row borrows the text of row 1 and keeps its number.
void CModule3SubEntry::FillGrade() {
    const CDataTable35* grades = CTableRegistry::GetTable35();
    if (!grades) return;
    if (record_->Grade == 0 || record_->Grade >= grades->GetRowArrayLength()) record_->Grade = 1;
    const CDataTable35Row* row = grades->GetRowByKey(record_->Grade);
    if (!row) row = grades->GetRowByKey(1);
    if (row) SetEntryLabel(gradeLabel_, row->Data().text);
}

// A second call finds the references empty and changes nothing more. object_ stays set, since
// destroying or reusing the row object is left to the window.
void CModule3SubEntry::Release() {
    if (CStateBadge* badge = icon_.get()) AppGlobals::DestroyUIObject(badge->gameObject(), false);
    if (CItemIcon* icon = itemIcon_.get()) {
        // The widget's record goes with it, so rebuilt rows leave none behind.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CAssetRequestList* requests = hub->GetAssetRequestList()) requests->RemovePair(kIconRequester, icon);
        AppGlobals::DestroyUIObject(icon->gameObject(), false);
    }
    icon_.reset();
    itemIcon_.reset();
    key_ = 0;
    gradeLabel_.reset();
    // The record belongs to the store, so it is forgotten here and not deleted.
    record_ = nullptr;
    nameLabel_.reset();
    countLabel_.reset();
}

// A missing record counts as kind 0. The bounds check covers kinds past the array: 2 reads text
// 1800001, 3 gives an empty string.
std::string CModule3SubEntry::KindText() const {
    const std::uint8_t kind = record_ ? record_->Kind : 0;
    return kind < kKindTextIds.size() ? EntryText(kKindTextIds[kind]) : std::string();
}

// The kind's word appears twice, at the start and before the tail. For kind 1 the ids run 1800002,
// 1800003, 1600012, 1800004, 1800002, 1800005.
void CModule3SubEntry::ShowNoRoom() const {
    const std::string kind = KindText();
    std::string text = kind + EntryText(kNoRoomJoin) + EntryText(kNoRoomMiddle) + EntryText(kNoRoomAfterKind) + kind +
                       EntryText(kNoRoomTail);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CTextPopup* popup = hub ? hub->GetTextPopup() : nullptr) popup->ShowText(std::move(text), nullptr);
}

// Checks for room before asking the server. A table row needs one free place in the 3/69 list; an
// item needs one inventory slot per unit of Count, so 5 units with 4 free slots are refused. The
// row itself is not removed here and stays until the window rebuilds its list.
void CModule3SubEntry::Take() {
    if (!record_) return;
    CMainController* mc = AppGlobals::GetMainController();
    if (record_->Kind == TModule3Entry::kKindTableRow) {
        const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
        if (list && list->FreeSlots() == 0) {
            ShowNoRoom();
            return;
        }
    } else if (record_->Kind == TModule3Entry::kKindItem) {
        if (CInventory* inventory = AppGlobals::GetInventory()) {
            // A nonzero result ends the take without the no-room text. The slots are counted
            // afterwards, so the count reflects whatever this call left.
            if (inventory->EnsureFreeSlots(1) != 0) return;
            if (inventory->CountFreeSlots() < record_->Count) {
                ShowNoRoom();
                return;
            }
        }
    }
    // Marked before the packet goes out, so the receiver is already pending when an answer
    // arrives.
    if (CModule17Receiver* receiver = mc ? mc->GetModule17Receiver() : nullptr) receiver->MarkPending();
    std::string payload = CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kTakeCommand) +
                          CPacketCodec::EncodeByte(kTakeSub) +
                          CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(key_)) +
                          CPacketCodec::EncodeByte(record_->Kind) + CPacketCodec::EncodeUInt16(record_->Id);
    SendEntryRequest(payload);
}

// The name and count are read back from the labels, so the question matches what the row shows.
// With the name Ring and a count of 3 it reads: head text, " Ring? ", count text, ": 3".
void CModule3SubEntry::ConfirmItemAction() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) return;
    const UILabel* name = nameLabel_.get();
    const UILabel* count = countLabel_.get();
    const std::string question = EntryText(kActionQuestionHead) + std::string(kQuestionBeforeName) +
                                 (name ? name->text() : std::string()) + std::string(kQuestionAfterName) +
                                 EntryText(kActionQuestionCount) + std::string(kQuestionBeforeCount) +
                                 (count ? count->text() : std::string());
    // The dialog can outlast the row: a refresh of the window drops its cells, after which the
    // pointer no longer locks and confirming sends nothing.
    const std::weak_ptr<CModule3SubEntry> self = weak_from_this();
    dialog->Show(
        object_.get(), question,
        [self] {
            if (const std::shared_ptr<CModule3SubEntry> cell = self.lock()) cell->Guarded(&CModule3SubEntry::SendItemAction);
        },
        nullptr, 0);
}

// The key alone identifies the entry here; unlike Take, no kind or id follows it.
void CModule3SubEntry::SendItemAction() {
    std::string payload = CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kActionCommand) +
                          CPacketCodec::EncodeByte(kActionSub) +
                          CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(key_));
    SendEntryRequest(payload);
}
