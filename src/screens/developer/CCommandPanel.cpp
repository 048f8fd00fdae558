/*
 * Builds a panel of test buttons, number fields and switches from a prefab, wires its controls to
 * handlers of the component, and keeps the typed numbers clean. EnsureCreated makes the object
 * tree once, and SetUp then binds it section by section through paths below the root. Plain
 * buttons reach their handler by name through an added UIButtonMessage, while check boxes and some
 * image buttons get a function that holds a reference to the component. Lookups go through
 * panelRootRef_, so it has to be set before anything is bound. On frames with a key down in debug
 * mode, Update strips unwanted characters from the visible fields, and the parsers turn what is
 * left into numbers.
 */
#include "screens/developer/CCommandPanel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPopupList.h"
#include "ui/CImageButton.h"

// The tables and bindings below name their handlers as text, and those texts are the names
// registered here. Renaming a handler means changing both places, because the compiler can't
// compare the texts with the methods.
ENGINE_REGISTER(CCommandPanel, ENGINE_METHOD(GrantKind9), ENGINE_METHOD(GrantKind10), ENGINE_METHOD(SendCmd51),
                ENGINE_METHOD(SendValueCommand), ENGINE_METHOD(SendCmd13), ENGINE_METHOD(SendCmd14),
                ENGINE_METHOD(SendCmd16), ENGINE_METHOD(SendCmd17), ENGINE_METHOD(SendCmd18), ENGINE_METHOD(SendCmd30),
                ENGINE_METHOD(SendCmd35), ENGINE_METHOD(SendCmd36), ENGINE_METHOD(SendCmd37), ENGINE_METHOD(SendCmd41),
                ENGINE_METHOD(SendCmd42), ENGINE_METHOD(SendCmd43), ENGINE_METHOD(SendCmd45), ENGINE_METHOD(SendCmd46A),
                ENGINE_METHOD(SendCmd46B), ENGINE_METHOD(SendCmd47), ENGINE_METHOD(SendCmd48), ENGINE_METHOD(SendCmd49),
                ENGINE_METHOD(SendCmd52), ENGINE_METHOD(SendCmd53), ENGINE_METHOD(SendCmd54), ENGINE_METHOD(SendCmd57),
                ENGINE_METHOD(SendCmd58), ENGINE_METHOD(SendCmd59), ENGINE_METHOD(SendCmd60), ENGINE_METHOD(SendCmd70),
                ENGINE_METHOD(SendModule4Cmd1), ENGINE_METHOD(ToggleMarkAll), ENGINE_METHOD(ConfirmCmd40),
                ENGINE_METHOD(ShowEventModel), ENGINE_METHOD(RunEventHandler), ENGINE_METHOD(StartMiniGame),
                ENGINE_METHOD(MiniGameAction1), ENGINE_METHOD(MiniGameAction2), ENGINE_METHOD(PlayChosenEffect),
                ENGINE_METHOD(PlayFixedEffect), ENGINE_METHOD(PlaySoundFromFields), ENGINE_METHOD(StopSoundFromField),
                ENGINE_METHOD(ApplyScreenEffect), ENGINE_METHOD(ResetGameFromPanel), ENGINE_METHOD(OpenWindowA),
                ENGINE_METHOD(OpenWindowB), ENGINE_METHOD(ShowOnlyWindowC), ENGINE_METHOD(ToggleImageHitTest),
                ENGINE_METHOD(ReportResult), ENGINE_METHOD(ReportResultText), ENGINE_METHOD(EnqueueNamedAsset),
                ENGINE_METHOD(OpenSlotListWindow), ENGINE_METHOD(OpenHubChildWindow), ENGINE_METHOD(ReloadTable13),
                ENGINE_METHOD(TogglePlayerLinkedFlag));

