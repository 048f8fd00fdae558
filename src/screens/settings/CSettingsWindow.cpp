/*
 * Builds, fills and closes a settings window with two pages, with CAccountSettings holding the
 * stored values and CModule3Cmd69List the item counts. Init marks a set-up as due, the next Show
 * finds the widgets and wires the buttons, and Refresh then picks the page and fills it. Clicks
 * reach the On handlers, which write the choice to the settings and the labels. mode_ tells which
 * page is in use and has to be current before RefreshPage2 or SelectValue runs. RequestClose
 * writes the switches back and empties the lists that the set-up filled.
 */
#include "screens/settings/CSettingsWindow.h"

#include <fmt/format.h>

#include <string>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CSettingsWindow);

namespace {

constexpr int kSettingsWindowRow = 161;

// The array is here for its initializer: AddSlotRow runs while the program's statics are set up.
// Nothing reads the values, hence the maybe_unused.
[[maybe_unused]] const bool kSettingsRows[] = {
    CManagerHub::AddSlotRow<CSettingsWindow, CManagerHub::ESlot::SettingsWindow>(kSettingsWindowRow,
                                                                                 "settings window"),
};

// Accepts null, so the result of a look-up can be passed in unchecked.
void SetSettingsActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the object that holds the component, not the component itself. An empty reference is
// skipped.
template <class T>
void SetSettingsActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.get()) c->gameObject()->SetActive(active);
}

// A label that was not found is skipped, so callers can show numbers without testing for it.
void ShowNumber(const engine::Ref<UILabel>& label, std::int32_t n) {
    if (UILabel* l = label.get()) l->set_text(std::to_string(n));
}

// Moves the object under the parent, keeping its local scale.
void MoveUnder(engine::Transform* object, engine::Transform* parent) {
    if (!object || !parent) return;
    const engine::Vector3 scale = object->localScale();
    object->SetParent(parent, false);
    object->set_localScale(scale);
}

}  // namespace

// Copies just the base and the two options. The cached references, the lists, the mode and the
// pending flag start fresh, so a copy needs its own Init and Show before it has any widgets.
CSettingsWindow::CSettingsWindow(const CSettingsWindow& other)
    : CWindowBase(other), listLayout(other.listLayout), forcePage2(other.forcePage2) {}

void CSettingsWindow::Awake() {
    // The first window to wake takes the hub's slot; a later one finds it filled and leaves it
    // alone.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && !hub->GetSettingsWindow())
        hub->SetSlot(CManagerHub::ESlot::SettingsWindow, this);
}

std::int32_t CSettingsWindow::LayoutForCode(std::int32_t code) noexcept {
    // Element 0 only fills its place, so that the code can index the table directly. Codes 6 and 7
    // reuse the layouts of 3 and 5: code 6 gives 3, while 8 or -1 fails the range test and gives
    // 0.
    constexpr std::int32_t kLayouts[] = {0, 1, 2, 3, 4, 5, 3, 5};
    return code >= 1 && code <= 7 ? kLayouts[code] : 0;
}

std::string CSettingsWindow::Numbered(std::string_view prefix, std::int32_t n) {
    // Pads to at least two digits: "Group" with 3 gives "Group03", and "Entry" with 12 gives
    // "Entry12".
    return fmt::format("{}{:02d}", prefix, n);
}

// Looks the settings up on first use and keeps the reference. While the hub, the controller or its
// data is absent nothing is cached, so the next call tries again. Callers have to expect null.
CAccountSettings* CSettingsWindow::Settings() {
    if (!settings_) {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr;
        if (CAccountSettings* data = module19 ? module19->GetData() : nullptr) settings_ = data;
    }
    return settings_.get();
}

// The same look-up on first use as in Settings, but through the main controller. Null means that
// the list is not there yet, and a later call may find it.
CModule3Cmd69List* CSettingsWindow::List() {
    if (!list_) {
        CMainController* mc = AppGlobals::GetMainController();
        if (CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr) list_ = list;
    }
    return list_.get();
}

// A missing list, a missing entry and an entry with count 0 all give 0. Use HasCountEntry where
// the difference matters.
std::int32_t CSettingsWindow::CountOf(std::int32_t itemId) {
    const CModule3Cmd69List* list = List();
    const TModule3Cmd69Entry* entry = list ? list->GetById(itemId) : nullptr;
    return entry ? entry->count : 0;
}

