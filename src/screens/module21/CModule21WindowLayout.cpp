// The module 21 window's widgets around the list: binding, the tabs and the
// scroll position each tab keeps, the stat bars and buttons, the screen
// block after opening and the row pool moved out of and back into a root.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module21/CModule21Row.h"
#include "screens/module21/CModule21SubWindow.h"
#include "screens/module21/CModule21Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/GaugeFill.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStatusBadge.h"

namespace {

// The tab buttons' button message runs on a click.
constexpr int kTabTrigger = 0;

// Compares whole path parts, not just endings: "ItemIcons" and "Ui/ItemIcons" match, while
// "OldItemIcons" does not, because the character before the ending is not a slash. The size test
// comes first so that the index of that character cannot go below zero.
bool IsKeptAtlas(const UIAtlas* atlas) {
    // A sprite without an atlas counts as not kept, so RehomeRowPool gives it the new one.
    if (!atlas) return false;
    const std::string& name = atlas->name();
    const std::string_view kept = CModule21Window::kKeptAtlasName;
    return name == kept || (name.size() > kept.size() && name.ends_with(kept) && name[name.size() - kept.size() - 1] == '/');
}

}  // namespace

// Looks up every widget afresh in the current root. A missing group or child leaves a null
// reference instead of stopping the set-up, which is why the other methods test each widget before
// they use it.
void CModule21Window::BindWidgets() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // The click actions capture this reference rather than the raw pointer. They can outlive
        // the window, and then do nothing.
        const engine::Ref<CModule21Window> self(this);
        // Starting from a new header drops the widgets bound in an earlier root before the current
        // ones are bound.
        header_ = CRankingHeader();
        header_.SetFillRule(&gauge::Fill);
        // Bar 1 goes to the first handler; every other number goes to the second.
        header_.Bind(root, [self](std::int32_t gauge) {
            if (CModule21Window* w = self.get()) gauge == 1 ? w->OnFirstBarButton() : w->OnSecondBarButton();
        });

        // Finds a button in a group and ties its click to a member function. Returns null when the
        // group, the child or its button component is missing.
        const auto button = [self](engine::GameObject* group, std::string_view name, void (CModule21Window::*action)()) {
            engine::GameObject* child = group ? CCommonUtil::FindChild(group, name) : nullptr;
            CImageButton* b = child ? child->GetComponent<CImageButton>() : nullptr;
            if (b)
                b->SetClickAction([self, action] {
                    if (CModule21Window* w = self.get()) (w->*action)();
                });
            return b;
        };
        engine::GameObject* controls = CCommonUtil::FindChild(root, kControlsGroup);
        slotListButton_ = button(controls, kSlotListButtonName, &CModule21Window::OpenSlotList);
        summaryButton_ = button(controls, kSummaryButtonName, &CModule21Window::OpenSubWindow);
        closeButton_ = button(controls, kCloseButtonName, &CModule21Window::RequestClose);
        // The tab message goes to the host object if there is one, otherwise to the object this
        // component sits on.
        engine::GameObject* target = GetHost() ? GetHost() : gameObject();
        for (std::size_t n = 1; n < kTabNames.size(); ++n) {
            engine::GameObject* tab = controls ? CCommonUtil::FindChild(controls, kTabNames[n]) : nullptr;
            tabs_[n] = tab ? tab->GetComponent<UICheckbox>() : nullptr;
            // The tab number travels as the message argument and arrives as the parameter of
            // SelectTab. The message is set even if the tab object has no checkbox.
            if (tab) CCommonUtil::SetButtonMessage(tab, static_cast<int>(n), target, kSelectTabMethod, kTabTrigger);
        }
        const auto label = [controls](std::string_view name) {
            return controls ? CCommonUtil::FindChildComponent<UILabel>(controls, name) : nullptr;
        };
        const auto sprite = [controls](std::string_view name) {
            return controls ? CCommonUtil::FindChildComponent<UISprite>(controls, name) : nullptr;
        };
        shownNumberLabel_ = label(kShownNumberName);
        secondPlaceSprite_ = sprite(kSecondPlaceSpriteName);
        placeLabel_ = label(kPlaceLabelName);
        placeSprite_ = sprite(kPlaceSpriteName);
        // Cleared first, since the next step assigns it only when the badge object exists; a badge
        // of an earlier root would otherwise stay referenced.
        statusBadge_ = nullptr;
        if (engine::GameObject* badge = controls ? CCommonUtil::FindChild(controls, kStatusBadgeName) : nullptr)
            statusBadge_ = CCommonUtil::GetOrAddComponent<CStatusBadge>(badge);

        engine::GameObject* list = CCommonUtil::FindChild(root, kListGroup);
        listPanel_ = list ? list->GetComponent<UIPanel>() : nullptr;
        grid_ = list ? CCommonUtil::FindChild(list, kGridName) : nullptr;
        if (engine::GameObject* grid = grid_.get())
            if (engine::GameObject* rowTemplate = CCommonUtil::FindChild(grid, kRowTemplateName)) rowTemplate_ = rowTemplate;
        // The template lies in the grid among the rows, so it is hidden to keep it from showing as
        // an entry.
        if (engine::GameObject* rowTemplate = rowTemplate_.get()) rowTemplate->SetActive(false);

        engine::GameObject* notice = CCommonUtil::FindChild(root, kNoticeGroup);
        noticePanel_ = notice ? notice->GetComponent<UIPanel>() : nullptr;
        noticeLabel1_ = notice ? CCommonUtil::FindChildComponent<UILabel>(notice, kNoticeLabel1Name) : nullptr;
        noticeLabel2_ = notice ? CCommonUtil::FindChildComponent<UILabel>(notice, kNoticeLabel2Name) : nullptr;
        if (notice) notice->SetActive(false);
        if (UILabel* l = noticeLabel1_.get()) l->gameObject()->SetActive(false);
        if (UILabel* l = noticeLabel2_.get()) {
            l->gameObject()->SetActive(false);
            l->set_text(CTextManager::GetText(kNoticeText));
        }

        // The pool comes in last, once the grid, list panel and template it needs are known. The
        // summary button's sprite supplies the atlas of this root. If the button has no sprite,
        // the atlas is null and the rows are moved but their icons are cleared.
        if (CImageButton* summary = summaryButton_.get(); summary && grid_) {
            UISprite* art = summary->GetComponent<UISprite>();
            RehomeRowPool(grid_.get(), art ? art->atlasAsset() : nullptr);
        }
    });
}