namespace {

// Each name is the path of a section directly below the root, and a section may be absent from the
// prefab. Field paths such as "Event/Index" repeat the name as plain text, so a changed constant
// needs its paths changed too.
constexpr std::string_view kEventSection = "Event";
constexpr std::string_view kReportSection = "Report";
constexpr std::string_view kSoundSection = "Sound";
constexpr std::string_view kGrantSection = "Grant";
constexpr std::string_view kValueSection = "Value";
constexpr std::string_view kCmd48Section = "Cmd48";
constexpr std::string_view kTextSection = "Text";
constexpr std::string_view kCmd13Section = "Cmd13";
constexpr std::string_view kTable20Section = "Table20";
constexpr std::string_view kModule19Section = "Module19";
constexpr std::string_view kMiniGameSection = "MiniGame";
constexpr std::string_view kScreenEffectSection = "ScreenEffect";
constexpr std::string_view kEffectSection = "Effect";

// Buttons that send their function's message to the panel, by path.
struct TButton {
    std::string_view path;
    std::string_view function;
};
// Paths count from the panel's root. BindButtonMessage skips a path the prefab lacks without a
// word, so a misspelled row shows up only as a button that does nothing.
constexpr TButton kButtons[] = {
    {"First/Button", "ShowEventModel"},
    {"Event/Run", "RunEventHandler"},
    {"MiniGame/Start", "StartMiniGame"},
    {"MiniGame/Action1", "MiniGameAction1"},
    {"MiniGame/Action2", "MiniGameAction2"},
    {"Effect/Play", "PlayChosenEffect"},
    {"Effect/Fixed", "PlayFixedEffect"},
    {"Report/Send", "ReportResult"},
    {"Report/TextButton", "ReportResultText"},
    {"Sound/Play", "PlaySoundFromFields"},
    {"Sound/Stop", "StopSoundFromField"},
    {"Grant/GrantKind9", "GrantKind9"},
    {"Grant/GrantKind10", "GrantKind10"},
    {"Grant/SendCmd51", "SendCmd51"},
    {"Grant/ConfirmCmd40", "ConfirmCmd40"},
    {"Cmd48/Send", "SendCmd48"},
    {"Text/Send", "SendCmd30"},
    {"ScreenEffect/Apply", "ApplyScreenEffect"},
    {"Table20/SendCmd42", "SendCmd42"},
    {"Table20/SendCmd43", "SendCmd43"},
    {"Module19/SendCmd47", "SendCmd47"},
};
// The request row of buttons named for their functions.
constexpr std::string_view kRequestButtons[] = {
    "SendCmd14", "SendCmd16", "SendCmd17", "SendCmd18", "SendCmd36", "SendCmd41", "SendCmd45", "SendCmd46A",
    "SendCmd46B", "SendCmd49", "SendCmd52", "SendCmd53", "SendCmd54", "SendCmd57", "SendCmd58", "SendCmd59",
    "ToggleMarkAll", "ResetGameFromPanel"};
// The object has the same name as the function, so one entry gives both: "OpenWindowA" is bound at
// "Windows/OpenWindowA".
constexpr std::string_view kWindowButtons[] = {"OpenWindowA", "OpenWindowB", "ShowOnlyWindowC", "ToggleImageHitTest",
                                              "SendCmd60", "SendCmd70"};
// The tool row of buttons named for their functions.
constexpr std::string_view kToolButtons[] = {"EnqueueNamedAsset", "OpenSlotListWindow", "OpenHubChildWindow",
                                            "TogglePlayerLinkedFlag"};

// Characters a number field keeps: digits and a minus sign; a decimal field
// also its point.
bool KeptInInteger(char c) { return (c >= '0' && c <= '9') || c == '-'; }
// Characters are judged one by one, not by their place, so "1-2" passes the filter and is left to
// ParseSignedText.
bool KeptInDecimal(char c) { return KeptInInteger(c) || c == '.'; }

// Removes what the field may not hold; the text is written only when it changed.
void Clean(UIInput* field, bool (*kept)(char), std::size_t limit = std::string::npos) {
    // A missing field is accepted, so callers can hand over the result of Input unchecked.
    if (!field) return;
    const std::string& text = field->text();
    // The default limit is npos, which no size exceeds, so without a limit of its own a field is
    // dirty only through its characters.
    const bool dirty = std::any_of(text.begin(), text.end(), [kept](char c) { return !kept(c); }) ||
                       text.size() > limit;
    if (!dirty) return;
    std::string cleaned;
    for (char c : text)
        if (kept(c)) cleaned.push_back(c);
    // The limit applies after the filter, so dropped characters don't use up room: with a limit of
    // 3, "1a23" becomes "123", and "12345" is cut to "123".
    if (cleaned.size() > limit) cleaned.resize(limit);
    field->set_text(std::move(cleaned));
}

// A check box reports its first state when it starts, before anyone clicked
// it; that report of "off" sends nothing.
std::function<void(bool)> OnUserToggle(engine::Ref<CCommandPanel> self, void (CCommandPanel::*handler)(bool)) {
    // The flag lives inside the returned function, which is why the lambda is mutable, and each
    // check box bound this way counts its own first report. Reports of off, on, off reach the
    // handler as on, off; a first report of on is passed along.
    return [self, handler, started = false](bool on) mutable {
        const bool first = !started;
        started = true;
        if (first && !on) return;
        // The reference is resolved at each report, and a null result drops the report.
        if (CCommandPanel* p = self.get()) (p->*handler)(on);
    };
}

// Looks only on the object at the path itself, unlike Input, which also searches its children. A
// null root, an unknown path and a missing component all give null.
template <class T>
T* ComponentAt(const engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// The root is an object of its own, made by InstantiateUI, so it is destroyed here together with
// the component.
void CCommandPanel::OnDestroy() {
    if (engine::GameObject* root = panelRoot_.get()) AppGlobals::DestroyUIObject(root, true);
}

// Creates the panel on the first call. While a root exists the call returns at once and ignores
// its argument, so a panel that is already there is shown or hidden through ToggleVisible.
void CCommandPanel::EnsureCreated(bool visible) {
    if (panelRoot_) return;
    eventRecord_ = TEventContent{};
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 1, 1);
    panelRoot_ = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
    // Runs before the root is touched again because it throws when no object could be made. The
    // requested visibility is applied last, once everything is bound.
    SetUp();
    if (engine::GameObject* root = panelRoot_.get()) root->SetActive(visible);
}

// Gives null for a section the prefab lacks and also while panelRootRef_ is unset, so callers use
// it as the test for whether a section exists.
engine::GameObject* CCommandPanel::Section(std::string_view name) const {
    engine::GameObject* root = panelRootRef_.get();
    engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Finds the field on the object at the path or anywhere below it, inactive objects included, so
// fields of a hidden section can be filled too.
UIInput* CCommandPanel::Input(std::string_view path) const {
    engine::GameObject* root = panelRootRef_.get();
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponentInChildren<UIInput>(true) : nullptr;
}

// For fields that have to be there once their section is. The error text starts with the path,
// which tells which object the prefab lacks.
UIInput* CCommandPanel::RequireInput(std::string_view path) const {
    UIInput* input = Input(path);
    if (!input) throw engine::NullReferenceError(std::string(path) + std::string(kMissingButtonText));
    return input;
}

UICheckbox* CCommandPanel::Checkbox(std::string_view path) const {
    return ComponentAt<UICheckbox>(panelRootRef_.get(), path);
}

UIPopupList* CCommandPanel::Popup(std::string_view path) const {
    return ComponentAt<UIPopupList>(panelRootRef_.get(), path);
}

// Writes the field's actual text, not the placeholder that set_defaultText gives. A null field is
// ignored.
void CCommandPanel::SetDefault(UIInput* field, std::string_view text) const {
    if (field) field->set_text(std::string(text));
}

// The message goes to the object that carries this component, not to the prefab's root. Each call
// adds another component, so a path should be bound only once.
void CCommandPanel::BindButtonMessage(std::string_view path, std::string_view function) {
    engine::GameObject* root = panelRootRef_.get();
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    if (!t) return;
    UIButtonMessage* message = t->gameObject()->AddComponent<UIButtonMessage>();
    message->target = gameObject();
    message->functionName = std::string(function);
}

// Lets several buttons share one handler and differ by their id. Unlike BindButtonMessage, it logs
// a path that isn't found.
void CCommandPanel::BindButtonMessageWithId(std::string_view path, std::string_view function, std::int32_t id) {
    engine::GameObject* root = panelRootRef_.get();
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    if (!t) {
        engine::Debug::Log(std::string(path) + std::string(kMissingButtonText));
        return;
    }
    UIButtonMessage* message = t->gameObject()->AddComponent<UIButtonMessage>();
    message->target = gameObject();
    message->functionName = std::string(function);
    message->value = id;
    // An image button on the same object gets the id as well, so both components carry the same
    // number.
    if (CImageButton* button = t->gameObject()->GetComponent<CImageButton>()) button->id = id;
}

void CCommandPanel::SetUp() {
    engine::GameObject* root = panelRoot_.get();
    if (!root) throw engine::NullReferenceError("command panel: its prefab could not be made");
    // Has to come before every binding below, since Section, Input, Checkbox and Popup all search
    // from this reference and would find nothing without it.
    panelRootRef_ = root;
    root->transform()->set_localPosition({60.0f, 0.0f, -60.0f});
    // The size is in the root's own units. With the scale of 0.5 set further down, 165 by 360
    // covers 82.5 by 180 in the parent's units.
    if (engine::BoxCollider* box = root->GetComponent<engine::BoxCollider>()) box->set_size({165.0f, 360.0f, 0.0f});
    for (const TButton& b : kButtons) BindButtonMessage(b.path, b.function);
    for (std::string_view name : kRequestButtons) BindButtonMessage(std::string("Requests/") + std::string(name), name);
    for (std::string_view name : kWindowButtons) BindButtonMessage(std::string("Windows/") + std::string(name), name);
    BindSections();
    BindModule19Section();
    // Labels in front of the panel, in the main controller's font.
    if (CMainController* mc = AppGlobals::GetMainController())
        for (UILabel* label : root->GetComponentsInChildren<UILabel>(false)) {
            // The search is made without inactive objects, so a label that is inactive at this
            // moment keeps the font and depth of the prefab.
            mc->GiveDefaultFont(label);
            CCommonUtil::SetLocalZ(label->transform(), -10.0f);
        }
    // The grant modes are a radio pair, each its own group root.
    for (std::string_view path : {kTableModePath, kItemModePath})
        if (UICheckbox* box = Checkbox(path)) box->radioButtonRoot = box->transform()->parent();
    if (UICheckbox* repeat = Checkbox("Repeat/Group/Toggle")) {
        // Switched off before the handler is attached, so a report made by this call has no
        // handler to reach.
        repeat->set_isChecked(false);
        engine::Ref<CCommandPanel> self(this);
        repeat->onStateChange = [self](bool on) {
            if (CCommandPanel* p = self.get()) p->OnRepeatToggled(on);
        };
    }
    SetDefault(Input("Repeat/Group/Count"), kRepeatInitial);
    root->transform()->set_localScale({0.5f, 0.5f, 0.5f});
    // Written from markAll_ rather than left to the prefab, so the text agrees with the flag from
    // the start.
    SetLabelText(kMarkAllLabelPath, markAll_ ? kMarkAllOnText : kMarkAllOffText);
    if (UICheckbox* hidden = Checkbox("Hidden")) hidden->gameObject()->SetActive(false);
    if (UICheckbox* log = Checkbox("LogSwitch")) {
        CMainController* mc = AppGlobals::GetMainController();
        // The box takes over the current netLog state, or off without a main controller. This too
        // comes before the handler, so showing the state doesn't set it again.
        log->set_isChecked(mc && mc->netLog);
        engine::Ref<CCommandPanel> self(this);
        log->onStateChange = [self](bool on) {
            if (CCommandPanel* p = self.get()) p->OnLogSwitchToggled(on);
        };
    }
}

// A section may be missing as a whole, but one that exists must have all its required fields:
// RequireInput throws otherwise, and the rest of the setup doesn't run.
void CCommandPanel::BindSections() {
    if (Section(kEventSection)) {
        SetDefault(RequireInput("Event/Index"));
        for (int i = 1; i <= 5; ++i) SetDefault(RequireInput("Event/Number" + std::to_string(i)));
    }
    if (Section(kMiniGameSection))
        if (UIPopupList* popup = Popup("MiniGame/Choice")) {
            popup->items.assign(kMiniGameTexts.begin(), kMiniGameTexts.end());
            // The first entry becomes the selection, so the list of texts must not be empty. The
            // same holds for the two other popups below.
            popup->set_selection(popup->items.front());
        }
    if (Section(kReportSection)) {
        SetDefault(RequireInput("Report/X"));
        SetDefault(RequireInput("Report/Y"));
        // Width and height start with the current screen size, while the other fields of the
        // section get the default text.
        SetDefault(RequireInput("Report/Width"), std::to_string(engine::Screen::width()));
        SetDefault(RequireInput("Report/Height"), std::to_string(engine::Screen::height()));
        SetDefault(RequireInput("Report/Value"));
    }
    if (Section(kSoundSection)) SetDefault(RequireInput("Sound/Number"), kSoundNumberText);
    if (Section(kGrantSection)) {
        SetDefault(RequireInput("Grant/Id"));
        SetDefault(RequireInput("Grant/Count"));
    }
    if (Section(kValueSection)) {
        SetDefault(RequireInput("Value/A"));
        SetDefault(RequireInput("Value/B"));
        // Seven buttons share SendValueCommand: "Value/Sub20" carries the id 20, and so on up to
        // "Value/Sub26" with 26.
        for (int sub = 20; sub <= 26; ++sub)
            BindButtonMessageWithId("Value/Sub" + std::to_string(sub), "SendValueCommand", sub);
    }
    if (Section(kCmd48Section)) SetDefault(RequireInput("Cmd48/Number"));
    if (Section(kTextSection)) SetDefault(RequireInput("Text/Input"), kTextInitial);
    if (Section(kCmd13Section)) {
        // The ids 1 to 7 are likewise taken from the object names, here for the shared handler
        // SendCmd13.
        for (int sub = 1; sub <= 7; ++sub) BindButtonMessageWithId("Cmd13/Sub" + std::to_string(sub), "SendCmd13", sub);
        for (std::string_view path : {"Cmd13/A", "Cmd13/B", "Cmd13/C"}) SetDefault(RequireInput(path));
    }
    if (Section(kScreenEffectSection))
        if (UIPopupList* popup = Popup("ScreenEffect/Mode")) {
            popup->items.assign(kScreenEffectTexts.begin(), kScreenEffectTexts.end());
            popup->set_selection(popup->items.front());
        }
    // The debug flag counts at the moment of binding. Turning it on after the panel was built
    // makes CleaningPass treat the two fields, but doesn't bind these buttons.
    if (IsPairSectionEnabled()) {
        SetDefault(Input("Pair/A"));
        SetDefault(Input("Pair/B"));
        BindButtonMessageWithId("Pair/Send35", "SendCmd35", 35);
        SetDefault(Input("Pair/Format"));
        BindButtonMessage("Pair/Send4", "SendModule4Cmd1");
    }
    if (UIInput* value = Input("Requests/Value")) value->set_text({});
    if (UIInput* id = Input("Requests/Id")) id->set_text({});
    BindButtonMessageWithId("Tools/ReloadTable13", "ReloadTable13", 0);
    for (std::string_view name : kToolButtons) BindButtonMessage(std::string("Tools/") + std::string(name), name);
    // Sets the placeholder of the field, not its text, so the field itself is not filled in.
    if (UIInput* name = Input(kAssetNamePath)) name->set_defaultText(std::string(kAssetNamePlaceholder));
    if (UIInput* number = Input(kAssetNumberPath)) number->set_defaultText(std::string(kAssetNumberPlaceholder));
    if (Section(kTable20Section))
        for (std::string_view path : {"Table20/Id", "Table20/Value", "Table20/Count"}) SetDefault(RequireInput(path));
    if (UIPopupList* popup = Popup("Cmd70")) {
        popup->items.assign(kCmd70Texts.begin(), kCmd70Texts.end());
        popup->set_selection(popup->items.front());
    }
    // No section test guards this field, so every prefab must have it. It is looked up before the
    // flag is tested, so a missing one throws even with the flag at 0; the flag decides only
    // whether the text is filled in.
    if (UIInput* cmd37 = RequireInput("Windows/Cmd37"); AppGlobals::DebugFlag) SetDefault(cmd37);
    BindButtonMessageWithId("Windows/SendCmd37", "SendCmd37", 37);
}

// Binds Module19 and, after it, Module45 and Module43. The early return covers all three, so the
// last two are bound only in a prefab that also has a Module19 section.
void CCommandPanel::BindModule19Section() {
    engine::GameObject* section = Section(kModule19Section);
    if (!section) return;
    engine::Ref<CCommandPanel> self(this);
    // The paths given here count from the section, not from the root as in Input. OnUserToggle
    // wraps the handler so that an initial "off" isn't taken for a click.
    const auto onToggle = [&](std::string_view path, void (CCommandPanel::*handler)(bool)) {
        if (UICheckbox* box = CCommonUtil::FindChildComponent<UICheckbox>(section, path))
            box->onStateChange = OnUserToggle(self, handler);
    };
    onToggle("Cmd44", &CCommandPanel::OnCmd44Toggled);
    onToggle("Cmd50", &CCommandPanel::OnCmd50Toggled);
    onToggle("Cmd68", &CCommandPanel::OnCmd68Toggled);
    onToggle("Cmd62", &CCommandPanel::OnCmd62Toggled);
    onToggle("Flag", &CCommandPanel::OnModule19FlagToggled);
    // The helper itself captures by reference because it is used only within this method. The
    // click function outlives the method, so it holds its own copies of the reference and the
    // action.
    const auto onPress = [&](std::string_view path, void (CCommandPanel::*action)()) {
        if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(section, path))
            button->SetClickAction([self, action] {
                if (CCommandPanel* p = self.get()) (p->*action)();
            });
    };
    onPress("Cmd61", &CCommandPanel::SendCmd61);
    onPress("Cmd65", &CCommandPanel::SendCmd65);
    onPress("Cmd66", &CCommandPanel::SetModule19Value);
    SetDefault(Input("Module19/Cmd62Value"), kCmd62Initial);
    // Section searches from the root, so this group lies beside Module19, not inside it.
    if (engine::GameObject* group = Section("Module45")) {
        if (CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(group, "Cmd7"))
            b->SetClickAction([self] {
                if (CCommandPanel* p = self.get()) p->SendModule45Cmd7();
            });
        if (CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(group, "Cmd8"))
            b->SetClickAction([self] {
                if (CCommandPanel* p = self.get()) p->SendModule45Cmd8();
            });
        if (UICheckbox* box = CCommonUtil::FindChildComponent<UICheckbox>(group, "Cmd6"))
            box->onStateChange = OnUserToggle(self, &CCommandPanel::OnModule45Cmd6Toggled);
        if (UICheckbox* box = CCommonUtil::FindChildComponent<UICheckbox>(group, "Progress"))
            box->onStateChange = OnUserToggle(self, &CCommandPanel::OnProgressToggled);
    }
    if (engine::GameObject* module43 = Section("Module43"))
        if (CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(module43, "Button"))
            b->SetClickAction([self] {
                if (CCommandPanel* p = self.get()) p->SendModule43Cmd5();
            });
}

// Turns field text into a number without throwing for malformed input, which gives 0. The text is
// either converted as a whole or not at all, never up to the first bad character.
std::int32_t CCommandPanel::ParseSignedText(std::string_view text) {
    // Digits and signs only, converted whole: "1-2", "12a" and a blank give 0.
    const auto digits = [](std::string_view t) {
        // The blank case is tested separately because all_of is true for an empty text.
        if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }))
            return 0;
        return CCommonUtil::ParseIntSafe(t);
    };
    // With a leading minus, every minus is dropped and the result negated: "-12" and "-1-2" both
    // leave "12" and give -12. A lone "-" leaves nothing and gives 0. Without a leading minus, an
    // inner one makes the text invalid.
    if (!text.empty() && text.front() == '-') {
        std::string rest;
        for (char c : text)
            if (c != '-') rest.push_back(c);
        return -digits(rest);
    }
    return digits(text);
}

