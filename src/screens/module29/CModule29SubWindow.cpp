/*
 * Turns the row marks of table 18 into a column of child objects on the window's root. A row
 * message changes one mark, SetRowState brings the table's byte entries into line with all the
 * marks, and Layout stacks those entries by ascending key, then fits tail, background and
 * attachments around them. The banner takes another path: its state is kept in bannerFlag_, and
 * ShowBanner moves children from wherever they stand, so it must act only on a real change. Marks
 * and entries can change while there is no root; Setup and Show lay them out later.
 */
#include "screens/module29/CModule29SubWindow.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable18.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "net/CPacketReader.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module29/CModule29Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/input/CDragScroller.h"

ENGINE_REGISTER(CModule29SubWindow, ENGINE_METHOD(OpenModule19SubPanel2), ENGINE_METHOD(OpenModule19SubPanel3));

namespace {

// Gives a reference so that callers need no null check; a missing table ends the caller's work
// with an exception. Show asks the registry itself, because there a missing table only means
// nothing to lay out.
CDataTable18& Table18() {
    CDataTable18* table = CTableRegistry::GetTable18();
    if (!table) throw engine::NullReferenceError("module 29 sub-window: no table 18");
    return *table;
}

// The sprite found by the fixed name below the object.
UISprite* NamedSprite(engine::GameObject* object) {
    return CCommonUtil::FindChildComponent<UISprite>(object, CModule29SubWindow::kSpriteName);
}

// A sprite's height is its local scale y.
float Height(const UISprite* sprite) {
    // Layout looks sprites up in two ways and may find neither, so the null check sits here, once
    // for each measurement.
    if (!sprite) throw engine::NullReferenceError("module 29 sub-window: an entry without its sprite");
    return sprite->transform()->localScale().y;
}

void SetLocalY(engine::Transform* t, float y) {
    const engine::Vector3 at = t->localPosition();
    t->set_localPosition(engine::Vector3(at.x, y, at.z));
}

void SetScaleY(engine::Transform* t, float y) {
    const engine::Vector3 s = t->localScale();
    t->set_localScale(engine::Vector3(s.x, y, s.z));
}

// The slot key of a kind 1 row: its second text as a number 0 to 255.
std::uint8_t SlotKey(const TDataTable18Row& row) {
    // Rows of another kind use their second text for something else (Layout reads an anchor's name
    // from it), so it is not parsed and they get key 0.
    if (row.windowByte != CModule29SubWindow::kKindEntry) return 0;
    unsigned value = 0;
    const char* begin = row.text5.data();
    const char* end = begin + row.text5.size();
    const auto [last, error] = std::from_chars(begin, end, value);
    // The whole text must be the number: "12" gives 12, "12a" stops before its end, and "256" does
    // not fit the byte. The last two are logged and give 0, the key that SetRowState refuses for a
    // marked entry row.
    if (row.text5.empty() || error != std::errc() || last != end || value > 255) {
        CScreenLogger::LogError(CModule29SubWindow::kBadKeyError);
        return 0;
    }
    return static_cast<std::uint8_t>(value);
}

void RefreshScroller(engine::GameObject* root) {
    if (CDragScroller* scroller = CCommonUtil::GetComponentSafe<CDragScroller>(root)) scroller->RefreshLimit();
}

}  // namespace

CModule29SubWindow::CModule29SubWindow() { destroyOnClose_ = true; }

void CModule29SubWindow::Init() {
    CWindowBase::Init();
    Setup();
}

// Binds the buttons of a new root and draws the state that messages left behind. Without a root
// nothing is bound.
void CModule29SubWindow::Setup() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        BindEvents();
        CModule29Window::CoverScreen(root);
        engine::Ref<CModule29SubWindow> self(this);
        // A missing button is tolerated: it gets no action and its member is set to null. The
        // action asks the Ref for the window at each press and does nothing when that gives null.
        const auto bind = [root, self](std::string_view name, void (CModule29SubWindow::*action)()) {
            CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(root, name);
            if (button)
                button->SetClickAction([self, action] {
                    if (CModule29SubWindow* w = self.get()) (w->*action)();
                });
            return button;
        };
        page2Button_ = bind(kPage2ButtonName, &CModule29SubWindow::OpenModule19SubPanel2);
        page3Button_ = bind(kPage3ButtonName, &CModule29SubWindow::OpenModule19SubPanel3);
        closeButton_ = bind(kCloseButtonName, &CModule29SubWindow::RequestClose);
        if (!Table18().GetByteEntries().empty()) Layout();
        else ShowBanner(bannerFlag_);
    } catch (const std::exception&) {
        CScreenLogger::LogError(kSetupError);
    }
}

