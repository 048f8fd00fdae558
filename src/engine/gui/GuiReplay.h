#pragma once
// What one script's OnGUI laid out (Layout) and drew (Repaint) in the last
// frame, kept under a key of everything that drawing depends on, so that a
// frame that would draw the same again costs next to nothing: the script
// still gets its events, and the laid-out groups and drawn calls of the last
// frame stand as they are. A script keeps one as a member:
//
//     if (replay_.Unchanged(key)) return;  // at the top of OnGUI
//     ... draw ...
//     replay_.Keep();                      // at the end of a draw that completed
//
// The key is the caller's: it must change whenever anything drawn would
// (texts, rectangles, colours, styles, what is shown at all); the screen's
// size is checked here. Input events are never replayed.

#include <cstdint>

namespace engine {

class GuiState;

class GuiReplay {
public:
    GuiReplay() = default;
    // A copy starts with nothing kept: what was drawn belongs to its script.
    GuiReplay(const GuiReplay&) noexcept {}
    GuiReplay& operator=(const GuiReplay&) noexcept { return *this; }

    // True when the event is Layout or Repaint and the same script's call in
    // the same event of the last frame drew with this key, at the same place
    // in the frame's records: that stands for this frame, and the call
    // should return. False otherwise (and outside OnGUI): the call draws.
    bool Unchanged(std::uint64_t key);
    // Keeps what this call drew since Unchanged answered false, for the next
    // frame; a call that left early or failed before it keeps nothing.
    void Keep();

private:
    friend class GuiState;

    struct Pass {
        std::uint64_t serial = 0;  // the GUI pass it was drawn in; 0: none
        std::uint64_t key = 0;
        int owner = 0;
        int controls = 0;
        std::uint32_t behaviour = 0;  // its place among the frame's GUI scripts
        std::uint32_t first = 0;      // its draw calls, or its layout groups
        std::uint32_t count = 0;
        int screenWidth = 0;
        int screenHeight = 0;
    };
    Pass layout_, repaint_;
    std::uint64_t pendingCall_ = 0;  // the call that asked and was told to draw
    std::uint64_t pendingKey_ = 0;
};

}  // namespace engine