// Reads the field and also corrects what it shows, so the visible text and the returned value
// agree: a blank or "-" is replaced by "0". A null field throws, so callers test for it first.
void CCommandPanel::ParseSignedIntField(UIInput* field, std::int32_t& value) {
    if (!field) throw engine::NullReferenceError("command panel: a number field is missing");
    value = ParseSignedText(field->text());
    std::string canonical = std::to_string(value);
    // The text is written only when it differs, so a field already in plain form is left alone.
    if (field->text() != canonical) field->set_text(std::move(canonical));
}

// Although const, this can rewrite the text of the count field through ParseSignedIntField. A
// missing field counts as 0, which IsToggleActive reads as no repeating.
std::uint8_t CCommandPanel::GetRepeatCount() const {
    UIInput* field = Input("Repeat/Group/Count");
    if (!field) return 0;
    std::int32_t value = 0;
    ParseSignedIntField(field, value);
    // The clamp has to come before the cast: 300 becomes 255 and -4 becomes 0, whereas the cast
    // alone would turn 300 into 44.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// A ticked box isn't enough, since a count of 0 still means off. The count is read only when the
// box is ticked.
bool CCommandPanel::IsToggleActive() const {
    const UICheckbox* repeat = Checkbox("Repeat/Group/Toggle");
    return repeat && repeat->isChecked() && GetRepeatCount() != 0;
}

UILabel* CCommandPanel::GetStatusLabel() {
    // Looked up on first use and kept. A failed search isn't remembered, so the next call tries
    // again.
    if (!statusLabel_)
        if (engine::GameObject* root = panelRootRef_.get())
            statusLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kStatusPath);
    return statusLabel_.get();
}

