/*
 * Draws one item cell and acts on the press of its button. Init drops the old state, binds the
 * children of the given root, then loads the held count and draws it. Reload copies the count from
 * the module 3/69 list into heldCount_; Refresh and OnClick work from that stored number, so a
 * change in the list shows only after another Reload. The table row, the list and the guide are
 * looked up again at each use, and each may be absent.
 */
#include "screens/module3/CModule3Cmd103Cell.h"

#include <fmt/format.h>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "guide/CGuideController.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "screens/main/CGuideOverlay.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "widgets/CStateBadge.h"

namespace {

CGuideController* CellGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

// The guide's item lesson stands at the step that points at this cell.
bool IsCellGuideStep(std::int32_t itemId) {
    const CGuideController* guide = CellGuide();
    return guide && guide->GetMode() == CModule3Cmd103Cell::kGuideMode &&
           guide->GetStep() == CModule3Cmd103Cell::kGuideStep && itemId == CModule3Cmd103Cell::kGuideItem;
}

// The guide's pointer on the cell's button; an overlay without its pointer
// is logged and the cell refreshes on.
void PointGuideAt(engine::GameObject* button) {
    CGuideController* guide = CellGuide();
    CGuideOverlay* overlay = guide ? guide->GetOverlay() : nullptr;
    if (!overlay) return;
    try {
        // Refresh calls this each time it runs while the lesson stands at this cell, so the
        // pointer is set again on every redraw.
        overlay->ShowPointerOn(button);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CModule3Cmd103Cell", e);
    }
}

// A row of table 29 for the id: the item can be obtained.
bool IsCellItemOffered(std::int32_t itemId) {
    CDataTable29* table29 = CTableRegistry::GetTable29();
    // The id comparison tells a real row from the default one handed back for an unknown id. Id 0
    // is ruled out beforehand, so a default row whose id is 0 cannot pass as an offer.
    return table29 && itemId != 0 && table29->GetRowOrDefault(itemId).Data().id == itemId;
}

}  // namespace

const CDataTable01Row* CModule3Cmd103Cell::Row() const {
    const CDataTable01* table = CTableRegistry::GetTable01();
    return table && itemId_ != 0 ? table->GetRow(static_cast<std::uint16_t>(itemId_)) : nullptr;
}

void CModule3Cmd103Cell::Init(engine::GameObject* root, std::int32_t itemId, std::function<void()> onClick) {
    // Clear comes first because it empties the references and the item id that the following lines
    // fill. It leaves onClick_ alone, which is why the callback is replaced here even when the new
    // one is empty.
    Clear();
    onClick_ = std::move(onClick);
    root_ = engine::Ref<engine::GameObject>(root);
    Bind();
    itemId_ = itemId;
    Reload();
    Refresh();
}

void CModule3Cmd103Cell::Clear() {
    root_ = {};
    button_ = {};
    countLabel_ = {};
    secondLabel_ = {};
    nameLabel_ = {};
    icon_ = {};
    itemId_ = 0;
    // With the id at 0 and icon_ already emptied, this touches no badge. The count it stores is
    // overwritten at once by -1, which marks a cell not loaded yet, as opposed to 0 for none held.
    Reload();
    heldCount_ = -1;
}

void CModule3Cmd103Cell::SetItemId(std::int32_t id) {
    itemId_ = id;
    Reload();
}

void CModule3Cmd103Cell::Reload() {
    const CModule3Cmd69List* list = CModule3Cmd69List::Find();
    // Without a list the count is 0, so the cell behaves as if the player held none of the item.
    heldCount_ = list ? list->SumCount(itemId_) : 0;
    if (CStateBadge* icon = icon_.get()) icon->SetItem(itemId_);
}