// True as soon as the list has an entry for kRunItem, even one whose count is 0.
bool CSettingsWindow::HasCountEntry() {
    const CModule3Cmd69List* list = List();
    return list && list->GetById(kRunItem);
}

// Without the settings: page-2 flag off, page switch on, layout 0, target
// 0, both item switches off.
bool CSettingsWindow::GetPage2Flag() { return Settings() && Settings()->GetAutoFlagB(); }
bool CSettingsWindow::GetPageSwitch() { return !Settings() || Settings()->GetSwitchA(); }
std::int32_t CSettingsWindow::GetLayoutCode() { return Settings() ? Settings()->GetLayoutCode() : 0; }
std::int32_t CSettingsWindow::GetTargetValue() { return Settings() ? Settings()->GetTargetValue() : 0; }
// The letters shift by one here: the window's switch A is the settings' switch B, and its switch B
// is their switch C. The settings' own switch A holds the page switch, so mixing them up would
// change the sub-page instead of an item switch.
bool CSettingsWindow::GetItemSwitchA() { return Settings() && Settings()->GetSwitchB(); }
bool CSettingsWindow::GetItemSwitchB() { return Settings() && Settings()->GetSwitchC(); }

// Stores the value and shows it on both sub-pages at once, so the labels agree whichever of them
// is opened next. Page 1 has its own target label, which is not touched here.
void CSettingsWindow::SetTarget(std::int32_t value) {
    if (CAccountSettings* settings = Settings()) settings->SetTargetValue(value);
    ShowNumber(targetLabelA_, value);
    ShowNumber(targetLabelB_, value);
}

void CSettingsWindow::SetCountLabels(std::int32_t n) {
    ShowNumber(countLabelA_, n);
    ShowNumber(countLabelB_, n);
}

// Sets the tick and the stored value together. It leaves the other switch alone; the rule that
// they exclude each other is kept by OnSwitchAChanged and OnSwitchBChanged.
void CSettingsWindow::SetSwitchA(bool on) {
    if (UICheckbox* box = switchACheckbox_.get()) box->set_isChecked(on);
    if (CAccountSettings* settings = Settings()) settings->SetSwitchB(on);
}

void CSettingsWindow::SetSwitchB(bool on) {
    if (UICheckbox* box = switchBCheckbox_.get()) box->set_isChecked(on);
    if (CAccountSettings* settings = Settings()) settings->SetSwitchC(on);
}

// Reads each of the three switches and writes the same value back, which also brings the two
// checkboxes in line with the settings. The defaults-applied mark is cleared last; SetUp tests it
// to decide whether it has to call this.
void CSettingsWindow::SyncSwitches() {
    if (CAccountSettings* settings = Settings()) settings->SetSwitchA(GetPageSwitch());
    SetSwitchA(GetItemSwitchA());
    SetSwitchB(GetItemSwitchB());
    if (CAccountSettings* settings = Settings()) settings->SetDefaultsApplied(false);
}

// SetupGroup appends to the value panel lists and SetUp does not empty them first, so without this
// a second set-up would keep the earlier panels ahead of the new ones. The cached settings and
// item list stay, since the confirm handlers still use the settings after closing.
void CSettingsWindow::ClearLists() {
    valueButtonsA_.clear();
    valueButtonsB_.clear();
    entries_.clear();
    shownEntries_.clear();
    valuePanelsA_.clear();
    valuePanelsB_.clear();
}

void CSettingsWindow::RequestClose() {
    // The switches are saved and the lists emptied before the base class closes the window.
    Guard([this] {
        SyncSwitches();
        ClearLists();
    });
    CWindowBase::RequestClose();
}

// The window stack shows a root with all its children; the pages are set
// up (and hidden) once it shows.
void CSettingsWindow::Init() { startPending_ = true; }

void CSettingsWindow::Show() {
    CWindowBase::Show();
    // The flag stays set while there is no root, so a later Show tries again. Once SetUp has run,
    // further Shows leave the pages as they are until Init is called again.
    if (!startPending_ || !GetRoot()) return;
    startPending_ = false;
    SetUp();
}

