/*
 * Draws one row of the unlock tree onto a node object of the module 31 window and answers the
 * clicks on its two buttons. The constructor finds the child controls, SetRow then copies the row
 * and picks which parts show, and the click handlers work from that copy, so they do nothing
 * useful before SetRow. A click on an unselected node only goes to the window's SelectEntry; the
 * window sets the selected flag, and the next click acts. The handlers capture the view itself, so
 * they are taken off the buttons before the view lets go of them.
 */
#include "screens/module31/CModule31NodeView.h"

#include <string>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CDisabledFeatureList.h"
#include "data/CTableRegistry.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "features/module3/CModule3Cmd69List.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/module31/CModule31Window.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CIdOverlay.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

// The component on the root's direct child of that name.
template <class T>
T* Child(engine::GameObject* root, std::string_view name) {
    // A missing child and a child without the component both give null, so a field set from here
    // can be empty and is checked at each use.
    engine::GameObject* child = CCommonUtil::FindChild(root, name);
    return child ? child->GetComponent<T>() : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject()->SetActive(shown);
}

}  // namespace

CModule31NodeView::CModule31NodeView(engine::GameObject* root, std::int32_t index) {
    // Without a root nothing is bound and the index stays 0.
    if (!root) return;
    try {
        // Clear also empties root_, so the root is stored after it and before Bind, which reads
        // it.
        Clear();
        root_ = root;
        Bind(index);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule31NodeView::Bind(std::int32_t index) {
    index_ = index;
    engine::GameObject* root = root_.get();
    const auto bindButton = [&](engine::Ref<CImageButton>& field, std::string_view name, bool first) {
        field = Child<CImageButton>(root, name);
        CImageButton* button = field.get();
        if (!button) return;
        // The id is what the click handler gets back, and the window looks entries up by the same
        // index.
        button->id = index;
        // Clear and the destructor take these handlers back: they never outlive the view.
        button->SetOnClick([this, first](std::int32_t id) {
            if (first)
                OnFirstButton(id);
            else
                OnSecondButton(id);
        });
        // Both buttons stay hidden until SetRow knows whether the node is learned and shows one of
        // them.
        button->gameObject()->SetActive(false);
    };
    bindButton(firstButton_, kFirstButtonName, true);
    bindButton(secondButton_, kSecondButtonName, false);
    nameLabel_ = Child<UILabel>(root, kNameLabelName);
    countLabel_ = Child<UILabel>(root, kCountLabelName);
    background_ = Child<UISprite>(root, kBackgroundName);
    lockMarker_ = Child<UISprite>(root, kLockMarkerName);
    countIcon_ = Child<UISprite>(root, kCountIconName);
    openMarker_ = Child<UISprite>(root, kOpenMarkerName);
}

CModule31NodeView::~CModule31NodeView() { ReleaseButtons(); }

void CModule31NodeView::ReleaseButtons() {
    // The handler is emptied before the reference, since afterwards the button could no longer be
    // reached. A second call finds empty references and does nothing.
    for (engine::Ref<CImageButton>* field : {&firstButton_, &secondButton_}) {
        if (CImageButton* button = field->get()) button->SetOnClick({});
        *field = nullptr;
    }
}

// Fills the controls from the row and the player's unlock tree. A null row leaves the view as it
// was. The order matters on failure: without a player the name is already set and the count
// hidden, while the markers and buttons keep their state.
void CModule31NodeView::SetRow(const CDataTable07Row* row) {
    try {
        if (!row) return;
        // The optional holds the view's own copy, which GetRow hands out and the click handlers
        // read later.
        row_ = row->GetData();
        const TDataTable07Row& data = *row_;
        if (UILabel* label = nameLabel_.get()) label->set_text(data.name);
        // The count is hidden first and shown again below only if this row has one, so a refill
        // leaves no count of the row before.
        Show(countLabel_, false);
        Show(countIcon_, false);
        CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) throw engine::NullReferenceError("module 31 node: no local player");
        const CUnlockTree& tree = session->GetUnlockTree();
        // The tree is asked with the low 16 bits of the id: 65537 would ask for 1.
        const std::int32_t id = static_cast<std::uint16_t>(data.id);
        const bool learned = tree.IsChainUnlocked(id, true);
        Show(openMarker_, !learned);
        Show(firstButton_, !learned);
        Show(secondButton_, learned);
        // A row of a category shows no count; neither does a marked node.
        const std::int32_t count = CModule31Window::CurrencyNeed(data);
        // The count needs all four: not learned, category 0, not marked, and a need other than 0.
        // A need of 0 shows neither label nor icon.
        if (!learned && CModule31Window::Category(data) == 0 && !tree.IsMarked(id) && count != 0) {
            if (UILabel* label = countLabel_.get()) {
                label->set_text(std::to_string(count));
                label->gameObject()->SetActive(true);
            }
            Show(countIcon_, true);
        }
        // The false asks without a notice; PassesChecks passes true, where a refusal is shown to
        // the player.
        const bool met = CUnlockTree::CheckLevel(session->GetLevel(), id, false);
        Show(lockMarker_, !met);
        // Only the first button is greyed by the level. A learned node can show the lock too, but
        // its second button stays enabled and PassesChecks decides at the click.
        if (CImageButton* button = firstButton_.get(); button && button->gameObject()->activeSelf())
            button->SetEnabled(met);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule31NodeView::Clear() {
    row_.reset();
    // The buttons go through ReleaseButtons and not a plain null, because their handlers still
    // point at this view.
    ReleaseButtons();
    nameLabel_ = nullptr;
    countLabel_ = nullptr;
    background_ = nullptr;
    lockMarker_ = nullptr;
    openMarker_ = nullptr;
    countIcon_ = nullptr;
    root_ = nullptr;
    selected_ = false;
}

void CModule31NodeView::Reset() {
    try {
        Clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

UISprite* CModule31NodeView::GetBackground() const { return background_.get(); }

void CModule31NodeView::SetSelected(bool selected) {
    try {
        // The flag is set before the sprite, so the two-click logic works for a node without a
        // background too.
        selected_ = selected;
        if (UISprite* sprite = background_.get())
            sprite->set_spriteName(std::string(selected ? kSelectedSprite : kUnselectedSprite));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

namespace {

CModule31Window* Module31Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule31Window() : nullptr;
}

// The disabled-feature list's and the level's refusals (each shows its own notice).
bool PassesChecks(const TDataTable07Row& row) {
    // Without the list nothing counts as disabled. A refusal here returns at once, so the level
    // check cannot add a second notice.
    if (CDisabledFeatureList* disabled = CTableRegistry::GetDisabledFeatures())
        if (!disabled->IsAllowed(static_cast<std::uint16_t>(row.id))) return false;
    const CPlayerInfo* session = AppGlobals::GetSession();
    // No player counts as level 0.
    return CUnlockTree::CheckLevel(session ? session->GetLevel() : 0, static_cast<std::uint16_t>(row.id), true);
}

}  // namespace

void CModule31NodeView::OnFirstButton(std::int32_t index) {
    try {
        CModule31Window* window = Module31Window();
        if (index < 0 || !window) return;
        // The first click selects: SelectEntry marks this view and unmarks the others, so the same
        // button pressed again gets past this test.
        if (!selected_) {
            window->SelectEntry(index);
            return;
        }
        const TDataTable07Row* row = GetRow();
        // A row that is already learned has nothing left to learn here; OnSecondButton handles it.
        if (!row || CModule31Window::IsUnlocked(row->id, true)) return;
        if (!PassesChecks(*row)) return;
        const auto id = static_cast<std::uint16_t>(row->id);
        if (CUnlockTree::IsRowOpen(id)) {
            const CPlayerInfo* session = AppGlobals::GetSession();
            const std::uint8_t level = session ? session->GetLevel() : 0;
            const auto stat = static_cast<std::uint8_t>(session ? session->GetStat1() : 0);
            const CModule3Cmd69List* list = CModule3Cmd69List::Find();
            const std::int32_t have = list ? list->SumCount(CModule31Window::kCurrencyItem) : 0;
            // The count is clamped before it is narrowed to a byte: 300 becomes 255, where a bare
            // cast would give 44.
            if (!CUnlockTree::CanUnlock(level, stat, static_cast<std::uint8_t>(std::clamp(have, 0, 255)), id, true)) {
                CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
                // The comparison uses the unclamped count. Only a lack of the currency item opens
                // the extra window; the other refusals just end the click.
                if (have < CModule31Window::CurrencyNeed(*row) && registry) registry->Open(CModule31Window::kShortWindowName);
                return;
            }
        }
        // With false the node itself is left out, so this asks whether everything before it is
        // unlocked.
        if (!CModule31Window::IsUnlocked(row->id, false)) return;
        // Learning is reported as an event token made from the row; no packet is sent from here.
        // The window is asked to close even if there is no event manager.
        if (CEventManager* events = AppGlobals::GetUIManager())
            events->ReportEventToken(CEventToken::Make(CModule31Window::TokenValue(*row)));
        window->RequestClose();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule31NodeView::OnSecondButton(std::int32_t index) {
    try {
        CModule31Window* window = Module31Window();
        if (index < 0 || !window) return;
        if (!selected_) {
            window->SelectEntry(index);
            return;
        }
        const TDataTable07Row* row = GetRow();
        // The reverse of the first button's test: only a learned node can be used.
        if (!row || !CModule31Window::IsUnlocked(row->id, true)) return;
        if (!PassesChecks(*row)) return;
        const CPlayerInfo* session = AppGlobals::GetSession();
        // A stat of 4 goes to the other window and 5 goes on to the request; no player is treated
        // like a low stat. This path sends nothing and leaves the module 31 window open.
        if (!session || session->GetStat1() <= kLowStat) {
            CManagerHub* hub = AppGlobals::GetHub();
            if (CModule3Cmd103Window* cells = hub ? hub->GetModule3Cmd103Window() : nullptr) {
                cells->SetFlag(1);
                cells->SetValues(1, 0);
            }
            return;
        }
        if (!CModule31Window::IsUnlocked(row->id, false)) return;
        CNetConnection* connection = AppGlobals::GetConnection();
        // The throw is caught below and logged, so the window stays open when nothing could be
        // sent.
        if (!connection) throw engine::NullReferenceError("module 31: no connection to send on");
        // The request starts with the two bytes 31 and 1, followed by the row id as a 32-bit
        // value.
        std::string request{static_cast<char>(kModule), static_cast<char>(kUseCommand)};
        CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(row->id));
        connection->SendPacketDefault(request);
        window->RequestClose();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

// Doubles as a refresh: when ids are no longer shown, the call removes the button instead of
// adding it.
void CModule31NodeView::AddDeveloperButton() {
    CManagerHub* hub = AppGlobals::GetHub();
    CIdOverlay* overlay = hub ? hub->GetIdOverlay() : nullptr;
    if (!overlay) return;
    if (!CIdOverlay::IsShowingIds()) {
        RemoveDeveloperButton();
        return;
    }
    engine::GameObject* root = root_.get();
    const TDataTable07Row* row = GetRow();
    if (!root || !row || !CModule31Window::IsUnlocked(row->id, true)) return;
    // The name tells whether the node already has its button, so repeated calls add no second one.
    if (CCommonUtil::FindChild(root, kDeveloperButtonName)) return;
    engine::GameObject* button = overlay->CloneIdButton(root->transform());
    if (!button) return;
    button->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    button->transform()->set_localPosition({100.0f, -80.0f, -3.0f});
    button->set_name(std::string(kDeveloperButtonName));
    if (CImageButton* image = button->GetComponent<CImageButton>()) {
        image->id = index_;
        image->SetOnClick([this](std::int32_t) { OnDeveloperButton(); });
    }
}

void CModule31NodeView::RemoveDeveloperButton() {
    if (engine::GameObject* root = root_.get())
        if (engine::GameObject* button = CCommonUtil::FindChild(root, kDeveloperButtonName)) {
            // The handler captures this view, so it is emptied before the object is handed over
            // for destruction.
            if (CImageButton* image = button->GetComponent<CImageButton>()) image->SetOnClick({});
            AppGlobals::DestroyUIObject(button, true);
        }
}

void CModule31NodeView::OnDeveloperButton() {
    // The row is read at the click, so the command carries the id of the row shown last.
    if (const TDataTable07Row* row = GetRow())
        CCommandPanel::SendCmd11IfEnabled(kDeveloperSubCommand, static_cast<std::uint32_t>(row->id), 0);
}