void CModule3Cmd103Cell::Bind() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    button_ = engine::Ref<CImageButton>(CCommonUtil::FindChildComponent<CImageButton>(root, kButtonName));
    countLabel_ = engine::Ref<UILabel>(CCommonUtil::FindChildComponent<UILabel>(root, kCountName));
    secondLabel_ = engine::Ref<UILabel>(CCommonUtil::FindChildComponent<UILabel>(root, kSecondName));
    nameLabel_ = engine::Ref<UILabel>(CCommonUtil::FindChildComponent<UILabel>(root, kNameName));
    engine::GameObject* spot = CCommonUtil::FindChild(root, kIconSpotName);
    CMainController* mc = AppGlobals::GetMainController();
    CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
    // The labels and the button are bound by now, so a cell without a spot or a cache still works
    // and only lacks its icon.
    if (!spot || !cache) return;
    CStateBadge* icon = cache->CloneObject<CStateBadge>(kIconPrefabName, root);
    if (!icon) return;
    engine::Transform* t = icon->transform();
    // The clone takes the spot's place under the same root. Position and rotation must be copied
    // before the spot is destroyed; the scale is set to 1 and not taken from the spot.
    t->set_localPosition(spot->transform()->localPosition());
    t->set_localRotation(spot->transform()->localRotation());
    t->set_localScale({1.0f, 1.0f, 1.0f});
    engine::Object::Destroy(spot);
    icon_ = engine::Ref<CStateBadge>(icon);
    icon->SetItem(itemId_);
}

void CModule3Cmd103Cell::Refresh() {
    const CDataTable01Row* row = Row();
    // An item without a table row leaves the cell as it was drawn last: neither the button nor the
    // labels change.
    if (!row) return;
    SetButtonLook(heldCount_ >= 1 || IsCellItemOffered(itemId_));
    if (CImageButton* button = button_.get()) {
        // The handler holds its own copy of the callback and no pointer to the cell, since cells
        // are stored by value in the window's vector and may move.
        if (onClick_) CCommonUtil::BindImageButton(button->gameObject(), itemId_, [click = onClick_](int) { click(); });
        if (IsCellGuideStep(itemId_)) PointGuideAt(button->gameObject());
    }
    // The colour prefix depends on the count: 0 held gives "[ff4040]" before the texts and the
    // number, 3 held gives "[ffffff]".
    if (UILabel* label = countLabel_.get())
        label->set_text(fmt::format("{}{}{}{}", heldCount_ < 1 ? kNonePrefix : kHeldPrefix,
                                    CTextManager::GetText(kCountOpenText), heldCount_,
                                    CTextManager::GetText(kCountCloseText)));
    if (UILabel* label = secondLabel_.get()) label->set_text(row->Data().text2);
    if (UILabel* label = nameLabel_.get()) label->set_text(row->Data().name);
}

void CModule3Cmd103Cell::SetButtonLook(bool enabled) {
    CImageButton* button = button_.get();
    if (!button) return;
    // Only the sprites change, the same one for all three button states. The button still takes
    // presses, so OnClick tests the count and the offer itself.
    const std::string_view name = enabled ? kEnabledSprite : kDisabledSprite;
    button->normalSprite = std::string(name);
    button->hoverSprite = std::string(name);
    button->pressedSprite = std::string(name);
}

void CModule3Cmd103Cell::OnClick() {
    // A failure is kept until the guide has moved on, so that an exception from the dialog or the
    // list cannot leave the lesson stuck at this step. It is then rethrown to the caller.
    std::exception_ptr failure;
    try {
        // Held items win over the offer: the dialog comes up only at a count below 1. With none
        // held and no row in table 29 the press does nothing here.
        if (heldCount_ < 1 && IsCellItemOffered(itemId_)) {
            CManagerHub* hub = AppGlobals::GetHub();
            if (CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr)
                dialog->Show(root_.get(), CTextManager::GetText(kOfferText), {}, {}, 0);
        } else if (heldCount_ >= 1) {
            if (CModule3Cmd69List* list = CModule3Cmd69List::Find()) list->UseItemCount(itemId_, kUseCount);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (IsCellGuideStep(itemId_))
        if (CGuideController* guide = CellGuide()) guide->AdvanceStep();
    if (failure) std::rethrow_exception(failure);
}

void CModule3Cmd103Cell::ShowInfo() {
    const CDataTable01Row* row = Row();
    CModule27DetailWindow* detail = CModule27DetailWindow::Find();
    engine::GameObject* root = root_.get();
    // The detail window is shown on the parent of the cell's root, so a root at the top of the
    // hierarchy shows nothing.
    engine::Transform* parent = root ? root->transform()->parent() : nullptr;
    if (row && detail && parent) detail->Show(parent->gameObject(), *row);
}