void CModule29SubWindow::Show() {
    try {
        CWindowBase::Show();
        // The window stack brings the root up with every child: the layout
        // and the banner's state are laid on again.
        if (engine::GameObject* root = GetRoot()) {
            // The flag is laid on directly, not through ShowBanner. If the stack has just
            // activated a banner that should be off, ShowBanner(false) would see a change and
            // raise the children by 110 though nothing had pushed them down.
            if (engine::GameObject* banner = CCommonUtil::FindChild(root, kBannerName)) banner->SetActive(bannerFlag_);
            if (CDataTable18* table = CTableRegistry::GetTable18(); table && !table->GetByteEntries().empty()) Layout();
        }
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    } catch (const std::exception&) {
        CScreenLogger::LogError(kShowError);
    }
}

void CModule29SubWindow::Close() {
    try {
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    } catch (const std::exception&) {
        CScreenLogger::LogError(kCloseError);
    }
}

// The tab value is set before the open request, so it is in place when the window comes up. Mode 3
// is dropped while that window's third tab is disabled; mode 2 has no such condition.
void CModule29SubWindow::OpenModule19(std::int32_t mode) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    if (!window) return;
    if (mode == 3 && !window->IsTab3Enabled()) return;
    window->SetListTabValue(mode);
    window->RequestOpen();
}

void CModule29SubWindow::OpenModule19SubPanel2() { OpenModule19(2); }

void CModule29SubWindow::OpenModule19SubPanel3() { OpenModule19(3); }

void CModule29SubWindow::OnBannerMessage(std::string_view message) {
    CPacketReader in(message, 2);
    // Reading starts at offset 2, behind the module and command bytes. Only the value 5 means on;
    // every other byte means off.
    const bool show = in.ReadByte() == kBannerOn;
    if (show != bannerFlag_) {
        // The flag is stored before the redraw and also when there is no root, where ShowBanner
        // returns at once; Setup and Show read it later.
        bannerFlag_ = show;
        ShowBanner(show);
    }
    // The entries are emptied on every banner message, even one that changes nothing. The row
    // marks are not touched here, so the next SetRowState adds the marked rows again.
    Table18().ClearByteEntries();
}

void CModule29SubWindow::OnRowStateMessage(std::string_view message) {
    CPacketReader in(message, 2);
    const std::uint16_t rowId = in.ReadUInt16();
    const std::uint8_t state = in.ReadByte();
    if (rowId > kLastRowId) return;
    SetRowState(rowId, state);
}

// Works in three steps: change the mark of one row, match the entries to the marks of all rows,
// lay out. An unknown row id skips only the first step, and a state other than 0 or 1 leaves the
// mark as it was.
void CModule29SubWindow::SetRowState(std::uint16_t rowId, std::uint8_t state) {
    CDataTable18& table = Table18();
    if (CDataTable18Row* row = table.FindRowState(rowId)) {
        if (state == 0) {
            row->mark = false;
        } else if (state == 1) {
            CManagerHub* hub = AppGlobals::GetHub();
            const std::int32_t counter = hub ? hub->GetCounterHundreds() : 0;
            // A row without numbers is marked at once; otherwise the counter must be among them.
            // With numbers 3 and 5, counter 5 sets the mark and counter 4 clears it. Without a hub
            // the counter is taken as 0.
            row->mark = row->numbers.empty() ||
                        std::find(row->numbers.begin(), row->numbers.end(), counter) != row->numbers.end();
        }
    }
    for (const CDataTable18Row& row : table.GetRows()) {
        const TDataTable18Row& value = row.Data();
        const std::uint8_t key = SlotKey(value);
        const bool shown = table.GetByteEntries().count(key) != 0;
        if (row.mark) {
            // Key 0 comes from an unreadable text or a written 0, and is also what rows of other
            // kinds get, so it cannot name a slot of the stack. The row is logged and left out.
            if (value.windowByte == kKindEntry && key == 0) {
                CScreenLogger::LogError(kZeroKeyError);
                continue;
            }
            // An entry already stored under the key stays as it is; its values are not refreshed.
            if (!shown) table.AddByteEntry(key, value);
        } else if (shown) {
            table.RemoveByteEntry(key);
        }
    }
    Layout();
}