// An empty path or a label that isn't found is ignored, so callers needn't know whether the prefab
// has the label.
void CCommandPanel::SetLabelText(std::string_view path, std::string_view text) {
    if (path.empty()) return;
    if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(panelRootRef_.get(), path))
        label->set_text(std::string(text));
}

// Leaves only the prefix, which is the state in which RefreshStatusLabel fills in the account id
// again.
void CCommandPanel::ResetStatusLabel() {
    if (UILabel* label = GetStatusLabel()) label->set_text(std::string(kStatusPrefix));
}

void CCommandPanel::RefreshStatusLabel() {
    UILabel* label = GetStatusLabel();
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!label || !session) return;
    // Only a blank label or the bare prefix is filled in. Any other text stays, so opening the
    // panel doesn't overwrite a status already shown.
    if (label->text() == kStatusPrefix || label->text().empty())
        label->set_text(std::string(kStatusPrefix) + session->accountId);
}

// Does nothing until the panel has been built. The status label is refreshed before the root
// becomes active, so the panel appears with its text in place.
void CCommandPanel::ToggleVisible() {
    engine::GameObject* root = panelRootRef_.get();
    if (!root) return;
    const bool show = !root->activeSelf();
    if (show) RefreshStatusLabel();
    root->SetActive(show);
}