// Zeroing slot 0 as well makes the next RestoreScroll work out the home position again.
void CModule21Window::ResetScrollMemory() { scroll_.fill({0.0f, 0.0f}); }

void CModule21Window::UpdateTabButtons(std::int32_t tab) {
    Guard([this, tab] { CRankingHeader::UpdateTabChecks(tabs_, tab); });
}

// The check marks are updated before the equality test, because a click on the tab already shown
// may have changed its mark. Such a click does not reload the page and leaves previousTab_ alone.
void CModule21Window::SelectTab(std::int32_t tab) {
    Guard([this, tab] {
        if (!GetRoot()) return;
        UpdateTabButtons(tab);
        if (tab == currentTab_) return;
        previousTab_ = currentTab_;
        currentTab_ = tab;
        ShowPage(tab);
    });
}

// Saves where the tab being left was scrolled to, then moves the list to where the new tab was
// last left, or to the home position if it has none.
void CModule21Window::RestoreScroll() {
    UIPanel* panel = listPanel_.get();
    // With equal tabs the same page is being shown again, so the scroll position is left as it is.
    if (currentTab_ == previousTab_ || !panel) return;
    engine::Transform* t = panel->transform();
    // Must happen before the panel is moved below. The range test also keeps a previousTab_ of 0
    // from overwriting the home position in slot 0.
    if (previousTab_ >= 1 && previousTab_ <= 3)
        scroll_[static_cast<std::size_t>(previousTab_)] = {t->localPosition().y, panel->clipRange().y};
    // Runs once until the memory is reset. With the panel at y 100 and a clip y of 0, d is
    // 13.0027: the panel moves to 113.0027, the clip y becomes -13.0027, and slot 0 keeps that
    // pair.
    if (scroll_[0] == std::pair<float, float>{0.0f, 0.0f}) {
        engine::Vector3 at = t->localPosition();
        const float d = kScrollHomeY - at.y;
        at.y = kScrollHomeY;
        t->set_localPosition(at);
        engine::Vector4 clip = panel->clipRange();
        clip.y -= d;
        panel->set_clipRange(clip);
        scroll_[0] = {at.y, clip.y};
    }
    std::pair<float, float> r = scroll_[0];
    if (currentTab_ >= 1 && currentTab_ <= 3) {
        const auto& kept = scroll_[static_cast<std::size_t>(currentTab_)];
        // One non-zero half is enough to count as a kept position; only a pair of zeros falls back
        // to home.
        if (kept.first != 0.0f || kept.second != 0.0f) r = kept;
    }
    // Position and clip range are restored as a pair. Changing only one would shift which rows
    // fall inside the visible area.
    engine::Vector3 at = t->localPosition();
    at.y = r.first;
    t->set_localPosition(at);
    engine::Vector4 clip = panel->clipRange();
    clip.y = r.second;
    panel->set_clipRange(clip);
    // The tab's list may be shorter than when its position was saved, so the drag panel is asked
    // to bring the content back within its bounds.
    if (UIDraggablePanel* drag = panel->GetComponent<UIDraggablePanel>()) drag->RestrictWithinBounds(false);
}

void CModule21Window::ShowStat1(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(1, value); });
}
void CModule21Window::ShowStat2(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(1, value); });
}
void CModule21Window::ShowStat3(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(2, value); });
}
void CModule21Window::ShowStat4(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(2, value); });
}