// The order matters: page 1, then the source groups, whose panels SetupGroup sorts into the two
// lists, then the display groups and labels, then the moves between them, and only at the end the
// first Refresh, which needs all of these.
void CSettingsWindow::SetUp() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        page1Root_ = CCommonUtil::FindChild(root, kPage1Root);
        page2Root_ = CCommonUtil::FindChild(root, kPage2Root);
        // Both pages start hidden. RefreshPage2 shows page 2 by itself, while page 1 is shown at
        // the end of this method.
        SetSettingsActive(page1Root_.get(), false);
        SetSettingsActive(page2Root_.get(), false);
        // BuildPage1 returns early when there is no page-1 root, so a bar kept from an earlier
        // set-up has to be dropped here.
        countBar_.reset();
        entries_.clear();
        BuildPage1();

        engine::GameObject* page2 = page2Root_.get();
        // Both sources have to be set before SetupGroup is called, because it compares its group
        // with them to choose the list for the panels.
        sourceA_ = page2 ? CCommonUtil::FindChildComponent<UIPanel>(page2, kSubPageA) : nullptr;
        sourceB_ = page2 ? CCommonUtil::FindChildComponent<UIPanel>(page2, kSubPageB) : nullptr;
        if (UIPanel* a = sourceA_.get()) SetupGroup(a->gameObject());
        if (UIPanel* b = sourceB_.get()) SetupGroup(b->gameObject());

        engine::GameObject* display = page2 ? CCommonUtil::FindChild(page2, kDisplay) : nullptr;
        displayA_ = display ? CCommonUtil::FindChildComponent<UIPanel>(display, kSubPageA) : nullptr;
        displayB_ = display ? CCommonUtil::FindChildComponent<UIPanel>(display, kSubPageB) : nullptr;
        WireDisplayGroup(displayA_.get(), false);
        WireDisplayGroup(displayB_.get(), true);
        switchACheckbox_.reset();
        switchBCheckbox_.reset();
        // The two checkboxes are looked up under display group B only. Their callbacks hold a
        // reference to the window and test it at each change instead of relying on a plain
        // pointer.
        if (UIPanel* b = displayB_.get()) {
            engine::Ref<CSettingsWindow> self(this);
            switchACheckbox_ = CCommonUtil::FindChildComponent<UICheckbox>(b->gameObject(), kSwitchA);
            switchBCheckbox_ = CCommonUtil::FindChildComponent<UICheckbox>(b->gameObject(), kSwitchB);
            if (UICheckbox* box = switchACheckbox_.get())
                box->onStateChange = [self](bool on) {
                    if (CSettingsWindow* w = self.get()) w->Guard([w, on] { w->OnSwitchAChanged(on); });
                };
            if (UICheckbox* box = switchBCheckbox_.get())
                box->onStateChange = [self](bool on) {
                    if (CSettingsWindow* w = self.get()) w->Guard([w, on] { w->OnSwitchBChanged(on); });
                };
        }

        engine::GameObject* labels = page2 ? CCommonUtil::FindChild(page2, kLabelPanel) : nullptr;
        const auto label = [labels](std::string_view name) {
            return labels ? CCommonUtil::FindChildComponent<UILabel>(labels, name) : nullptr;
        };
        // The labels are looked up while they still sit under the label panel; the moves below
        // take them out of it.
        countLabelA_ = label(kCountA);
        targetLabelA_ = label(kTargetA);
        countLabelB_ = label(kCountB);
        targetLabelB_ = label(kTargetB);
        item20002LabelB_ = label(kItem20002B);
        item10002LabelB_ = label(kItem10002B);

        // The value panels come from the source groups and the labels from the label panel, but
        // both belong on the display groups, so they change parent here. Group B takes two more
        // labels than A, for the counts of kItemA and kItemB.
        if (UIPanel* a = displayA_.get()) {
            for (const auto& panel : valuePanelsA_)
                if (panel) MoveUnder(panel->transform(), a->transform());
            // The list holds pointers to the members, so the references themselves are not copied.
            for (const auto* l : {&countLabelA_, &targetLabelA_})
                if (UILabel* lab = l->get()) MoveUnder(lab->transform(), a->transform());
        }
        if (UIPanel* b = displayB_.get()) {
            for (const auto& panel : valuePanelsB_)
                if (panel) MoveUnder(panel->transform(), b->transform());
            for (const auto* l : {&countLabelB_, &targetLabelB_, &item20002LabelB_, &item10002LabelB_})
                if (UILabel* lab = l->get()) MoveUnder(lab->transform(), b->transform());
        }

        if (forcePage2)
            if (CAccountSettings* settings = Settings()) settings->SetFlagB(true);
        // Mode 0 stands for no page yet; the Refresh below sets 1, 2 or 3.
        mode_ = 0;
        if (GetPage2Flag()) {
            // Runs only while the defaults-applied mark is set, and SyncSwitches clears that mark,
            // so the next set-up skips this unless it was set again.
            if (CAccountSettings* settings = Settings(); settings && settings->IsDefaultsApplied()) {
                if (GetItemSwitchA() && CountOf(kItemB) <= 0) SetSwitchB(false);
                SyncSwitches();
            }
            Refresh();
        } else {
            Refresh();
            // RefreshPage1 fills the page but does not touch its root, so the root is switched on
            // here.
            SetSettingsActive(page1Root_.get(), true);
        }
    });
}