// Guards both the binding and the cleaning of the pair fields, which is why those places can use
// Input without a further test.
bool CCommandPanel::IsPairSectionEnabled() const {
    return AppGlobals::DebugFlag != 0 && Input("Pair/A") && Input("Pair/B");
}

void CCommandPanel::OnRepeatToggled(bool on) {
    // The tip appears only when repeating is switched on with a count of 0. The box stays ticked,
    // but IsToggleActive remains false until a count is entered.
    if (!on || GetRepeatCount() != 0) return;
    CMainController* mc = AppGlobals::GetMainController();
    if (CTipManager* tips = mc ? mc->GetTipManager() : nullptr) tips->ShowTipById(kRepeatOffTip);
}

void CCommandPanel::OnLogSwitchToggled(bool on) {
    if (CMainController* mc = AppGlobals::GetMainController()) AppGlobals::SetOverlaySwitch(mc->netLog, on);
}

void CCommandPanel::Update() {
    try {
        // Every section lookup walks the object tree by name, so frames without debug mode or
        // without a key down stop here.
        if (AppGlobals::DebugFlag == 0 || !engine::Input::anyKey()) return;
        CleaningPass();
    } catch (const std::exception& e) {
        // An error ends this frame's pass and is logged instead of leaving Update. The next frame
        // with a key down starts the pass from the beginning.
        CScreenLogger::LogException(this, e);
    }
}