// A collider as large as the screen on the root takes the input meant for what lies behind it.
// GetOrAddComponent reuses the collider that ReleaseScreenBlock shrank earlier.
void CModule21Window::CoverScreen(engine::GameObject& root) {
    engine::BoxCollider* box = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(&root);
    box->set_size(engine::Vector3(static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height()), 1.0f));
    CCommonUtil::AddCollidedChild(&root);
}

// Shrinks the collider to nothing instead of removing it, and does nothing if the root or its
// collider is gone.
void CModule21Window::ReleaseScreenBlock() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (engine::BoxCollider* box = root ? root->GetComponent<engine::BoxCollider>() : nullptr)
            box->set_size(engine::Vector3(0.0f, 0.0f, 0.0f));
    });
}

void CModule21Window::OnFirstBarButton() {
    Guard([] { CRankingHeader::OpenRefill(1); });
}

void CModule21Window::OnSecondBarButton() {
    Guard([] { CRankingHeader::OpenRefill(2); });
}

// Without a slot list window nothing happens and this window stays open. Otherwise keepTab_ is
// raised before RequestClose, so that it is already set while the window closes, and the root's
// name is read while the root is still there.
void CModule21Window::OpenSlotList() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
        if (!slots) return;
        keepTab_ = true;
        if (engine::GameObject* root = GetRoot()) slots->SetReturnWindow(root->name());
        RequestClose();
        slots->RequestOpen();
    });
}

// This window is not closed here; its root is handed over so that the sub-window knows where it
// was opened from.
void CModule21Window::OpenSubWindow() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule21SubWindow* sub = hub ? hub->GetModule21SubWindow() : nullptr) sub->OpenFrom(GetRoot());
    });
}

// Serves both directions. With an atlas the rows join a new root and take on its drag panel, atlas
// and fonts. With a null atlas they let go of the old root: icons are cleared and sprites lose
// their atlas. A null parent detaches the rows.
void CModule21Window::RehomeRowPool(engine::GameObject* parent, const std::shared_ptr<UIAtlas>& atlas) {
    Guard([this, parent, &atlas] {
        UIDraggablePanel* drag = atlas && listPanel_ ? listPanel_->GetComponent<UIDraggablePanel>() : nullptr;
        for (auto it = rowPool_.rbegin(); it != rowPool_.rend(); ++it) {
            engine::GameObject* object = it->get();
            if (!object) continue;
            // Rows are hidden before they move and are not switched on again here; whoever shows a
            // page has to do that.
            object->SetActive(false);
            object->transform()->SetParent(parent ? parent->transform() : nullptr, false);
            // Each row's drag component must point at the new root's panel, or dragging a row
            // would still act on the panel of the old one.
            if (drag)
                if (UIDragPanelContents* contents = object->GetComponent<UIDragPanelContents>())
                    contents->draggablePanel = drag;
        }
        // The row objects in rows_ are used without a test, so the vector must hold no null
        // pointers.
        if (!atlas)
            for (const auto& row : rows_)
                if (CItemIcon* icon = row->GetIconWidget()) icon->Clear();
        engine::GameObject* rowTemplate = rowTemplate_.get();
        // Fonts are copied only on the way in, since the new root's template is their source. When
        // the rows are detached, their labels keep the fonts they have.
        const bool fonts = atlas && rowTemplate;
        const auto reference = [rowTemplate](std::string_view name) {
            return rowTemplate ? CCommonUtil::FindChildComponent<UILabel>(rowTemplate, name) : nullptr;
        };
        UILabel* nameRef = fonts ? reference(CModule21Row::kNameLabelName) : nullptr;
        UILabel* idRef = fonts ? reference(CModule21Row::kIdLabelName) : nullptr;
        UILabel* countRef = fonts ? reference(CModule21Row::kCountLabelName) : nullptr;
        for (auto it = rowPool_.rbegin(); it != rowPool_.rend(); ++it) {
            engine::GameObject* object = it->get();
            if (!object) continue;
            // The true argument includes inactive children, which is needed because the first loop
            // has just hidden every row. Button art is switched without the exceptions that the
            // sprite loop makes.
            for (CImageButton* b : object->GetComponentsInChildren<CImageButton>(true))
                if (UISprite* art = b->GetComponent<UISprite>()) art->set_atlas(atlas);
            for (UISprite* art : object->GetComponentsInChildren<UISprite>(true)) {
                engine::Transform* up = art->transform()->parent();
                // Skips sprites without a parent, those on the kept atlas and those directly under
                // the icon holder, since their art does not come from the window's own atlas.
                if (!up || IsKeptAtlas(art->atlas()) || up->gameObject()->name() == kIconHolderName) continue;
                art->set_atlas(atlas);
            }
            if (!fonts) continue;
            const auto font = [object](std::string_view name, const UILabel* from) {
                if (!from) return;
                if (UILabel* to = CCommonUtil::FindChildComponent<UILabel>(object, name)) to->set_font(from->fontAsset());
            };
            font(CModule21Row::kNameLabelName, nameRef);
            font(CModule21Row::kIdLabelName, idRef);
            font(CModule21Row::kCountLabelName, countRef);
        }
    });
}