// Collects the numbered buttons in two passes, the list container first and then the four groups
// of the grid, hides all their groups and then wires the count bar. Each part that is not found is
// skipped, so a page with fewer widgets still works.
void CSettingsWindow::BuildPage1() {
    engine::GameObject* page1 = page1Root_.get();
    if (!page1) return;
    engine::Ref<CSettingsWindow> self(this);
    const auto onEntry = [self](std::int32_t id) {
        if (CSettingsWindow* w = self.get()) w->Guard([w, id] { w->OnEntryButton(id); });
    };
    // Wires the pair of confirm buttons under one holder. It is used for the list container and
    // for the count bar, since either can be the one on view.
    const auto confirm = [self](engine::GameObject* holder) {
        if (!holder) return;
        if (engine::GameObject* c1 = CCommonUtil::FindChild(holder, kConfirm1))
            CCommonUtil::SetupImageButton(c1, [self] {
                if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm1(); });
            });
        if (engine::GameObject* c2 = CCommonUtil::FindChild(holder, kConfirm2))
            CCommonUtil::SetupImageButton(c2, [self] {
                if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm2(); });
            });
    };
    labelPanel1_ = CCommonUtil::FindChildComponent<UIPanel>(page1, kLabelPanel);
    if (UIPanel* labels = labelPanel1_.get()) {
        countLabel1_ = CCommonUtil::FindChildComponent<UILabel>(labels->gameObject(), kCountLabel);
        targetLabel1_ = CCommonUtil::FindChildComponent<UILabel>(labels->gameObject(), kTargetLabel);
    }
    if (UIPanel* container = CCommonUtil::FindChildComponent<UIPanel>(page1, kFixedNames[5])) {
        AddListEntries(container);
        confirm(container->gameObject());
    }
    if (UIPanel* grid = CCommonUtil::FindChildComponent<UIPanel>(page1, kGrid)) {
        for (std::int32_t g = 1; g <= 4; ++g) {
            UIPanel* group = CCommonUtil::FindChildComponent<UIPanel>(grid->gameObject(), Numbered(kGroupPrefix, g));
            if (!group) continue;
            // The names run from Entry01 to Entry20 and gaps are allowed: an absent number just
            // adds no entry.
            for (std::int32_t id = 1; id <= 20; ++id) {
                engine::GameObject* object = CCommonUtil::FindChild(group->gameObject(), Numbered(kEntryPrefix, id));
                CImageButton* button = object ? object->GetComponent<CImageButton>() : nullptr;
                if (!button) continue;
                // ShowEntries compares this id with the item count and OnEntryButton stores the
                // clicked one as the target, so it has to be the number from the name.
                button->id = id;
                button->SetOnClick(onEntry);
                entries_.push_back({g, group, button});
            }
        }
    }
    // Many entries share one group, so the activeSelf test lets each group be switched off just
    // once. ShowEntries switches the chosen one on again.
    for (const CSettingsEntry& entry : entries_)
        if (UIPanel* group = entry.group.get(); group && group->gameObject()->activeSelf())
            group->gameObject()->SetActive(false);
    countBar_ = CCommonUtil::FindChildComponent<UIPanel>(page1, kCountBar);
    UIPanel* bar = countBar_.get();
    if (!bar) return;
    // There are 21 places so that the ids 3, 5, 10 and 20 can index the table directly. The places
    // between them stay empty, so readers have to test for null.
    countButtonTable_.assign(21, {});
    for (std::size_t i = 0; i < kCountButtons.size(); ++i) {
        engine::GameObject* object = CCommonUtil::FindChild(bar->gameObject(), kCountButtons[i]);
        CImageButton* button = object ? object->GetComponent<CImageButton>() : nullptr;
        countButtons_[i] = button;
        if (!button) continue;
        button->id = kCountIds[i];
        button->SetOnClick([self](std::int32_t id) {
            if (CSettingsWindow* w = self.get()) w->Guard([w, id] { w->OnCountButton(id); });
        });
        countButtonTable_[static_cast<std::size_t>(kCountIds[i])] = button;
    }
    // In the list layout the numbered entries do the work of the count buttons. The bar itself
    // stays for its confirm buttons.
    if (listLayout)
        for (const auto& button : countButtonTable_) SetSettingsActive(button, false);
    confirm(bar->gameObject());
    confirm1_ = CCommonUtil::FindChildComponent<CImageButton>(bar->gameObject(), kConfirm1);
    confirm2_ = CCommonUtil::FindChildComponent<CImageButton>(bar->gameObject(), kConfirm2);
}

