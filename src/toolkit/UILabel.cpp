/*
 * Keeps a label's text and layout settings and lays them out only when needed. A setter that
 * changes a value calls Invalidate, and the next call of processedText wraps and measures the text
 * through the font and caches both results. relativeSize and OnRefresh go through that same call,
 * while clicks and presses are passed to the event lists with the label's index.
 */
#include "toolkit/UILabel.h"

#include "engine/math/Mathf.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/Fields.h"

using namespace engine;

ENGINE_REGISTER(UILabel, ENGINE_METHOD(OnClick), ENGINE_METHOD(OnPress));
// A prefab may carry a label's fixed text.
ENGINE_FIELDS(UILabel, ENGINE_FIELD_AS(text_, "text"));

void UILabel::Invalidate() {
    dirty_ = true;
    MarkAsChanged();
}

void UILabel::set_text(std::string value) {
    if (text_ == value) return;
    text_ = std::move(value);
    Invalidate();
}

// A font that is missing or destroyed gives way to the default one, so layout code can use the
// result without a check.
UIFont* UILabel::font() const {
    UIFont* f = font_.get();
    return f && !f->IsDestroyed() ? f : UIFont::defaultFont();
}

void UILabel::set_font(std::shared_ptr<UIFont> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    Invalidate();
}

void UILabel::set_lineWidth(int value) {
    if (lineWidth_ == value) return;
    lineWidth_ = value;
    Invalidate();
}

void UILabel::set_maxLineCount(int value) {
    // Negative values become 0, no limit, before the comparison, so setting -1 on an unlimited
    // label causes no new layout.
    if (value < 0) value = 0;
    if (maxLineCount_ == value) return;
    maxLineCount_ = value;
    Invalidate();
}

void UILabel::set_supportEncoding(bool value) {
    if (encoding_ == value) return;
    encoding_ = value;
    Invalidate();
}

void UILabel::set_symbolStyle(UIFont::SymbolStyle value) {
    if (symbolStyle_ == value) return;
    symbolStyle_ = value;
    Invalidate();
}

void UILabel::set_password(bool value) {
    if (password_ == value) return;
    password_ = value;
    Invalidate();
}

const std::string& UILabel::processedText() const {
    const float scale = transform()->localScale().y;
    // The scale belongs to the transform and can change without a setter here, so it is compared
    // as well: the wrap width depends on it.
    if (!dirty_ && scale == laidOutScale_) return processed_;
    const UIFont* f = font();
    std::string source;
    // One asterisk per character, not per byte, so an accented letter shows as one.
    if (password_) source.assign(TextEncoding::Utf8CharCount(text_), '*');
    const std::string& shown = password_ ? source : text_;
    // The font measures in units of its size, so the width is divided by the scale: 200 at scale
    // 20 gives 10. A line width or scale of 0 or less gives 0, which WrapText takes as no limit.
    const float width = lineWidth_ > 0 && scale > 0.0f ? static_cast<float>(lineWidth_) / scale : 0.0f;
    processed_ = f->WrapText(shown, width, maxLineCount_, encoding_ && !password_, symbolStyle_);
    printedSize_ = f->CalculatePrintedSize(processed_, encoding_ && !password_, symbolStyle_);
    laidOutScale_ = scale;
    dirty_ = false;
    return processed_;
}

Vector2 UILabel::relativeSize() const {
    // Called for its side effect of bringing printedSize_ up to date.
    processedText();
    Vector2 size = printedSize_;
    // An empty text measures 0; returning 1 instead keeps both sides positive.
    if (size.x <= 0.0f) size.x = 1.0f;
    if (size.y <= 0.0f) size.y = 1.0f;
    return size;
}

void UILabel::MakePixelPerfect() {
    const float size = static_cast<float>(font()->size());
    Transform* t = transform();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = Mathf::Round(pos.z);
    t->set_localPosition(pos);
    // With the scale equal to the font's size, one unit of the font's measure covers `size` local
    // units, so glyphs show at their pixel size if a local unit is a pixel.
    t->set_localScale(Vector3(size, size, 1.0f));
    Invalidate();
}

void UILabel::OnRefresh() { processedText(); }

void UILabel::OnClick() { clickEvent.Invoke(index_); }

// One notification serves both directions: pressing runs one event list, releasing the other.
void UILabel::OnPress(bool pressed) {
    if (pressed) stateTrueEvent.Invoke(index_);
    else stateFalseEvent.Invoke(index_);
}
