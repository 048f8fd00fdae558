#pragma once
// A widget showing text in a font. Its local scale is the glyph size in
// pixels; the text wraps to the line width and stops at the line count.
// Labels without a font of their own use the default font. The game adds
// an index and three events that pass it: a click and a state raised with
// true on press and false on release.

#include <memory>
#include <string>

#include "toolkit/UIEventList.h"
#include "toolkit/UIFont.h"
#include "toolkit/UIWidget.h"

class UILabel : public UIWidget {
    ENGINE_COMPONENT(UILabel, UIWidget)
public:
    UILabel() = default;

    const std::string& text() const noexcept { return text_; }
    void set_text(std::string value);
    // The font used: its own, else the default font.
    UIFont* font() const;
    const std::shared_ptr<UIFont>& fontAsset() const noexcept { return font_; }
    void set_font(std::shared_ptr<UIFont> font);

    // Pixels; 0 means no wrapping.
    int lineWidth() const noexcept { return lineWidth_; }
    void set_lineWidth(int value);
    bool multiLine() const noexcept { return maxLineCount_ != 1; }
    void set_multiLine(bool value) { set_maxLineCount(value ? 0 : 1); }
    // 0 means no limit.
    int maxLineCount() const noexcept { return maxLineCount_; }
    void set_maxLineCount(int value);
    bool supportEncoding() const noexcept { return encoding_; }
    void set_supportEncoding(bool value);
    UIFont::SymbolStyle symbolStyle() const noexcept { return symbolStyle_; }
    void set_symbolStyle(UIFont::SymbolStyle value);
    bool password() const noexcept { return password_; }
    void set_password(bool value);

    // The text as laid out (wrapped, cut to the line count); recomputed when
    // something it depends on changed.
    const std::string& processedText() const;
    // Size of the laid-out text in glyph units (times the scale for pixels).
    engine::Vector2 relativeSize() const override;
    // The glyph size becomes the font's pixel size.
    void MakePixelPerfect() override;

    // The toolkit's text effect: 0 none, 1 shadow, 2 outline.
    int effectStyle = 0;

    int index() const noexcept { return index_; }
    virtual void SetIndex(int value) { index_ = value; }
    UIEventList<int> clickEvent;
    UIEventList<int> stateTrueEvent;
    UIEventList<int> stateFalseEvent;

    void OnClick();
    void OnPress(bool pressed);

    void OnRefresh() override;

private:
    void Invalidate();

    std::string text_;
    std::shared_ptr<UIFont> font_;
    int lineWidth_ = 0;
    int maxLineCount_ = 0;
    bool encoding_ = true;
    UIFont::SymbolStyle symbolStyle_ = UIFont::SymbolStyle::Uncolored;
    bool password_ = false;
    int index_ = 0;
    mutable std::string processed_;
    mutable engine::Vector2 printedSize_;
    mutable bool dirty_ = true;
    mutable float laidOutScale_ = 0.0f;
};