// These entries get group number 0. RefreshPage1 compares group numbers only with an index of 1 or
// more, so they never match that way and are picked by the container's name instead.
void CSettingsWindow::AddListEntries(UIPanel* container) {
    engine::Ref<CSettingsWindow> self(this);
    for (std::int32_t id = 1; id <= 20; ++id) {
        engine::GameObject* object = CCommonUtil::FindChild(container->gameObject(), Numbered(kEntryPrefix, id));
        CImageButton* button = object ? object->GetComponent<CImageButton>() : nullptr;
        if (!button) continue;
        button->id = id;
        button->SetOnClick([self](std::int32_t clicked) {
            if (CSettingsWindow* w = self.get()) w->Guard([w, clicked] { w->OnEntryButton(clicked); });
        });
        entries_.push_back({0, container, button});
    }
}

// Wires the confirm buttons of one source group and the value buttons in its panels Panel01 to
// Panel05, then records each panel for RefreshPage2 to choose from.
void CSettingsWindow::SetupGroup(engine::GameObject* group) {
    engine::Ref<CSettingsWindow> self(this);
    if (engine::GameObject* c1 = CCommonUtil::FindChild(group, kConfirm1))
        CCommonUtil::SetupImageButton(c1, [self] {
            if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm1(); });
        });
    if (engine::GameObject* c2 = CCommonUtil::FindChild(group, kConfirm2))
        CCommonUtil::SetupImageButton(c2, [self] {
            if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm2(); });
        });
    // A group that is neither source still has its buttons wired, but its panels go into no list
    // and RefreshPage2 could not show them.
    const bool isA = sourceA_.get() && group == sourceA_->gameObject();
    const bool isB = !isA && sourceB_.get() && group == sourceB_->gameObject();
    for (std::int32_t n = 1; n <= 5; ++n) {
        UIPanel* panel = CCommonUtil::FindChildComponent<UIPanel>(group, Numbered(kValuePanelPrefix, n));
        if (!panel) continue;
        for (CImageButton* button : panel->gameObject()->GetComponentsInChildren<CImageButton>(true)) {
            const std::string& name = button->gameObject()->name();
            std::size_t start = 0;
            bool numbered = false;
            // Splits the name at its underscores and keeps the last piece that parses as a number:
            // for "Value_3_10" the id becomes 3 and then 10. With an underscore at the very end,
            // start equals the size once, which substr still accepts; the next step ends the loop.
            while (start <= name.size()) {
                const std::size_t end = std::min(name.find('_', start), name.size());
                std::int32_t value = 0;
                if (CCommonUtil::TryParseDigits(std::string_view(name).substr(start, end - start), value)) {
                    button->id = value;
                    numbered = true;
                }
                start = end + 1;
            }
            // A button with no number in its name keeps the id it had and gets no value click.
            if (numbered)
                button->SetOnClick([self](std::int32_t id) {
                    if (CSettingsWindow* w = self.get()) w->Guard([w, id] { w->OnValueButton(id); });
                });
        }
        if (isA) valuePanelsA_.push_back(panel);
        else if (isB) valuePanelsB_.push_back(panel);
    }
}

