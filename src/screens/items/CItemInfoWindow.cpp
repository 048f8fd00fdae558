/*
 * Fills a window with one item's record and closes it again on a press. Setup places the root,
 * caches its widgets through FindWidgets, then lets Fill copy the record into them; the order
 * matters because Fill writes through the cached references. An exception from either step ends in
 * CloseAndForget, so the window closes instead of staying half filled. After that, Tick polls the
 * mouse button on each update and leaves by the same closing path.
 */
#include "screens/items/CItemInfoWindow.h"

#include <exception>
#include <string>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "player/CItemIconList.h"
#include "player/CSlotInfoView.h"
#include "data/TItemSlot.h"
#include "scenes/CScreenEffects.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemInfoWindow);

namespace {

// The lift is added to the label's current z, so a second call on the same label would move it
// again: 0 becomes -1, then -2. The root check in FindWidgets keeps this to one lift per root.
UILabel* FindLabel(engine::GameObject* root, std::string_view name) {
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(root, name);
    if (label) {
        engine::Transform* t = label->transform();
        t->set_localPosition(t->localPosition() + engine::Vector3(0.0f, 0.0f, CItemInfoWindow::kLabelLift));
    }
    return label;
}

void SetText(UILabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

}  // namespace

// Passes on the base part alone; the widget references start empty, so the copy looks up its own
// widgets instead of writing into those of the source.
CItemInfoWindow::CItemInfoWindow(const CItemInfoWindow& other) : CWindowBase(other) {}

void CItemInfoWindow::Init() {
    CWindowBase::Init();
    Setup();
}

void CItemInfoWindow::FindWidgets(engine::GameObject* root) {
    // The same root keeps its cached widgets. A different root replaces every reference, including
    // slotObject_, which is emptied because no slot has been added under the new root yet.
    if (widgetsRoot_.get() == root) return;
    widgetsRoot_ = root;
    textLabel_ = FindLabel(root, kTextLabelName);
    classLabel_ = FindLabel(root, kClassLabelName);
    levelLabel_ = FindLabel(root, kLevelLabelName);
    levelCapLabel_ = FindLabel(root, kLevelCapLabelName);
    linkedNameLabel_ = FindLabel(root, kLinkedNameLabelName);
    linkedTextLabel_ = FindLabel(root, kLinkedTextLabelName);
    progressSlider_ = CCommonUtil::FindChildComponent<UISlider>(root, kProgressSliderName);
    slotParent_ = CCommonUtil::FindChild(root, kSlotParentName);
    slotObject_ = nullptr;
    valueLabel_ = FindLabel(root, kValueLabelName);
    // Unlike the other labels, this one gets an absolute z after the relative lift: a label
    // authored at z 5 goes to 4 in FindLabel and ends at -1 here.
    if (UILabel* value = valueLabel_.get()) {
        engine::Transform* t = value->transform();
        const engine::Vector3 p = t->localPosition();
        t->set_localPosition({p.x, p.y, kLabelLift});
    }
}

void CItemInfoWindow::Setup() {
    engine::GameObject* root = GetRoot();
    // Without a root there is nothing to place or fill, so this returns without closing the
    // window.
    if (!root) return;
    root->transform()->set_localPosition(kRootPosition);
    try {
        FindWidgets(root);
        Fill();
    } catch (const std::exception&) {
        // A record without a row, or any other failure, only closes the window.
        CloseAndForget();
    }
}

// The view, table and row are checked before a widget is touched, and a missing one throws so that
// Setup closes the window. Missing labels are tolerated, since SetText skips null.
void CItemInfoWindow::Fill() {
    CSlotInfoView* view = CSlotInfoView::Find();
    if (!view) throw engine::NullReferenceError("item information: no item information view");
    const TItemSlot slot = view->GetSlot();
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("item information: no item table");
    const CItemRow* row = items->GetRow(slot.ItemId);
    if (!row) throw engine::NullReferenceError("item information: no item row");
    const TItemRow& data = row->Data();

    SetText(textLabel_.get(), data.listText);
    SetText(classLabel_.get(), std::string(kClassText));
    const std::int32_t itemClass = slot.GetItemClass();
    // The number shown is the class less the slot's grade: class 7 with Grade 2 shows 5. Items of
    // kind kNoClassKind keep the dash written just before.
    if (data.useType != kNoClassKind) SetText(classLabel_.get(), std::to_string(itemClass - slot.Grade));

    const std::int32_t cap = CGameFormula::SlotClassLevelCode(slot);
    SetText(levelLabel_.get(), std::to_string(slot.Level));
    SetText(levelCapLabel_.get(), std::to_string(cap));

    // Both strings stay empty when the table is absent; the linked name is then blank, while the
    // linked text falls back to kNoLinkedText.
    std::string linkedName, linkedText;
    if (const CDataTable12* linked = CTableRegistry::GetTableAt<CDataTable12>(kLinkedTable)) {
        linkedName = linked->GetName(data.linkedId);
        linkedText = linked->GetCaption(data.linkedId);
    }
    SetText(linkedNameLabel_.get(), linkedName);
    SetText(linkedTextLabel_.get(), linkedText.empty() ? std::string(kNoLinkedText) : linkedText);

    // The slider takes a fraction, so 45 percent becomes 0.45. At or above the cap, such as level
    // 10 of 10, it is set to 0 and the formula is not called.
    if (UISlider* slider = progressSlider_.get())
        slider->set_sliderValue(slot.Level < cap ? CGameFormula::LevelProgressPercent(slot.Experience, slot.Level,
                                                                                     itemClass) / 100.0f
                                                 : 0.0f);

    // The previous slot instance is destroyed before another is added, so a repeated fill of the
    // same root does not stack slots on top of each other.
    if (engine::GameObject* old = slotObject_.get()) AppGlobals::DestroyUIObject(old, true);
    slotObject_ = nullptr;
    CItemIconList* icons = CItemIconList::Find();
    if (engine::GameObject* parent = slotParent_.get())
        if (icons && icons->GetSlotTemplate()) {
            engine::GameObject* copy = icons->AddSlotInstance(parent);
            slotObject_ = copy;
            if (copy) {
                CItemSlot* itemSlot = copy->GetComponent<CItemSlot>();
                // The template may come without a CItemSlot, so one is added before the record is
                // handed over.
                if (!itemSlot) itemSlot = copy->AddComponent<CItemSlot>();
                itemSlot->SetItem(slot);
            }
        }

    SetText(valueLabel_.get(), std::to_string(slot.Stat4));
    if (CScreenEffects* effects = CScreenEffects::Find()) effects->ShowFadeDefault(true);
}

void CItemInfoWindow::CloseAndForget() {
    RequestClose();
    if (CSlotInfoView* view = CSlotInfoView::Find()) view->SetShown(false);
}

void CItemInfoWindow::Tick() {
    // Only while the window is on screen: the component stays on its host after a close.
    if (!IsShown() || !engine::Input::GetMouseButtonDown(0)) return;
    // Fill turns the fade on as its last step, so a fill that stopped at a missing record has none
    // to undo. That is why the fade is switched off here and not in CloseAndForget.
    if (CScreenEffects* effects = CScreenEffects::Find()) effects->ShowFadeDefault(false);
    CloseAndForget();
}
