// The module 14 window's detail panels, the buy confirmation and the gain
// animation.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "features/module19/CModule19Controller.h"
#include "screens/module14/CModule14Window.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// Accepts a null button, so callers can pass a Ref's get() directly.
void M14ShowButton(CImageButton* button, bool shown) {
    if (button) CCommonUtil::SetObjectActive(button->gameObject(), shown);
}

using TM14Handler = void (CModule14Window::*)(std::int32_t);

// Gives a button its number and its click handler in one step. What the number means depends on
// the handler: a slot for SendAcquire, OnUseClick or OnBuyClick, a row key for GoToModule19.
// Change id and handler together, or a key will be read as a slot.
void M14Bind(CImageButton* button, CModule14Window* window, std::int32_t id, TM14Handler handler) {
    if (!button) return;
    button->id = id;
    // The callback can outlive the window, so it holds a Ref and tests it at click time instead of
    // capturing the raw pointer.
    engine::Ref<CModule14Window> self(window);
    button->SetOnClick([self, handler](std::int32_t value) {
        if (CModule14Window* w = self.get()) (w->*handler)(value);
    });
}

}  // namespace

// The tap sound comes last, so a blocked tap, a hidden cell or a slot without a row stays silent.
void CModule14Window::OnCellClick(std::int32_t slot) {
    Guard([this, slot] {
        if (InputBlocked()) return;
        if (!IsRevealed(currentPage_, slot)) return;
        // By slot: the row of the tapped cell, whatever gap its page has.
        const CDataTable14Row* row = FindRow(currentPage_, slot);
        if (!row) return;
        ShowDetail(*row, slot);
        AppGlobals::PlaySound(kTapSound, false);
    });
}

// Fills and opens one of the two detail panels. The buttons are shared by all entries, so those
// the entry needs are bound again at each opening; otherwise a click would act on the entry shown
// before.
void CModule14Window::ShowDetail(const CDataTable14Row& row, std::int32_t slot) {
    Guard([this, &row, slot] {
        std::shared_ptr<UIAtlas> atlas;
        std::string spriteName;
        // The icon is taken from the cell already on screen, not loaded again. With no cells
        // built, atlas and name stay empty and the panel opens without a picture.
        if (!cells_.empty()) {
            const auto it = cells_.find(CellKey(row));
            // Cells exist but not for this row: the key and the built page disagree. The throw
            // comes before either panel has been touched.
            if (it == cells_.end())
                throw engine::IndexOutOfRangeError("module 14 window: no cell for " + CellKey(row));
            engine::GameObject* cell = it->second.get();
            engine::Transform* iconAt = cell ? cell->transform()->Find(kIconName) : nullptr;
            if (const UISprite* icon = iconAt ? iconAt->gameObject()->GetComponent<UISprite>() : nullptr) {
                atlas = icon->atlasAsset();
                spriteName = icon->spriteName();
            }
        }
        engine::GameObject* a = detailA_.get();
        engine::GameObject* b = detailB_.get();
        if (!a || !b) return;
        const TDataTable14Row& d = row.Data();
        // A nonzero enabled value selects panel A with its full set of buttons; zero falls through
        // to panel B, which can only acquire.
        if (d.enabled != 0) {
            HideDetailB();
            if (UISprite* icon = detailAIcon_.get()) {
                icon->set_atlas(atlas);
                icon->set_spriteName(spriteName);
            }
            // Bound ahead of the ownership test because the acquire button works the same way for
            // owned and not owned entries.
            M14Bind(acquireA_.get(), this, slot, &CModule14Window::SendAcquire);
            if (CImageButton* link = linkA_.get()) link->id = d.key;
            // Only a zero featureByte allows a purchase; OnBuyClick tests the same field again.
            const bool mayBuy = d.featureByte == 0;
            if (IsOwned(d.level, d.subValue)) {
                M14Bind(linkA_.get(), this, d.key, &CModule14Window::GoToModule19);
                M14ShowButton(useA_.get(), true);
                M14Bind(useA_.get(), this, slot, &CModule14Window::OnUseClick);
                // An owned entry has no use for the level button, and passing false as showBuy
                // below hides the buy button too.
                M14ShowButton(levelA_.get(), false);
                LayoutDetailPanel(false, mayBuy);
            } else {
                M14ShowButton(linkA_.get(), false);
                M14ShowButton(useA_.get(), false);
                M14ShowButton(levelA_.get(), true);
                if (buyA_.get()) {
                    M14Bind(buyA_.get(), this, slot, &CModule14Window::OnBuyClick);
                    LayoutDetailPanel(true, mayBuy);
                }
                // The level button leads to module 19 until the shown level matches the row's
                // enabled value. With enabled 3, a shown level of 3 makes the button inert, while
                // a level of 2 or no record at all opens module 19 with the row's key.
                const auto level = shownLevels_.find(d.id);
                if (level != shownLevels_.end() && level->second == d.enabled)
                    M14Bind(levelA_.get(), this, slot, &CModule14Window::OnInertClick);
                else
                    M14Bind(levelA_.get(), this, d.key, &CModule14Window::GoToModule19);
            }
            a->SetActive(true);
            return;
        }
        HideDetailA();
        if (UISprite* icon = detailBIcon_.get()) {
            icon->set_atlas(atlas);
            icon->set_spriteName(spriteName);
        }
        M14Bind(acquireB_.get(), this, slot, &CModule14Window::SendAcquire);
        b->SetActive(true);
    });
}