// Recognises the buttons by their object names. Both sub-page links carry the id of the sub-page
// they sit on, 1 for A and 2 for B, so their handlers can tell where the click came from. The link
// that leads to its own sub-page is hidden.
void CSettingsWindow::WireDisplayGroup(UIPanel* group, bool subPageB) {
    if (!group) return;
    engine::Ref<CSettingsWindow> self(this);
    const std::int32_t pageId = subPageB ? 2 : 1;
    for (CImageButton* button : group->gameObject()->GetComponentsInChildren<CImageButton>(true)) {
        const std::string& name = button->gameObject()->name();
        if (name == kConfirm1) {
            button->SetClickAction([self] {
                if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm1(); });
            });
        } else if (name == kConfirm2) {
            button->SetClickAction([self] {
                if (CSettingsWindow* w = self.get()) w->Guard([w] { w->OnConfirm2(); });
            });
        } else if (name == kToSubPageB) {
            button->id = pageId;
            button->SetOnClick([self](std::int32_t id) {
                if (CSettingsWindow* w = self.get()) w->Guard([w, id] { w->OnShowSubPageB(id); });
            });
            if (subPageB) button->gameObject()->SetActive(false);
        } else if (name == kToSubPageA) {
            button->id = pageId;
            button->SetOnClick([self](std::int32_t id) {
                if (CSettingsWindow* w = self.get()) w->Guard([w, id] { w->OnShowSubPageA(id); });
            });
            if (!subPageB) button->gameObject()->SetActive(false);
        }
    }
}

// Takes the mode from the settings and fills that page: 1 with the page-2 flag off, 2 with it on
// and the page switch off, 3 with both on. A handler that changes the page switch has to call this
// for the change to show.
void CSettingsWindow::Refresh() {
    Guard([this] {
        if (!GetPage2Flag()) {
            mode_ = 1;
            RefreshPage1();
        } else {
            mode_ = GetPageSwitch() ? 3 : 2;
            RefreshPage2();
        }
    });
}

