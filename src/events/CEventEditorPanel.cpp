/*
 * Draws an immediate-mode panel for stepping through a chain of events and hands the work on them
 * to the CEventManager on the same game object. SetSelection stores the object and its chain;
 * ShowPrevious and ShowNext move current_ and copy that event's id into eventId_, which the text
 * field can overwrite. OnGUI draws the rows before the controls, so a button acts on the id typed
 * by then. Start has to run first, as it fills manager_ and rows_.
 */
#include "events/CEventEditorPanel.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "net/CResultText.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIWidget.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CEventEditorPanel);

namespace {

// A steady clock has no fixed epoch, so just the difference of two readings means something;
// changes of the system time do not disturb it.
std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The values go in by position, with Text1 between ParamB and ParamC, so this order has to follow
// the members of CResultArgs.
CResultArgs ArgsOf(const TEventContent& e) {
    return CResultArgs{e.ParamA, e.ParamB, e.Text1, e.ParamC, e.ParamD, e.ParamE, e.Text2, e.Text3, e.Text4};
}

}  // namespace

void CEventEditorPanel::Start() {
    dock_ = 0;
    if (engine::GameObject* background = engine::GameObject::Find(kBackgroundName)) {
        background_ = background;
        engine::Transform* t = background->transform();
        t->set_localScale(engine::Vector3(512.0f, 384.0f, t->localScale().z));
        engine::Vector3 local = t->localPosition();
        // The same x that SetDock gives mode 0, matching dock_ above.
        local.x = -512.0f;
        t->set_localPosition(local);
        if (UIWidget* widget = background->GetComponent<UIWidget>()) widget->set_alpha(kBackgroundAlpha);
    }
    manager_ = GetComponent<CEventManager>();
    // The empty first entry makes the indexes start at 1: DrawRows skips entry 0 and addresses
    // rows 1 to 6 by number, so a row inserted here shifts them.
    rows_ = {TRow{},
             TRow{"Event", {10, 160, 80, 20}, {105, 160, 120, 20}},
             TRow{"Condition", {10, 180, 80, 20}, {105, 180, 1000, 20}},
             TRow{"Action 1", {10, 200, 80, 20}, {105, 200, 1000, 20}},
             TRow{"Action 2", {10, 220, 80, 20}, {105, 220, 1000, 20}},
             TRow{"Next event 1", {10, 240, 130, 20}, {155, 240, 1000, 20}},
             TRow{"Next event 2", {10, 260, 130, 20}, {155, 260, 1000, 20}}};
    selected_ = nullptr;
    chain_.clear();
    current_ = -1;
}

void CEventEditorPanel::SetSelection(engine::GameObject* selected, std::vector<TEventContent> chain) {
    selected_ = selected;
    chain_ = std::move(chain);
    // current_ is -1 for an empty chain and otherwise a valid index into chain_; the id is then 0
    // or that of the first event.
    current_ = chain_.empty() ? -1 : 0;
    eventId_ = current_ >= 0 ? chain_.front().Id : 0;
}

void CEventEditorPanel::ShowPrevious() {
    if (current_ <= 0) return;
    --current_;
    eventId_ = chain_[static_cast<std::size_t>(current_)].Id;
}

void CEventEditorPanel::ShowNext() {
    if (current_ < 0 || current_ + 1 >= static_cast<std::int32_t>(chain_.size())) return;
    ++current_;
    eventId_ = chain_[static_cast<std::size_t>(current_)].Id;
}

void CEventEditorPanel::SetDock(std::int32_t mode) {
    // Every mode is stored, but just 0 and 1 move the background, to x -512 and 0.
    dock_ = mode;
    engine::GameObject* background = background_.get();
    if (!background || (mode != 0 && mode != 1)) return;
    engine::Vector3 local = background->transform()->localPosition();
    local.x = mode == 0 ? -512.0f : 0.0f;
    background->transform()->set_localPosition(local);
}

void CEventEditorPanel::DrawLabel(std::string_view text, const engine::Rect& rect) {
    engine::GUIStyle style;
    style.fontSize = 15;
    // The extra pass one pixel right and down thickens the text, as both use the same style.
    engine::GUI::Label(engine::Rect(rect.x + 1, rect.y + 1, rect.width, rect.height), text, style);
    engine::GUI::Label(rect, text, style);
}

// The whole text has to be a number in range: "12" gives 12, while "12a", " 12", "+12", an empty
// text and 99999999999 give 0.
std::int32_t CEventEditorPanel::SafeParseInt(std::string_view text) noexcept {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}

void CEventEditorPanel::OpenTool() {
    TSpawnOptions options;
    options.Init(true, 2, -5.0f, 0, 1);
    // The tool prefab's own component is not part of this client; the
    // instance comes up as its prefab leaves it.
    AppGlobals::InstantiateUI(kToolPrefab, 0, options, true);
}

void CEventEditorPanel::OnGUI() {
    // DrawRows and DrawControls use manager_ unchecked and rely on this test.
    if (!manager_) return;
    DrawRows();
    DrawControls();
    if (!message_.empty())
        DrawLabel(message_, engine::Rect(105, 20.0f * kRowCount + 200, 300, 20));
}