// Sorts in place by swapping, so the returned span views the caller's own memory: 5, 2, 9 becomes
// 2, 5, 9. Layout depends on the ascending order because it places each entry from the one before.
std::span<std::uint8_t> CModule29SubWindow::SortKeys(std::span<std::uint8_t> keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] < keys[i]) std::swap(keys[i], keys[j]);
    return keys;
}

void CModule29SubWindow::Layout() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    CDataTable18& table = Table18();
    // Positions and partners describe one layout pass, so both are emptied before being recorded
    // again. Without a root the function has already returned and the old records stay.
    table.ClearPositions();
    table.ClearPartners();
    const auto& entries = table.GetByteEntries();
    std::vector<std::uint8_t> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.push_back(entry.first);
    SortKeys(keys);
    const std::size_t n = keys.size();

    engine::Transform* rootT = root->transform();
    engine::Transform* tail = rootT->Find(kTailName);
    // With no entry or one, the tail has a fixed height. With two or more, the last entry places
    // it in the loop below.
    if (tail && n == 1) SetLocalY(tail, kSingleTailY);
    if (tail && n == 0) SetLocalY(tail, kEmptyTailY);

    // Everything outside the fixed names starts hidden, and the steps below switch on what is in
    // use. A new direct child that should stay visible must be added to this list of names.
    for (int i = 0; i < rootT->childCount(); ++i) {
        engine::GameObject* child = rootT->GetChild(i)->gameObject();
        const std::string& name = child->name();
        // The banner is 29/3's alone: a layout that hid it would leave what
        // it moved down out of place when 29/3 next hides it.
        if (name != kBackgroundName && name != kTailName && name != kCloseButtonName && name != kTitleName &&
            name != kFrameName && name != kBannerName)
            child->SetActive(false);
    }

    for (std::size_t j = 0; j < n; ++j) {
        const TDataTable18Row e = table.GetByteEntry(keys[j]);
        engine::GameObject* element = CCommonUtil::FindChild(root, e.text);
        if (!element) continue;
        element->SetActive(true);
        engine::Transform* t = element->transform();
        if (j == 0) {
            // Id 0 keeps the position the object already has. Otherwise the first entry is placed
            // from half its table values: A 40 and B -60 give x 20 and y -30 + 70 = 40.
            if (e.id != 0) {
                const engine::Vector3 at = t->localPosition();
                t->set_localPosition(
                    engine::Vector3(e.windowValueA * 0.5f, e.windowValueB * 0.5f + kEntryTop, at.z));
            }
            UISprite* sprite = element->GetComponent<UISprite>();
            if (!sprite) sprite = NamedSprite(element);
            if (sprite) sprite->set_depth(e.extra8);
        } else {
            engine::GameObject* previous = CCommonUtil::FindChild(root, table.GetByteEntry(keys[j - 1]).text);
            // An entry hangs from the one before it, so it cannot be placed when that object is
            // missing, and the layout ends here.
            if (!previous) throw engine::NullReferenceError("module 29 sub-window: the entry before has no object");
            // The factor records where the sprite was found: 1 for the named child, 2 for a sprite
            // on the object itself. In the step below, a child sprite thus adds a quarter of its
            // height and an own sprite half.
            float a = 1.0f;
            UISprite* previousSprite = NamedSprite(previous);
            if (!previousSprite) {
                previousSprite = previous->GetComponent<UISprite>();
                a = 2.0f;
            }
            float b = 1.0f;
            UISprite* sprite = NamedSprite(element);
            if (!sprite) {
                sprite = element->GetComponent<UISprite>();
                b = 2.0f;
            }
            if (!sprite) throw engine::NullReferenceError("module 29 sub-window: an entry without its sprite");
            sprite->set_depth(e.extra8);
            if (e.id != 0) {
                // With the entry before at y 40 and a child sprite 200 high, this one's own sprite
                // 100 high and B -20, the step is (100 + 100 + 20) * 0.5 = 110 and y becomes -70.
                // A negative B widens the gap.
                const float y = previous->transform()->localPosition().y -
                                (a * Height(previousSprite) * 0.5f + b * Height(sprite) * 0.5f - e.windowValueB) * 0.5f;
                t->set_localPosition(engine::Vector3(e.windowValueA * 0.5f, y, t->localPosition().z));
            }
            if (j == n - 1 && tail) {
                UISprite* tailSprite = NamedSprite(tail->gameObject());
                // A last entry at y -70 with height 100 and a tail 40 high put the tail at -70 -
                // 25 - 10 - 19 = -124.
                SetLocalY(tail, t->localPosition().y - Height(sprite) * 0.25f - Height(tailSprite) * 0.25f - kTailGap);
            }
        }
        const engine::Vector3 at = t->localPosition();
        // Recorded after the move, so the table holds the final place, also for entries that kept
        // their own.
        table.AddPosition(engine::Ref<engine::Object>(element), at.x, at.y, at.z);
    }

    if (engine::Transform* background = rootT->Find(kBackgroundName)) {
        if (n <= 1) {
            SetScaleY(background, kShortBackground);
        } else {
            if (!tail) throw engine::NullReferenceError("module 29 sub-window: no tail");
            UISprite* tailSprite = NamedSprite(tail->gameObject());
            if (!tailSprite) tailSprite = tail->gameObject()->GetComponent<UISprite>();
            // Must follow the loop, since it measures down to the tail's new place. A background
            // at y 100, a tail at -124 and a tail height of 40 give 224 + 5 + 40 + 5 = 274.
            SetScaleY(background, (background->localPosition().y - tail->localPosition().y) + kBackgroundMargin +
                                      Height(tailSprite) + kBackgroundMargin);
        }
    }

    for (const CDataTable18Row& row : table.GetRows()) {
        const TDataTable18Row& value = row.Data();
        if (value.windowByte != kKindAttachment) continue;
        engine::Transform* attachment = rootT->Find(value.text);
        engine::Transform* anchor = rootT->Find(value.text5);
        // Anchors are judged after the entries are switched on: an attachment whose anchor is
        // hidden stays hidden too. One that hangs on another attachment needs that one's row
        // earlier in the table.
        if (!attachment || !anchor || !anchor->gameObject()->activeSelf()) continue;
        const engine::Vector3 at = anchor->localPosition();
        // The offset is half the table values, taken from the anchor's final place: an anchor at
        // (20, 40) with A 30 and B -10 gives (35, 35). The attachment keeps its own z.
        attachment->set_localPosition(engine::Vector3(at.x + value.windowValueA * 0.5f,
                                                      at.y + value.windowValueB * 0.5f, attachment->localPosition().z));
        attachment->gameObject()->SetActive(true);
        table.AddPartner(engine::Ref<engine::Object>(attachment->gameObject()),
                         engine::Ref<engine::Object>(anchor->gameObject()));
    }
    RefreshScroller(root);
}