// Fills the labels of page 1 and then either picks one group of entries, in the list layout, or
// updates the count buttons. It does nothing while the page-2 flag is on.
void CSettingsWindow::RefreshPage1() {
    if (GetPage2Flag()) return;
    ShowNumber(countLabel1_, CountOf(kRunItem));
    if (Settings()) ShowNumber(targetLabel1_, GetTargetValue());
    const std::int32_t best = Settings() ? Settings()->GetChosenItemIndex() : 0;
    const std::int32_t code = GetLayoutCode();
    if (listLayout) {
        if (best >= 1) {
            shownEntries_.clear();
            for (const CSettingsEntry& entry : entries_) {
                const UIPanel* group = entry.group.get();
                const std::string name = group ? group->gameObject()->name() : std::string();
                bool pass = false;
                // Some layout codes fix the group by name: 4 takes Group04, 6 takes Group03, and 5
                // and 7 take the list container. For the other codes the group number decides, so
                // code 2 with index 3 passes the entries of Group03.
                switch (code) {
                    case 4: pass = name == kFixedNames[4]; break;
                    case 5:
                    case 7: pass = name == kFixedNames[5]; break;
                    case 6: pass = name == kFixedNames[3]; break;
                    default: pass = entry.groupNumber == best; break;
                }
                if (pass) shownEntries_.push_back(entry);
            }
            ShowEntries();
            if (UIPanel* bar = countBar_.get()) {
                // For codes 5 and 7 the list container is on view, and BuildPage1 wired confirm
                // buttons in it, so the bar is hidden.
                if (code == 5 || code == 7) {
                    if (bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(false);
                } else {
                    bar->gameObject()->SetActive(true);
                }
            }
        } else if (UIPanel* bar = countBar_.get()) {
            // With an index below 1 no group is chosen: the shown entries stay as they were and
            // just the bar appears.
            bar->gameObject()->SetActive(true);
        }
        return;
    }
    const bool hasCount = HasCountEntry();
    const std::int32_t count = CountOf(kRunItem);
    // Buttons up to the count of kRunItem are unselected and the others disabled: with a count of
    // 7 that unselects 3 and 5 and disables 10 and 20. Without an entry for the item all of them
    // are disabled. The size test covers a table that was not built.
    for (std::int32_t id = 1; id <= 20 && id < static_cast<std::int32_t>(countButtonTable_.size()); ++id) {
        CImageButton* button = countButtonTable_[static_cast<std::size_t>(id)].get();
        if (!button) continue;
        if (hasCount && id <= count) button->SetSelected(false);
        else button->SetEnabled(false);
    }
}

// RefreshPage1 lets through entries of one group only, so activating the group of the first is
// enough. With a count of 12, the entries 1 to 12 are unselected and 13 to 20 disabled.
void CSettingsWindow::ShowEntries() {
    if (shownEntries_.empty()) return;
    if (UIPanel* group = shownEntries_.front().group.get()) group->gameObject()->SetActive(true);
    const bool hasCount = HasCountEntry();
    const std::int32_t count = CountOf(kRunItem);
    for (const CSettingsEntry& entry : shownEntries_) {
        CImageButton* button = entry.button.get();
        if (!button) continue;
        if (hasCount && button->id <= count) button->SetSelected(false);
        else button->SetEnabled(false);
    }
}

// Fills and shows the sub-page that mode_ names, 3 for B and 2 for A. Page 1 and the other
// sub-page are hidden before the right source and display groups come on.
void CSettingsWindow::RefreshPage2() {
    if (mode_ != 2 && mode_ != 3) return;
    const bool b = mode_ == 3;
    // Layout 0 gives "Panel00", which is not among the numbers SetupGroup looks for. Then no panel
    // matches and the button list stays as it was.
    const std::string panelName = Numbered(kValuePanelPrefix, LayoutForCode(GetLayoutCode()));
    std::vector<engine::Ref<UIPanel>>& panels = b ? valuePanelsB_ : valuePanelsA_;
    std::vector<engine::Ref<CImageButton>>& buttons = b ? valueButtonsB_ : valueButtonsA_;
    for (const auto& ref : panels) {
        UIPanel* panel = ref.get();
        if (!panel || panel->gameObject()->name() != panelName) continue;
        panel->gameObject()->SetActive(true);
        // Only the direct children of the panel are taken, in their child order, so the list holds
        // the buttons of the panel now shown and none of an earlier one.
        buttons.clear();
        engine::Transform* t = panel->transform();
        for (std::int32_t i = 0; i < t->childCount(); ++i)
            if (CImageButton* button = t->GetChild(i)->gameObject()->GetComponent<CImageButton>())
                buttons.push_back(button);
        break;
    }
    // This also writes the same target back to the settings. SelectValue has to follow the
    // rebuilding of the button list above, or it would mark the buttons of the previous panel.
    SetTarget(GetTargetValue());
    SetCountLabels(CountOf(kRunItem));
    ShowNumber(item10002LabelB_, CountOf(kItemA));
    ShowNumber(item20002LabelB_, CountOf(kItemB));
    SelectValue(GetTargetValue());
    if (b) {
        // Each checkbox is visible only while its item's count is above 0, but its tick is set
        // either way.
        if (UICheckbox* box = switchACheckbox_.get()) {
            box->set_isChecked(GetItemSwitchA());
            box->gameObject()->SetActive(CountOf(kItemA) > 0);
        }
        if (UICheckbox* box = switchBCheckbox_.get()) {
            box->set_isChecked(GetItemSwitchB());
            box->gameObject()->SetActive(CountOf(kItemB) > 0);
        }
    }
    SetSettingsActive(countBar_, false);
    SetSettingsActive(labelPanel1_, false);
    SetSettingsActive(page1Root_.get(), false);
    // Page 2 shows with either of its sub-pages.
    SetSettingsActive(page2Root_.get(), true);
    SetSettingsActive(b ? displayA_ : displayB_, false);
    SetSettingsActive(b ? sourceA_ : sourceB_, false);
    SetSettingsActive(b ? sourceB_ : sourceA_, true);
    SetSettingsActive(b ? displayB_ : displayA_, true);
    // Remembers the sub-page on view, so the next Refresh with the page-2 flag on comes back to
    // it.
    if (CAccountSettings* settings = Settings()) settings->SetSwitchA(b);
}

// Selects the buttons with this id and unselects the others in the current sub-page's list. An id
// that no button has leaves none selected.
void CSettingsWindow::SelectValue(std::int32_t id) {
    if (mode_ != 2 && mode_ != 3) return;
    for (const auto& ref : mode_ == 3 ? valueButtonsB_ : valueButtonsA_)
        if (CImageButton* button = ref.get()) button->SetSelected(button->id == id);
}

// The click handlers of page 1 write the label first and then store what this reads back from it.
// Without a label the result is 0.
std::int32_t CSettingsWindow::ReadPage1Target() const {
    const UILabel* label = targetLabel1_.get();
    return label ? CCommonUtil::ParseIntSafe(label->text()) : 0;
}

void CSettingsWindow::OnCountButton(std::int32_t id) {
    // Ids from 0 to 20 pass the range test; those without a button, such as 0 or 4, end at the
    // null test below.
    if (countButtonTable_.empty() || id < 0 || id >= static_cast<std::int32_t>(countButtonTable_.size())) return;
    CImageButton* chosen = countButtonTable_[static_cast<std::size_t>(id)].get();
    if (!chosen || !HasCountEntry()) return;
    // Disabled buttons are passed over, so clearing the old choice does not change their state.
    for (std::size_t i = 1; i <= 20 && i < countButtonTable_.size(); ++i)
        if (CImageButton* button = countButtonTable_[i].get(); button && button->IsEnabled()) button->SetSelected(false);
    chosen->SetSelected(true);
    if (UILabel* label = targetLabel1_.get()) label->set_text(std::to_string(id));
    if (CAccountSettings* settings = Settings()) settings->SetTargetValue(ReadPage1Target());
}

void CSettingsWindow::OnEntryButton(std::int32_t id) {
    if (shownEntries_.empty()) return;
    // One pass both selects the clicked entry and unselects the other enabled ones. Only the shown
    // entries take part, so nothing happens before a group has been chosen.
    for (const CSettingsEntry& entry : shownEntries_)
        if (CImageButton* button = entry.button.get(); button && button->IsEnabled()) button->SetSelected(button->id == id);
    if (UILabel* label = targetLabel1_.get()) label->set_text(std::to_string(id));
    if (CAccountSettings* settings = Settings()) settings->SetTargetValue(ReadPage1Target());
}

// SelectValue does nothing outside modes 2 and 3, but the value is stored in any mode.
void CSettingsWindow::OnValueButton(std::int32_t id) {
    SelectValue(id);
    SetTarget(id);
}

void CSettingsWindow::OnConfirm1() {
    // Closing comes first, so the switches are already written back to the settings when the
    // action runs on them.
    RequestClose();
    if (CAccountSettings* settings = Settings()) settings->RunAction(kStopAction);
}

void CSettingsWindow::OnConfirm2() {
    CScreenLogger::Log(fmt::format("{}confirm 2 with {} rounds of {}", kLogPrefix, GetTargetValue(), CountOf(kRunItem)));
    RequestClose();
    if (CAccountSettings* settings = Settings()) settings->RunAction(kRunningAction);
}

void CSettingsWindow::OnShowSubPageB(std::int32_t id) {
    // Only the link on sub-page A, which carries 1, leads to B; a click from B itself is ignored.
    // The switch is stored first because Refresh takes the mode from it.
    if (id != 1) return;
    if (CAccountSettings* settings = Settings()) settings->SetSwitchA(true);
    Refresh();
}

void CSettingsWindow::OnShowSubPageA(std::int32_t id) {
    // The mirror case: only the link on sub-page B, which carries 2, leads back to A.
    if (id != 2) return;
    if (CAccountSettings* settings = Settings()) settings->SetSwitchA(false);
    Refresh();
}

// Turning A on turns B off and turning A off turns B on, so after a change by hand exactly one of
// the two is on.
void CSettingsWindow::OnSwitchAChanged(bool on) {
    SetSwitchA(on);
    SetSwitchB(!on);
}

void CSettingsWindow::OnSwitchBChanged(bool on) {
    SetSwitchB(on);
    SetSwitchA(!on);
}