void CEventEditorPanel::DrawControls() {
    using engine::GUI;
    using engine::Rect;
    if (GUI::Button(Rect(245, 160, 120, 20), manager_->GetEditLock() ? kLockOn : kLockOff))
        manager_->SetEditLock(!manager_->GetEditLock());
    const float n = kRowCount;
    const Rect previous(105, 20 * n + 160, 80, 20);
    const Rect next(185, 20 * n + 160, 80, 20);
    const Rect find(105, 20 * n + 180, 80, 20);
    const Rect file(185, 20 * n + 180, 80, 20);
    const Rect link(10, 20 * n + 180, 65, 40);
    // The button comes first in the condition so that it is drawn even with nothing selected.
    if (GUI::Button(find, "Find") && selected_.get()) {
        TEventContent probe;
        // probe is not read afterwards; the answer alone decides between selecting the chain and
        // showing the message.
        if (manager_->FindEvent(eventId_, probe)) {
            message_.clear();
            manager_->SelectEventChain(eventId_, selected_.get());
            return;
        }
        message_ = kNotFound;
    }
    if (GUI::Button(Rect(98, 486, 140, 20), "Tool")) OpenTool();
    // While the confirmation shows, it takes the place of the file button, and the return also
    // hides the link, reload, Previous and Next controls. Once the time has run out the state goes
    // back to 0, and the next pass draws them again.
    if (messageState_ == 1) {
        DrawLabel(kConfirm, file);
        if (NowMilliseconds() - messageTime_ > kConfirmMilliseconds) {
            messageState_ = 0;
            messageTime_ = NowMilliseconds();
        }
        return;
    }
    if (messageState_ != 0) return;
    if (manager_->IsLinkConnected())
        DrawLabel(kLinkUp, link);
    else if (GUI::Button(link, kLinkButton))
        manager_->ConnectLink();
    // One button with two jobs: in edit mode it sets the typed id on the selected row and then
    // saves the bindings, otherwise it sends the row over the link and starts the confirmation.
    if (GUI::Button(file, editMode_ ? kWriteRow : kSendRow)) {
        if (editMode_) {
            manager_->SetSelectedRowEvent(eventId_);
            manager_->SaveBindingFileIfMissing(true);
        } else {
            message_.clear();
            messageState_ = 1;
            messageTime_ = NowMilliseconds();
            manager_->SendBindingRowToLink(selected_.get(), eventId_);
        }
    }
    if (editMode_ && GUI::Button(Rect(file.x + file.width, file.y, file.width + 50, file.height), kReload)) {
        manager_->LoadBindingFile();
        manager_->LoadEventFile(1);
    }
    // Both buttons vanish at the ends of the chain: with three events, index 0 offers Next, index
    // 1 both and index 2 Previous.
    if (current_ > 0 && GUI::Button(previous, "Previous")) ShowPrevious();
    if (current_ >= 0 && current_ + 1 < static_cast<std::int32_t>(chain_.size()) && GUI::Button(next, "Next"))
        ShowNext();
}

void CEventEditorPanel::DrawRows() {
    using engine::GUI;
    using engine::Rect;
    std::string title(kTitle);
    if (engine::GameObject* selected = selected_.get()) {
        title += selected->name();
        if (const CUiBinding* binding = selected->GetComponent<CUiBinding>())
            title += std::string(kBindingSeparator) + std::to_string(binding->GetId());
    }
    DrawLabel(title, Rect(10, 130, 800, 20));
    if (GUI::Button(Rect(200, 80, 140, 20), editMode_ ? kEditMode : kViewMode)) {
        editMode_ = !editMode_;
        // editMode_ is already flipped here, so this branch runs on leaving edit mode and the
        // other on entering it.
        if (!editMode_) {
            manager_->DownloadBindingFile(kDefaultFileName);
            manager_->DownloadEventFile(kDefaultFileName);
        } else {
            manager_->SaveBindingFileIfMissing(false);
            manager_->SaveEventFileIfMissing(false);
            manager_->LoadBindingFile();
            manager_->LoadEventFile(1);
        }
    }
    DrawLabel(fmt::format("{}{}", kHostLabel, manager_->editorHost), Rect(10, 80, 200, 20));
    DrawLabel(fmt::format("{}{}", kBaseLabel, manager_->downloadBase), Rect(10, 100, 430, 20));
    for (std::size_t i = 1; i < rows_.size(); ++i) DrawLabel(fmt::format("{}{}", rows_[i].label, kRowSeparator), rows_[i].labelRect);
    // The field is parsed again on each pass, so clearing it or typing a letter turns the id into
    // 0. A typed id does not move current_: the rows below still show the chain's event.
    eventId_ = SafeParseInt(GUI::TextField(rows_[1].valueRect, fmt::format("{}", eventId_), kIdLength));
    TEventContent shown;
    // With an empty chain, shown keeps its default values and the rows are drawn from those.
    if (current_ >= 0) shown.CopyFrom(&chain_[static_cast<std::size_t>(current_)]);
    const CResultArgs args = ArgsOf(shown);
    DrawLabel(CResultText::FormatFirstResultMessage(&args, shown.ConditionNo), rows_[2].valueRect);
    DrawLabel(CResultText::FormatResultMessage(&args, shown.Action1No), rows_[3].valueRect);
    DrawLabel(CResultText::FormatResultMessage(&args, shown.Action2No), rows_[4].valueRect);
    DrawLabel(fmt::format("{}", shown.Next1), rows_[5].valueRect);
    DrawLabel(fmt::format("{}", shown.Next2), rows_[6].valueRect);
}