void CModule29SubWindow::ShowBanner(bool show) {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    engine::GameObject* banner = CCommonUtil::FindChild(root, kBannerName);
    // The shift below is relative, so a second call with the same state must do nothing, or the
    // children would move by another 110.
    if (!banner || banner->activeSelf() == show) return;
    banner->SetActive(show);
    // Children lower than 10 above the banner move. For a banner at y 150 the limit is 160: a
    // child at 40 goes to -70 on showing and back to 40 on hiding, while one at 165 stays.
    const float reach = banner->transform()->localPosition().y + kBannerReach;
    engine::Transform* rootT = root->transform();
    for (int i = 0; i < rootT->childCount(); ++i) {
        engine::Transform* child = rootT->GetChild(i);
        // The banner lies below its own limit, so it has to be left out by name.
        if (child->gameObject()->name() == kBannerName) continue;
        if (child->localPosition().y < reach) {
            const engine::Vector3 at = child->localPosition();
            child->set_localPosition(engine::Vector3(at.x, at.y + (show ? -kBannerShift : kBannerShift), at.z));
        }
    }
    if (engine::Transform* background = rootT->Find(kBackgroundName))
        SetScaleY(background, background->localScale().y + (show ? kBannerShift : -kBannerShift));
    RefreshScroller(root);
}