// Chooses between two layouts, a taller one with the buy button and a shorter one without. Without
// a buy button or panel A nothing is moved.
void CModule14Window::LayoutDetailPanel(bool showBuy, bool mayBuy) {
    CImageButton* buy = buyA_.get();
    engine::GameObject* a = detailA_.get();
    if (!buy || !a) return;
    const bool both = showBuy && mayBuy;
    CCommonUtil::SetObjectActive(buy->gameObject(), both);
    engine::Transform* backdrop = a->transform()->Find(kBackdropName);
    // The panel moves up by 30 when the buy button shows, from -12.5 to 17.5, to make room for the
    // extra row.
    a->transform()->set_localPosition(engine::Vector3(0.0f, both ? 17.5f : -12.5f, -10.0f));
    if (backdrop) {
        // The backdrop is a child of the panel, so its offset adds to the panel's: 17.5 - 35 =
        // -17.5 with the buy button, -12.5 + 5 = -7.5 without, at a panel scale of 1. Its height
        // scale grows from 250 to 300.
        backdrop->set_localPosition(engine::Vector3(0.0f, both ? -35.0f : 5.0f, 0.0f));
        backdrop->set_localScale(engine::Vector3(300.0f, both ? 300.0f : 250.0f, 0.0f));
    }
}

void CModule14Window::OnUseClick(std::int32_t slot) {
    if (waiting_ || openDelay_) return;
    // Ownership is tested again at the click, against the page current now rather than the one the
    // panel was opened on.
    if (IsOwned(currentPage_, slot))
        SendUse(static_cast<std::uint8_t>(currentPage_), static_cast<std::uint8_t>(slot));
}

void CModule14Window::OnLockedClick(std::int32_t slot) {
    if (waiting_) return;
    if (const CDataTable14Row* row = FindRow(currentPage_, slot)) GoToModule19(row->Data().key);
}

// Takes a row key, not a slot. If module 19 is absent or inactive, this window stays open and a
// tip explains why.
void CModule14Window::GoToModule19(std::int32_t linkKey) {
    Guard([this, linkKey] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr;
        if (module19 && module19->IsActive()) {
            // The close is requested before the command is sent, so this window is already on its
            // way out when module 19 acts on the key.
            RequestClose();
            module19->SendCmd25(linkKey);
            return;
        }
        if (CTipManager* tips = AppGlobals::GetMessageUI())
            tips->ShowTip(CTextManager::GetText(kTextModule19Closed), false);
    });
}

// Opens the confirmation only; the purchase waits for ConfirmBuy on the OK button.
void CModule14Window::OnBuyClick(std::int32_t slot) {
    Guard([this, slot] {
        if (openDelay_) return;
        const CDataTable14Row* row = FindRowOnPage(slot);
        if (!row) return;
        // ShowDetail hides the buy button for such rows, so this is a second check for calls that
        // arrive another way. It answers with a message instead of a price.
        if (row->Data().featureByte != 0) {
            if (CMainController* mc = AppGlobals::GetMainController())
                mc->ShowMessage(FillPlaceholders(CTextManager::GetText(kTextNoPurchase), {}));
            return;
        }
        // A cost below 1 covers the -1 of an entry that cannot be priced. The click then ends here
        // without a message.
        const std::int32_t cost = GetCost(slot);
        engine::GameObject* confirm = confirmPanel_.get();
        if (cost < 1 || !confirm) return;
        if (UILabel* label = confirmLabel_.get())
            label->set_text(FillPlaceholders(CTextManager::GetText(kTextConfirmBuy), {std::to_string(cost)}));
        engine::Ref<CModule14Window> self(this);
        if (CImageButton* cancel = confirmCancel_.get())
            cancel->SetClickAction([self] {
                if (CModule14Window* w = self.get()) w->HideConfirm();
            });
        // Bound anew for each confirmation, so OK always carries the slot whose cost the label
        // shows.
        M14Bind(confirmOk_.get(), this, slot, &CModule14Window::ConfirmBuy);
        confirm->SetActive(true);
    });
}

// Closes the info panel along with the confirmation. PlayGainAnimation relies on this to clear
// both before it shows the gain panel.
void CModule14Window::HideConfirm() {
    CCommonUtil::SetObjectActive(infoPanel_.get(), false);
    CCommonUtil::SetObjectActive(confirmPanel_.get(), false);
}

void CModule14Window::PlayGainAnimation() {
    engine::GameObject* root = GetRoot();
    // With the window hidden the animation is skipped altogether, and the open panels are left as
    // they are.
    if (!root || !root->activeInHierarchy()) return;
    HideConfirm();
    if (CSpriteFrameAnim* anim = gainAnim_.get()) {
        // Play state and finish callback are set before the panel is activated below, so the
        // animation starts from a reset state with its callback in place.
        anim->ResetPlayState();
        engine::Ref<CModule14Window> self(this);
        anim->SetOnFinished([self] {
            if (CModule14Window* w = self.get()) w->HideGainAnimation();
        });
    }
    CCommonUtil::SetObjectActive(gainPanel_.get(), true);
}

void CModule14Window::HideGainAnimation() { CCommonUtil::SetObjectActive(gainPanel_.get(), false); }

// Also drops the icon's atlas, so a hidden panel does not keep hold of it; ShowDetail sets atlas
// and sprite name again at the next opening.
void CModule14Window::HideDetailA() {
    CCommonUtil::SetObjectActive(detailA_.get(), false);
    if (UISprite* icon = detailAIcon_.get()) icon->set_atlas(nullptr);
}

// The counterpart for panel B. ShowDetail calls it before filling panel A, which clears only B's
// icon and leaves A's alone.
void CModule14Window::HideDetailB() {
    CCommonUtil::SetObjectActive(detailB_.get(), false);
    if (UISprite* icon = detailBIcon_.get()) icon->set_atlas(nullptr);
}
