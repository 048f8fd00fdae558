/*
 * Keeps a bounded queue of paragraphs and writes the part that the scroll selects into a label.
 * Add stores the text, Rebuild wraps it into lines and counts them, and UpdateVisibleText picks
 * the window of lines to show. That window relies on the line count, so Rebuild has to run before
 * it when text or width changes.
 */
#include "toolkit/UITextList.h"

#include "engine/math/Mathf.h"
#include "toolkit/UILabel.h"

using namespace engine;

ENGINE_REGISTER(UITextList, ENGINE_METHOD(OnScroll), ENGINE_METHOD(Clear), ENGINE_METHOD(UpdateVisibleText),
                ENGINE_METHOD(Rebuild));

void UITextList::Start() {
    if (!textLabel) textLabel = GetComponentInChildren<UILabel>();
}

int UITextList::visibleLines() const {
    const UILabel* label = textLabel.get();
    // The large number acts as "no limit". Otherwise the label's y scale is the line height:
    // height 100, margin 4 and scale 16 give 6 lines.
    if (maxHeight <= 0.0f || !label) return 100000;
    const float sy = label->transform()->localScale().y;
    return sy > 0.0f ? Mathf::FloorToInt((maxHeight - heightMargin) / sy) : 100000;
}

void UITextList::set_scroll(float value) {
    // Stores the value as given and does not redraw; UpdateVisibleText applies the upper limit and
    // OnScroll the lower one.
    const bool changed = value != scroll_;
    scroll_ = value;
    if (changed)
        if (UIValueWatcher* watcher = scrollWatcher.get()) watcher->ReportValue();
}

void UITextList::WrapParagraph(Paragraph& p) const {
    p.lines.clear();
    const UILabel* label = textLabel.get();
    std::string wrapped = p.text;
    if (label) {
        const float sy = label->transform()->localScale().y;
        // The width is passed in units of the label's scale: (200 - 8) / 16 = 12.
        const float width = sy > 0.0f ? (maxWidth - widthMargin) / sy : 0.0f;
        wrapped = label->font()->WrapText(p.text, width, label->maxLineCount(), label->supportEncoding(),
                                          label->symbolStyle());
    }
    // Yields at least one line: empty text gives one empty line, and a trailing newline adds
    // another.
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = wrapped.find('\n', start);
        p.lines.push_back(wrapped.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

void UITextList::Add(const std::string& text, bool updateVisible) {
    // The test for an empty list keeps front() valid when maxEntries is 0 or less; one paragraph
    // is then held.
    if (static_cast<int>(paragraphs_.size()) < maxEntries || paragraphs_.empty()) {
        paragraphs_.emplace_back();
    } else {
        // The oldest paragraph makes room and is reused at the end.
        Paragraph oldest = std::move(paragraphs_.front());
        paragraphs_.pop_front();
        paragraphs_.push_back(std::move(oldest));
    }
    paragraphs_.back().text = text;
    Rebuild();
    if (updateVisible) UpdateVisibleText();
}

void UITextList::Rebuild() {
    totalLines_ = 0;
    for (Paragraph& p : paragraphs_) {
        WrapParagraph(p);
        totalLines_ += static_cast<int>(p.lines.size());
    }
}

void UITextList::Clear() {
    paragraphs_.clear();
    totalLines_ = 0;
    set_scroll(0.0f);
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText() {
    UILabel* label = textLabel.get();
    if (!label) return;
    const int maxLines = visibleLines();
    int scrollOffset = Mathf::RoundToInt(scroll_);
    // With 20 lines, 6 visible and a scroll of 18, the scroll is pulled back to 14 and stored, so
    // later wheel steps start from there. In chat style a scroll of 0 then skips 14 lines and 14
    // skips none.
    if (maxLines + scrollOffset > totalLines_) {
        scrollOffset = Mathf::Max(0, totalLines_ - maxLines);
        set_scroll(static_cast<float>(scrollOffset));
    }
    // Chat style counts the scroll up from the newest line.
    const int offset = style == Style::Chat ? Mathf::Max(0, totalLines_ - maxLines - scrollOffset) : scrollOffset;
    std::string text;
    int index = 0, shown = 0;
    for (const Paragraph& p : paragraphs_)
        for (const std::string& line : p.lines) {
            if (index++ < offset) continue;
            if (shown >= maxLines) break;
            if (shown++ > 0) text.push_back('\n');
            text += line;
        }
    label->set_text(std::move(text));
}

void UITextList::OnScroll(float val) {
    if (!supportScrollWheel) return;
    // A wheel value of 0.1 moves one line. The sign flips because chat scroll grows towards older
    // lines and text scroll towards newer ones.
    val *= style == Style::Chat ? 10.0f : -10.0f;
    set_scroll(Mathf::Max(0.0f, scroll_ + val));
    UpdateVisibleText();
}
