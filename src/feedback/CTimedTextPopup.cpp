/*
 * Collects short lines of text, writes them into one label and stretches a background to match.
 * Bind must run before text is added, since it finds the label and background that the text
 * methods throw without. AddText and AppendText ask for opening, change the label, refit the
 * background and note the game clock; CheckTimeout uses that time on updates to decide about
 * closing or opening. The number of entries in lines_ sets the background height.
 */
#include "feedback/CTimedTextPopup.h"

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CTimedTextPopup, ENGINE_METHOD(HideIfShown), ENGINE_METHOD(ClearText));

// Passes on the base part only: lines, time and references start at their header defaults, so a
// copy needs its own Bind.
CTimedTextPopup::CTimedTextPopup(const CTimedTextPopup& other) : CWindowBase(other) {}

void CTimedTextPopup::Bind() {
    CImageButton* events = GetComponent<CImageButton>();
    if (!events) throw engine::NullReferenceError("timed text popup: no event source");
    engine::Ref<CTimedTextPopup> self(this);
    events->SetFirstCallback([self] {
        if (CTimedTextPopup* popup = self.get()) popup->HideIfShown();
    });
    lines_.clear();
    lastTextTime_ = 0.0f;
    SetRoot(gameObject());
    if (engine::Transform* bg = transform()->Find(kBackgroundName))
        background_ = bg->gameObject()->GetComponent<UISprite>();
    if (engine::Transform* label = transform()->Find(kTextLabelName))
        textLabel_ = label->gameObject()->GetComponent<UILabel>();
    RequestClose();
}

UILabel& CTimedTextPopup::Label() const {
    UILabel* label = textLabel_.get();
    if (!label) throw engine::NullReferenceError("timed text popup: no text label");
    return *label;
}

UISprite& CTimedTextPopup::Background() const {
    UISprite* bg = background_.get();
    if (!bg) throw engine::NullReferenceError("timed text popup: no background");
    return *bg;
}

void CTimedTextPopup::Show() {
    shown_ = true;
    gameObject()->SetActive(true);
}

void CTimedTextPopup::Close() {
    ClearText();
    shown_ = false;
    gameObject()->SetActive(false);
}

void CTimedTextPopup::AddText(std::string_view text) {
    RequestOpen();
    // TruncateToByteLength must take its piece off rest, or the loop below would not end.
    // Afterwards the oldest lines go first: 7 lines lose the first 2 to leave 5.
    std::string rest(text);
    while (!rest.empty()) lines_.push_back(CCommonUtil::TruncateToByteLength(rest, kMaxLineBytes));
    while (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
    RebuildLabel();
    FitBackground();
    lastTextTime_ = AppGlobals::GetGameClock();
}

void CTimedTextPopup::AppendText(std::string_view text) {
    RequestOpen();
    UILabel& label = Label();
    std::string shown = label.text();
    for (std::size_t i = 0; i < text.size();) {
        // One UTF-8 character at a time.
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        // Keeps a character that is cut off at the end inside the text: lead byte 0xE4 asks for 3
        // bytes, but with 2 left n becomes 2.
        n = std::min(n, text.size() - i);
        if (text[i] == '\n') lines_.emplace_back();
        shown.append(text.substr(i, n));
        i += n;
    }
    label.set_text(std::move(shown));
    FitBackground();
    lastTextTime_ = AppGlobals::GetGameClock();
}

void CTimedTextPopup::ClearText() {
    lines_.clear();
    // Tolerates a missing label, unlike Label(), so Close can run without one.
    if (UILabel* label = textLabel_.get()) label->set_text("");
}

void CTimedTextPopup::HideIfShown() {
    if (shown_) RequestClose();
}

void CTimedTextPopup::CheckTimeout() {
    const bool elapsed = AppGlobals::HasElapsed(lastTextTime_, kDisplaySeconds);
    if (shown_ && elapsed) RequestClose();
    else if (!shown_ && !elapsed) RequestOpen();
}

void CTimedTextPopup::RebuildLabel() {
    UILabel& label = Label();
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i + 1 < lines_.size()) {
            text += lines_[i];
            continue;
        }
        std::string last = lines_[i];
        // Earlier lines keep their suffix, while the last one loses every occurrence. This needs a
        // non-empty kLineSuffix, as find would succeed forever on an empty one.
        for (std::size_t at; (at = last.find(CCommonUtil::kLineSuffix)) != std::string::npos;)
            last.erase(at, CCommonUtil::kLineSuffix.size());
        text += last;
    }
    label.set_text(std::move(text));
}

void CTimedTextPopup::FitBackground() {
    UISprite& bg = Background();
    const float lineHeight = Label().transform()->localScale().y;
    const engine::Vector3 s = bg.transform()->localScale();
    // Two rows are added to the line count: a label y scale of 18 with 3 lines gives 18 * 5 = 90.
    // The x and z scales stay as they are.
    const engine::Vector3 fitted(s.x, lineHeight * static_cast<float>(lines_.size() + 2), s.z);
    bg.transform()->set_localScale(fitted);
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) box->set_size(fitted);
}

void CTimedTextPopup::OnDestroy() { lines_.clear(); }