void CCommandPanel::CleaningPass() {
    // A section counts only when it and all its parents are active, so nothing is cleaned while
    // the panel is hidden.
    const auto active = [this](std::string_view name) {
        engine::GameObject* s = Section(name);
        return s && s->activeInHierarchy();
    };
    if (active(kEventSection))
        for (int i = 1; i <= 5; ++i) Clean(Input("Event/Number" + std::to_string(i)), KeptInInteger);
    if (active(kReportSection))
        for (std::string_view path : {"Report/X", "Report/Y", "Report/Width", "Report/Height", "Report/Value"})
            Clean(Input(path), KeptInInteger);
    // The one field here that may keep a decimal point.
    if (active(kSoundSection)) Clean(Input("Sound/Number"), KeptInDecimal);
    if (active(kGrantSection)) {
        Clean(Input("Grant/Id"), KeptInInteger);
        Clean(Input("Grant/Count"), KeptInInteger);
    }
    if (active(kValueSection)) {
        // Besides the character filter, these two fields have a length limit, each its own.
        Clean(Input("Value/A"), KeptInInteger, kValueALimit);
        Clean(Input("Value/B"), KeptInInteger, kValueBLimit);
    }
    if (active(kCmd48Section)) Clean(Input("Cmd48/Number"), KeptInInteger);
    // This field takes free text, so only its length is checked. Once it exceeds kTextLimit bytes,
    // it is cut back to the first kTextCut bytes.
    if (active(kTextSection))
        if (UIInput* text = Input("Text/Input"); text && text->text().size() > kTextLimit)
            text->set_text(text->text().substr(0, kTextCut));
    if (active(kCmd13Section))
        for (std::string_view path : {"Cmd13/A", "Cmd13/B", "Cmd13/C"}) Clean(Input(path), KeptInInteger);
    if (IsPairSectionEnabled()) {
        Clean(Input("Pair/A"), KeptInInteger);
        Clean(Input("Pair/B"), KeptInInteger);
    }
    // These two fields are cleaned without a visibility test, and Clean ignores them if the prefab
    // lacks them.
    Clean(Input("Requests/Value"), KeptInInteger);
    Clean(Input("Requests/Id"), KeptInInteger);
    if (active(kTable20Section))
        for (std::string_view path : {"Table20/Id", "Table20/Value", "Table20/Count"}) Clean(Input(path), KeptInInteger);
    if (UIInput* cmd62 = Input("Module19/Cmd62Value"); cmd62 && cmd62->gameObject()->activeInHierarchy()) {
        // Cleaned before it is parsed: "1a2" first becomes "12" and gives 12, while parsed as
        // typed it would give 0.
        Clean(cmd62, KeptInInteger);
        std::int32_t value = 0;
        ParseSignedIntField(cmd62, value);
        // The number is compared as a byte, so 300 counts as 44 and -1 as 255. When it differs
        // from lastCmd62Value_ the box is unticked, so a tick doesn't stay beside a number that
        // has since been edited.
        if (static_cast<std::uint8_t>(value) != lastCmd62Value_)
            if (UICheckbox* box = Checkbox("Module19/Cmd62")) box->set_isChecked(false);
    }
    // Only the characters are filtered here. The range of 0 to 255 is applied in GetRepeatCount,
    // when the count is read.
    if (UIInput* repeat = Input("Repeat/Group/Count"); repeat && repeat->gameObject()->activeInHierarchy())
        Clean(repeat, KeptInInteger);
}
