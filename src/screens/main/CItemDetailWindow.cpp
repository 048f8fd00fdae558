/*
 * Shows one item in detail, with a base tab and a level tab that display the same item at
 * different levels. ShowSlot and ShowItem load the item into shown_ and ask for the window to
 * open; Init then binds the new root and picks the first tab. Each tab change sets the level in
 * shown_ and passes through ShowShownSlot, which refreshes the slot widget, swaps the picture and
 * fills the texts. While a picture exists, Update keeps a pointer sprite under the mouse. The
 * picture stands outside the root, so the closing paths have to release it themselves.
 */
#include "screens/main/CItemDetailWindow.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "player/CItemIconList.h"
#include "player/CModule28Data.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemPicture.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemDetailWindow, ENGINE_METHOD(OnCloseClick), ENGINE_METHOD(ShowBaseTab),
                ENGINE_METHOD(ShowLevelTab));

namespace {

// Item id 0 stands for no item and gives null, as does a table that is not loaded.
const CItemRow* DetailItemRow(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items && itemId != 0 ? items->GetRow(itemId) : nullptr;
}

void SetDetailText(UILabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

// Moves a sprite between its visible and its parked height. Only x and y are set; z is kept so
// that the drawing depth does not change.
void ParkDetailSprite(UISprite* sprite, float y) {
    if (!sprite) return;
    const float z = sprite->transform()->localPosition().z;
    sprite->transform()->set_localPosition(engine::Vector3(CItemDetailWindow::kPartX, y, z));
}

}  // namespace

void CItemDetailWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemDetailWindow, this);
}

void CItemDetailWindow::ShowSlot(const TItemSlot& slot, VoidCallback onClose) {
    Guard([&] {
        // Set before ShowItem, because Init reads it when it chooses the first tab. The threshold
        // is the same number FillTexts prints as the class level: with a threshold of 40, a slot
        // at level 40 prefers the level tab and one at 39 the base tab.
        preferLevelTab_ = slot.Level >= CGameFormula::ClassLevelCode(slot.GetItemClass(), 0);
        ShowItem(slot.ItemId, std::move(onClose));
    });
}

void CItemDetailWindow::ShowItem(std::uint16_t itemId, VoidCallback onClose) {
    Guard([&] {
        // An unknown item leaves everything as it was, including the close callback of the item
        // shown before.
        if (!LoadItem(itemId)) return;
        onClose_ = std::move(onClose);
        RequestOpen();
    });
}

bool CItemDetailWindow::LoadItem(std::uint16_t itemId) {
    const CItemRow* row = DetailItemRow(itemId);
    // Tested before shown_ is cleared, so a failed lookup keeps the previous item.
    if (!row) return false;
    shown_.Clear();
    shown_.InitFromItem(row);
    shown_.Level = 1;
    return true;
}

void CItemDetailWindow::RequestOpen() {
    Guard([this] {
        // The other windows are closed before this one opens; in the reverse order this window
        // could be among those closed.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShown();
        CWindowBase::RequestOpen();
    });
}

void CItemDetailWindow::RequestClose() {
    Guard([this] {
        // Back to 0, which Init takes as no depth set, so a depth meant for this opening does not
        // carry over to the next.
        rootZ_ = 0.0f;
        // Runs before the window itself closes. The callback stays stored until the next ShowItem
        // replaces it.
        if (onClose_) onClose_();
        CWindowBase::RequestClose();
    });
}

void CItemDetailWindow::Close() {
    // Closed by another window as well: the picture stands outside the root.
    ReleasePicture();
    CWindowBase::Close();
}

void CItemDetailWindow::OnCloseClick() {
    // ReleasePicture does nothing when there is no picture, so it does not matter if Close calls
    // it again afterwards.
    ReleasePicture();
    RequestClose();
}

void CItemDetailWindow::RefreshItem(std::int32_t itemId) {
    Guard([&] {
        // Ignores a change to an item other than the one on show. For the right one, running the
        // current tab's method again is enough, as it reloads the slot, the picture and the texts.
        if (!GetRoot() || itemId != shown_.ItemId) return;
        const CImageButton* tab1 = tab1_.get();
        if (tab1 && tab1->IsSelected()) ShowBaseTab();
        else ShowLevelTab();
    });
}

