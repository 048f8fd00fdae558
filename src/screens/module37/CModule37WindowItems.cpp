// The two item lists of the module 37 window and the placing of their items
// onto the selected entry's queue: a tap arms an item and a second tap
// places it, a press picks it up and a release inside the entry's drop zone
// places it, and the auto button places the item last chosen for the entry.
// A detail panel beside the held item shows what it needs.

#include <cmath>

#include "core/AppGlobals.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable10.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module37/CModule37Window.h"
#include "screens/module37/Module37WindowParts.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace m37 = module37_parts;

namespace {

// The decimal text of a duration in minutes, without a trailing ".0".
std::string MinutesText(double minutes) {
    // Whole values go through an integer, so 90.0 becomes "90". The size limit keeps the cast
    // within the range of long long.
    if (minutes == std::floor(minutes) && std::fabs(minutes) < 1e15)
        return std::to_string(static_cast<long long>(minutes));
    // std::to_string writes six decimals, so 7.5 starts as "7.500000" and is cut back to "7.5". A
    // value such as 2.0000001 is rounded to "2.000000", loses its zeros and then the bare point,
    // and ends as "2".
    std::string text = std::to_string(minutes);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Returns null both for a key that has no row and for a row whose object is gone, so callers check
// only once.
engine::GameObject* CModule37Window::GetItemRow(std::int32_t key) const {
    const auto found = itemRows_.find(key);
    return found == itemRows_.end() ? nullptr : found->second.get();
}

// Binds the rows of one list, type 1 to list1Rows_ and any other type to list2Rows_. Rows are
// found by their number in the name, which is also the position in the table. Both lists feed the
// one itemRows_ map, so the rest of the window can find a row by key without knowing its list.
void CModule37Window::BuildItemList(engine::GameObject* list, std::int32_t type) {
    std::vector<engine::Ref<engine::GameObject>>& rows = type == 1 ? list1Rows_ : list2Rows_;
    rows.clear();
    const CDataTable10* table = CTableRegistry::GetTable10();
    const std::int32_t count = table ? table->GetIdCount(type) : 0;
    // Positions count from 1, so slot 0 stays empty and the size is one more than the count. A row
    // missing from the scene leaves its slot null, and the later rows keep their numbers.
    rows.resize(static_cast<std::size_t>(count) + 1);
    if (!list) return;
    for (std::int32_t k = 1; k <= count; ++k) {
        engine::GameObject* row = CCommonUtil::FindChild(list, std::string(kRowPrefix) + std::to_string(k));
        if (!row) continue;
        const std::uint16_t key = table->GetIdAt(type, k);
        // Each row carries two messages with the same key, both aimed at the window's object: this
        // one for the tap, and a second one below whose trigger is switched to the press.
        UIButtonMessage* click = row->AddComponent<UIButtonMessage>();
        click->value = key;
        click->target = gameObject();
        click->functionName = std::string(kItemClickMethod);
        SetSprite(CCommonUtil::FindChildComponent<UISprite>(row, kIconName), kIconPrefix, key);
        UIButtonMessage* press = row->AddComponent<UIButtonMessage>();
        press->value = key;
        press->target = gameObject();
        press->functionName = std::string(kItemPressMethod);
        press->set_trigger(static_cast<int>(UIButtonMessage::Trigger::OnPress));
        if (engine::GameObject* marker = CCommonUtil::FindChild(row, kMarkerName)) marker->SetActive(false);
        rows[static_cast<std::size_t>(k)] = row;
        itemRows_[key] = row;
    }
}

void CModule37Window::HideMarkers() {
    for (const auto& [key, row] : itemRows_)
        if (engine::GameObject* marker = row ? CCommonUtil::FindChild(row.get(), kMarkerName) : nullptr)
            marker->SetActive(false);
}

void CModule37Window::ShowMarker(std::int32_t key) {
    if (engine::GameObject* row = GetItemRow(key))
        if (engine::GameObject* marker = CCommonUtil::FindChild(row, kMarkerName)) marker->SetActive(true);
}

// Disarms the item and hides its marker and the detail panel. The item remembered for the entry is
// kept, and so is a running hold.
void CModule37Window::ClearSelection() {
    HideMarkers();
    armedItemKey_ = 0;
    if (engine::GameObject* panel = detailPanel_.get()) panel->SetActive(false);
}

// The player's id is part of the key, so accounts on one device keep separate choices. Player 42
// and entry 3 give "42", the fixed text and "3"; without a session the id is 0.
std::string CModule37Window::RememberKey(std::int32_t entryIndex) const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::int32_t account = player ? player->playerId : 0;
    return std::to_string(account) + std::string(kPrefsKeyText) + std::to_string(entryIndex);
}

// The default 0 means that nothing is remembered for the entry.
std::int32_t CModule37Window::GetRememberedItem(std::int32_t entryIndex) const {
    return engine::PlayerPrefs::GetInt(RememberKey(entryIndex), 0);
}

void CModule37Window::SetRememberedItem(std::int32_t entryIndex, std::int32_t key) {
    engine::PlayerPrefs::SetInt(RememberKey(entryIndex), key);
}

// Remembers the tapped item for the entry, then places it if it is the armed one or arms it if it
// isn't. Nothing is remembered when the entry isn't filled or the key lacks a row or table data.
void CModule37Window::OnItemClick(std::int32_t key) {
    Guard([this, key] {
        if (!SelectedEntry().filled) {
            ShowTip(kNoDataText);
            return;
        }
        if (!GetItemRow(key) || !ItemRow(key)) return;
        const std::int32_t old = GetRememberedItem(selectedIndex_);
        SetRememberedItem(selectedIndex_, key);
        // The key has to be stored before this call, because RefreshAutoButton reads it back. The
        // button's look depends only on whether an item is remembered, so replacing one item by
        // another needs no refresh.
        if (old == 0) RefreshAutoButton();
        if (key == armedItemKey_) {
            PlaceItem(key);
            return;
        }
        HideMarkers();
        ShowMarker(key);
        armedItemKey_ = key;
        AppGlobals::PlaySound(kSelectSound, false);
    });
}

// Starts a hold: the detail is shown and the resting places of row and panel are saved, so that
// TrackDrag can move them and put them back on release.
void CModule37Window::OnItemPress(std::int32_t key) {
    Guard([this, key] {
        if (!SelectedEntry().filled) {
            ShowTip(kNoDataText);
            return;
        }
        engine::GameObject* row = GetItemRow(key);
        if (!row || !ItemRow(key)) return;
        if (key != armedItemKey_) {
            HideMarkers();
            ShowMarker(key);
            // Pressing another item disarms the previous one. TrackDrag arms the held item when it
            // is released.
            armedItemKey_ = 0;
        }
        engine::GameObject* panel = detailPanel_.get();
        // Another item is still held, so that hold is settled first: the old item is placed if it
        // lies in the drop zone, and its row goes back. This must happen before saved_ is
        // overwritten, or the old row's resting place would be lost.
        if (heldItemKey_ != 0) {
            if (key == heldItemKey_) return;
            if (engine::GameObject* held = GetItemRow(heldItemKey_)) {
                const engine::Vector3& at = held->transform()->localPosition();
                if (IsInDropZone(at.x, at.y)) PlaceItem(heldItemKey_);
                held->transform()->set_localPosition(saved_.row);
            }
            // The panel returns to its resting place before that place is read again below;
            // otherwise a dragged position would be saved as the resting one.
            if (panel) panel->transform()->set_localPosition(saved_.panel);
            heldItemKey_ = key;
            saved_.row = row->transform()->localPosition();
            if (panel) saved_.panel = panel->transform()->localPosition();
            ShowItemDetail(heldItemKey_);
            return;
        }
        ShowItemDetail(key);
        heldItemKey_ = key;
        saved_.row = row->transform()->localPosition();
        if (panel) saved_.panel = panel->transform()->localPosition();
    });
}

// Does nothing unless an item is held. While the button is down the row follows the pointer with
// the panel beside it, and on release the item may be placed before everything goes back.
void CModule37Window::TrackDrag() {
    if (heldItemKey_ == 0) return;
    engine::GameObject* row = GetItemRow(heldItemKey_);
    if (!row) return;
    engine::GameObject* panel = detailPanel_.get();
    if (engine::Input::GetMouseButton(0)) {
        row->transform()->set_localPosition(CCommonUtil::GetMouseLocalPoint() + dragOffset_);
        CCommonUtil::SetLocalZ(row->transform(), -5.0f);
        // Must come after the row has moved, because the panel is placed from the row's current
        // position.
        PlaceDetailPanel(heldItemKey_);
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    // The drop zone test needs the place where the row was released, so it comes before the row is
    // put back.
    const engine::Vector3& at = row->transform()->localPosition();
    if (IsInDropZone(at.x, at.y)) PlaceItem(heldItemKey_);
    row->transform()->set_localPosition(saved_.row);
    if (panel) panel->transform()->set_localPosition(saved_.panel);
    // PlaceDetailPanel may have hidden the panel during the drag, and this shows it again at its
    // resting place.
    ShowItemDetail(heldItemKey_);
    // The released item stays armed, so a further tap on it places it.
    armedItemKey_ = heldItemKey_;
    heldItemKey_ = 0;
    saved_ = {};
}

// Fills the panel for the selected entry, whose kind affects both the duration and the value. A
// key without table data hides the panel instead.
void CModule37Window::ShowItemDetail(std::int32_t key) {
    engine::GameObject* panel = detailPanel_.get();
    const CDataTable10Row* row = ItemRow(key);
    if (!row) {
        if (panel) panel->SetActive(false);
        return;
    }
    const TModule37Entry& entry = SelectedEntry();
    const double minutes = ItemMinutes(*row, entry.kind);
    m37::SetText(detailLabels_[m37::kRequirement],
            FillPlaceholders(CTextManager::GetText(kRequirementText), {std::to_string(row->Data().requiredGauge)}));
    m37::SetText(detailLabels_[m37::kPrice], FillPlaceholders(CTextManager::GetText(kPriceText), {std::to_string(row->Data().price)}));
    m37::SetText(detailLabels_[m37::kDuration], FillPlaceholders(CTextManager::GetText(kDurationText), {MinutesText(minutes)}));
    std::int32_t value = row->Data().value;
    // For kind 3 these two items show one and a half times their value, so 30 reads as 45. Only
    // the text changes, not the table row.
    if (entry.kind == 3 && (key == 2000 || key == 2001))
        value = server_math::Clamp32(static_cast<double>(static_cast<float>(value) * 1.5f));
    m37::SetText(detailLabels_[m37::kName], row->Data().name + std::to_string(value));
    if (panel) panel->SetActive(true);
}

// Puts the panel beside the held row and then keeps it within the window's background. Local
// scales serve as the sizes of the sprites here.
void CModule37Window::PlaceDetailPanel(std::int32_t key) {
    engine::GameObject* panel = detailPanel_.get();
    UISprite* b = detailBackground_.get();
    if (!panel || !b) return;
    engine::Transform* p = panel->transform();
    engine::GameObject* row = GetItemRow(key);
    UISprite* icon = row ? CCommonUtil::FindChildComponent<UISprite>(row, kIconName) : nullptr;
    engine::GameObject* held = GetItemRow(heldItemKey_);
    if (row && icon && held) {
        const engine::Vector3 bs = b->transform()->localScale();
        const engine::Vector3 bp = b->transform()->localPosition();
        const engine::Vector3 is = icon->transform()->localScale();
        // Half of both widths together makes the panel's background and the icon touch edge to
        // edge: widths 200 and 60 give 130. With bp.y -50 and an icon height of 60, o.y is -80.
        engine::Vector3 o((bs.x + is.x) * 0.5f, bp.y - is.y * 0.5f, 0.0f);
        // The distance between the panel's origin and the near edge of its background: bp.x 110
        // and width 200 give 10.
        const float m = std::fabs(std::fabs(bp.x) - std::fabs(bs.x * 0.5f));
        const engine::Vector3 h = held->transform()->localPosition();
        // From this bound on the panel goes to the left of the row, otherwise to the right. With
        // the numbers above x becomes h.x - 140 or h.x + 120. Flipping o.y keeps the height the
        // same on both sides, here h.y + 80.
        if (h.x >= kPanelLeftBound) {
            o.x += m;
            p->set_localPosition(h - o);
        } else {
            o.y = -o.y;
            o.x -= m;
            p->set_localPosition(h + o);
        }
        if (UISprite* w = background_.get()) {
            const engine::Vector3 ws = w->transform()->localScale();
            // Corrects both vertical limits for a background that isn't centred on the panel's
            // origin. With heights of 400 for the window and 120 for the panel and bp.y -50, lift
            // is 10, top is 150 and bottom is -130.
            const float lift = std::fabs(std::fabs(bs.y * 0.5f) - std::fabs(bp.y));
            const float top = ws.y * 0.5f - bs.y * 0.5f + lift;
            engine::Vector3 at = p->localPosition();
            if (at.y > top) at.y = top;
            p->set_localPosition(at);
            const float bottom = bs.y * 0.5f - ws.y * 0.5f + lift;
            at = p->localPosition();
            if (at.y < bottom) at.y = bottom;
            p->set_localPosition(at);
            const float left = -ws.x * 0.5f - m + bs.x * 0.5f;
            at = p->localPosition();
            if (at.x < left) at.x = left;
            p->set_localPosition(at);
            // Past the right limit the panel is hidden rather than pushed back: with m 10 and
            // width 200 that is x above -100. Once the row has moved back far enough,
            // ShowItemDetail fills and shows it again.
            if (p->localPosition().x > 10.0f - m - bs.x * 0.5f) panel->SetActive(false);
            else if (!panel->activeSelf()) ShowItemDetail(key);
        }
    }
    // The positions set above carry the held row's z, so the panel's own z is set last.
    CCommonUtil::SetLocalZ(p, -5.0f);
}

// The bounds themselves are outside: (100, 60) is in the zone, (15, 60) is not.
bool CModule37Window::IsInDropZone(float x, float y) noexcept { return 15.0f < x && x < 197.0f && 23.0f < y && y < 115.0f; }

// The common gate for PlaceItem and OnAutoPlace. The first check that fails decides the one tip
// shown; a key without a row or table data is refused silently.
bool CModule37Window::CanPlaceItem(std::int32_t key) {
    const TModule37Entry& entry = SelectedEntry();
    if (!entry.filled) {
        ShowTip(kNoDataText);
        return false;
    }
    const CDataTable10Row* row = ItemRow(key);
    if (!GetItemRow(key) || !row) return false;
    if (entry.grade < row->Data().requiredGauge) {
        ShowTip(kGaugeShortText);
        return false;
    }
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Both sides are compared as 64-bit signed numbers, so a large unsigned balance can't turn
    // negative.
    const std::int64_t price = row->Data().price;
    if (!player || static_cast<std::int64_t>(player->GetCurrency2()) < price) {
        ShowTip(kCurrency2ShortText);
        return false;
    }
    if (Controller().CountQueueValues(selectedIndex_) < kQueueSlots) return true;
    ShowTip(kQueueFullText);
    return false;
}

// Sends the command for the selected entry and plays the sound, both only once the checks pass.
// The queue isn't changed here.
void CModule37Window::PlaceItem(std::int32_t key) {
    if (!CanPlaceItem(key)) return;
    Controller().SendCmd1(static_cast<std::uint8_t>(selectedIndex_), static_cast<std::uint16_t>(key));
    AppGlobals::PlaySound(kPlaceSound, false);
}

// Leaves the button as it is until the unlock is reached. After that the button is shown, and it
// is enabled only when an item is remembered for the selected entry.
void CModule37Window::RefreshAutoButton() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player || !player->GetUnlockTree().IsChainUnlocked(kAutoUnlock, true)) return;
    CImageButton* button = autoButton_.get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    const std::int32_t remembered = GetRememberedItem(selectedIndex_);
    button->set_enabled(remembered > 0);
    if (remembered <= 0) {
        button->normalSprite = button->hoverSprite = button->pressedSprite = std::string(kAutoNone);
    } else {
        button->normalSprite = button->hoverSprite = std::string(kAutoNormal);
        button->pressedSprite = std::string(kAutoSelected);
        // Arms the remembered item when none is armed. That click finds its key already stored, so
        // it doesn't call back into this method.
        if (armedItemKey_ == 0) OnItemClick(remembered);
    }
    if (UISprite* sprite = button->targetSprite.get()) sprite->set_spriteName(button->normalSprite);
    else if (UISprite* own = button->gameObject()->GetComponent<UISprite>()) own->set_spriteName(button->normalSprite);
}

// Uses the item remembered for the entry, not the armed one, and sends its own command after the
// same checks as PlaceItem.
void CModule37Window::OnAutoPlace() {
    const std::int32_t remembered = GetRememberedItem(selectedIndex_);
    if (remembered == 0) return;
    if (CanPlaceItem(remembered))
        Controller().SendCmd13(static_cast<std::uint8_t>(selectedIndex_), static_cast<std::uint16_t>(remembered));
}
