#pragma once
// A scrolling text log on a label: paragraphs added at the end (at most
// maxEntries; the oldest is reused after that), wrapped to the width, and
// as many lines shown as fit the height. Text style reads from the top,
// chat style keeps the newest line at the bottom; scroll counts lines.

#include <deque>
#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "toolkit/UIValueWatcher.h"

class UILabel;

class UITextList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UITextList, engine::MonoBehaviour)
public:
    enum class Style { Text = 0, Chat = 1 };

    struct Paragraph {
        std::string text;
        std::vector<std::string> lines;
    };

    UITextList() = default;

    Style style = Style::Text;
    engine::Ref<UILabel> textLabel;
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
    int maxEntries = 50;
    bool supportScrollWheel = true;
    // Taken off maxWidth when wrapping and off maxHeight when counting lines.
    float widthMargin = 0.0f;
    float heightMargin = 0.0f;

    const std::deque<Paragraph>& paragraphs() const noexcept { return paragraphs_; }
    float scroll() const noexcept { return scroll_; }
    void set_scroll(float value);
    // Told whenever the scroll changes, so that a script that follows the
    // scroll may leave the Update pass until it does.
    engine::Ref<UIValueWatcher> scrollWatcher;
    int totalLines() const noexcept { return totalLines_; }
    // Lines that fit the height (100000 without a height).
    int visibleLines() const;

    virtual void Add(const std::string& text) { Add(text, true); }
    virtual void Add(const std::string& text, bool updateVisible);
    void Clear();
    // Wraps every paragraph again and recounts the lines.
    void Rebuild();
    void UpdateVisibleText();

    void OnScroll(float val);

protected:
    void Start() override;
    std::deque<Paragraph> paragraphs_;
    int totalLines_ = 0;

private:
    float scroll_ = 0.0f;
    void WrapParagraph(Paragraph& p) const;
};