// Binds a newly loaded root. The order matters: the slot widget must exist and the second tab must
// have its state before a tab is chosen, because the tab methods return early without them.
void CItemDetailWindow::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        engine::Ref<CItemDetailWindow> self(this);
        // Builds the click handlers around a checked Ref, so a click that arrives after the window
        // is gone does nothing.
        const auto act = [self](void (CItemDetailWindow::*method)()) {
            return [self, method] {
                if (CItemDetailWindow* window = self.get()) (window->*method)();
            };
        };
        for (std::string_view name : {kCloseButtonName, kCloseButton2Name})
            if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(root, name))
                button->SetClickAction(act(&CItemDetailWindow::OnCloseClick));

        if (engine::GameObject* texts = CCommonUtil::FindChild(root, kTextGroup)) {
            // Clears each label as it is found, so the prefab's own text does not show where
            // FillTexts has nothing to write.
            const auto emptied = [texts](std::string_view name) {
                UILabel* label = CCommonUtil::FindChildComponent<UILabel>(texts, name);
                if (label) label->set_text(std::string());
                return label;
            };
            classLabel_ = emptied(kClassLabel);
            classLevelLabel_ = emptied(kClassLevelLabel);
            nameLabel_ = emptied(kNameLabel);
            descriptionLabel_ = emptied(kDescriptionLabel);
            linkTextLabel_ = emptied(kLinkTextLabel);
            linkNameLabel_ = emptied(kLinkNameLabel);
            valueLabel_ = emptied(kValueLabel);
        }
        if (engine::GameObject* tabs = CCommonUtil::FindChild(root, kTabGroup)) {
            tab1_ = CCommonUtil::FindChildComponent<CImageButton>(tabs, kTab1);
            if (CImageButton* tab1 = tab1_.get()) {
                tab1->SetClickAction(act(&CItemDetailWindow::ShowBaseTab));
                tab1->SetSelected(true);
            }
            tab2_ = CCommonUtil::FindChildComponent<CImageButton>(tabs, kTab2);
            if (CImageButton* tab2 = tab2_.get()) tab2->SetClickAction(act(&CItemDetailWindow::ShowLevelTab));
        }

        CItemIconList* icons = CItemIconList::Find();
        if (engine::GameObject* slotTemplate = icons ? icons->GetSlotTemplate() : nullptr) {
            // The window works on its own child made from the template, so the position, scale and
            // name set below belong to this widget.
            engine::GameObject* widget = UITools::AddChild(root, slotTemplate);
            engine::Transform* t = widget->transform();
            t->set_localPosition(engine::Vector3(-135.0f, -18.5f, -1.0f));
            t->set_localScale(engine::Vector3(1.3f, 1.3f, 1.3f));
            widget->set_name(std::string(kSlotWidgetName));
            widget->SetActive(true);
            slotWidget_ = widget;
        }
        // Each opening loads a new root: its own sprites, the kept ones when it has none.
        if (UISprite* frame = CCommonUtil::FindChildComponent<UISprite>(root, kPictureFrame)) pictureFrame_ = frame;
        if (UISprite* pointer = CCommonUtil::FindChildComponent<UISprite>(root, kPointer)) pointer_ = pointer;
        // Must happen before a tab is shown. Loading the picture moves the frame to its visible
        // height, and parking it afterwards would hide it again.
        ParkDetailSprite(pictureFrame_.get(), kParkedY);
        ParkDetailSprite(pointer_.get(), kParkedY);

        const CItemRow* row = DetailItemRow(shown_.ItemId);
        if (!row) throw engine::NullReferenceError("item detail window: no item row for the shown slot");
        if (CImageButton* tab2 = tab2_.get()) {
            // Equal values mean there is no second level to show, so the tab is hidden. It is
            // disabled as well, because Tab2Enabled looks at that state and not at visibility.
            // Otherwise the tab is visible, but enabled only if the player's data has the second
            // flag set for this item.
            if (row->GetValueA() == row->GetValueB()) {
                tab2->gameObject()->SetActive(false);
                tab2->SetEnabled(false);
            } else {
                tab2->gameObject()->SetActive(true);
                const CPlayerInfo* self = AppGlobals::GetSession();
                tab2->SetEnabled(self && self->GetModule28Data().IsSetSecondForKey(shown_.ItemId));
            }
        }
        if (preferLevelTab_ && Tab2Enabled()) ShowLevelTab();
        else ShowBaseTab();
        // The tab methods fill the texts only when there is a slot widget, so this call covers a
        // root that got none.
        FillTexts(shown_.ItemId);
        if (rootZ_ != 0.0f) CCommonUtil::SetLocalZ(root->transform(), rootZ_);
        PlacePointerSprite();
    });
}

bool CItemDetailWindow::Tab2Enabled() const {
    const CImageButton* tab2 = tab2_.get();
    return tab2 && tab2->IsEnabled();
}

void CItemDetailWindow::SelectTab(std::int32_t n) {
    if (CImageButton* tab1 = tab1_.get()) tab1->SetSelected(n == 1);
    // A disabled second tab is left untouched, so its selected state changes only while it can be
    // used.
    if (Tab2Enabled()) tab2_->SetSelected(n == 2);
}

// The base tab shows the item at level 1. Setting the level again matters because the level tab
// leaves its own value in shown_.
void CItemDetailWindow::ShowBaseTab() {
    Guard([this] {
        if (!slotWidget_) return;
        SelectTab(1);
        shown_.Level = 1;
        ShowShownSlot();
    });
}

void CItemDetailWindow::ShowLevelTab() {
    Guard([this] {
        // Init, a click and RefreshItem can all lead here, so the method checks for itself that
        // the tab may be used.
        if (!Tab2Enabled() || !slotWidget_) return;
        SelectTab(2);
        shown_.Level = CGameFormula::SlotClassLevelCode(shown_);
        ShowShownSlot();
    });
}

void CItemDetailWindow::ShowShownSlot() {
    CItemSlot* slot = slotWidget_ ? slotWidget_->GetComponent<CItemSlot>() : nullptr;
    if (!slot) return;
    slot->SetItem(shown_);
    // A tab change loads the picture again: the one before goes.
    ReleasePicture();
    // May yield no picture. AttachPicture then returns at once and the frame stays parked where
    // ReleasePicture or Init put it.
    picture_ = slot->LoadItemPicture(shown_.ItemId);
    AttachPicture();
    // Update puts itself to sleep while there is no picture, so it has to be woken for the pointer
    // to follow the mouse again.
    WakeUpdate();
    slot->RaiseIcon();
    FillTexts(shown_.ItemId);
}

void CItemDetailWindow::AttachPicture() {
    CItemPicture* picture = picture_.get();
    if (!picture) return;
    picture->Attach();
    ParkDetailSprite(pictureFrame_.get(), kFrameY);
    // Looked up again under the current root; if it is not found there, the pointer already held
    // stays in use.
    if (UISprite* pointer = CCommonUtil::FindChildComponent<UISprite>(GetRoot(), kPointer)) pointer_ = pointer;
}

// Detaches the picture, destroys its object and parks the frame and pointer. The reference is
// dropped as well, which is what sends Update to sleep on its next run.
void CItemDetailWindow::ReleasePicture() {
    CItemPicture* picture = picture_.get();
    if (!picture) return;
    picture->Detach();
    engine::Object::Destroy(picture->gameObject());
    picture_.reset();
    ParkDetailSprite(pictureFrame_.get(), kParkedY);
    ParkDetailSprite(pointer_.get(), kParkedY);
}

void CItemDetailWindow::FillTexts(std::uint16_t itemId) {
    const CItemRow* row = DetailItemRow(itemId);
    if (!row) return;
    const TItemRow& d = row->Data();
    SetDetailText(nameLabel_.get(), d.name);
    SetDetailText(classLevelLabel_.get(), std::to_string(CGameFormula::ClassLevelCode(d.itemClass, 0)));
    SetDetailText(classLabel_.get(), std::to_string(d.itemClass));
    SetDetailText(descriptionLabel_.get(), d.listText);
    // The first id wins and the fallback counts only when it is 0: ids 0 and 12 give 12, ids 5 and
    // 12 give 5. With both at 0 the two link labels are emptied, and with an id but no table they
    // keep their text.
    const std::uint16_t link = d.linkedId != 0 ? d.linkedId : d.linkedIdFallback;
    const CDataTable12* table12 = CTableRegistry::GetTable12();
    if (link != 0 && table12) {
        SetDetailText(linkNameLabel_.get(), table12->GetName(link));
        SetDetailText(linkTextLabel_.get(), table12->GetCaption(link));
    } else if (link == 0) {
        SetDetailText(linkNameLabel_.get(), std::string());
        SetDetailText(linkTextLabel_.get(), std::string());
    }
    SetDetailText(valueLabel_.get(), std::to_string(d.windowValueC));
}

// The pointer follows the mouse every frame while a picture is shown; without
// one (or closed) the window sleeps until it loads one or a root comes.
void CItemDetailWindow::Update() {
    // The root is checked too, because pointer_ and the picture can outlive it.
    if (!GetRoot() || !picture_ || !pointer_) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    PlacePointerSprite();
}

void CItemDetailWindow::PlacePointerSprite() {
    const CItemPicture* picture = picture_.get();
    UISprite* pointer = pointer_.get();
    if (!picture || !pointer) return;
    // Without the anchor, one screen pixel is one unit.
    const engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    const engine::Vector3 scale = anchor ? anchor->localScale() : engine::Vector3(1.0f, 1.0f, 1.0f);
    // The scale is a divisor below, so a zero in x or y leaves the pointer where it is.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Turns pixels counted from the screen's corner into UI units counted from its centre. On a
    // 960 by 640 screen with a scale of 0.5, the mouse at (720, 160) gives x = 1440 - 960 = 480
    // and y = 320 - 640 = -320.
    pointer->transform()->set_localPosition(engine::Vector3(mouse.x / scale.x - w / scale.x * 0.5f,
                                                            mouse.y / scale.y - h / scale.y * 0.5f, kPointerZ));
    const std::string_view wanted = picture->dragValue != 0.0f ? kPointerDragSprite : kPointerSprite;
    // The sprite is changed and resized only when the wanted name differs, so this work is not
    // repeated every frame.
    if (pointer->spriteName() != wanted) {
        pointer->set_spriteName(std::string(wanted));
        pointer->MakePixelPerfect();
    }
}
