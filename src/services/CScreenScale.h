#pragma once
// The scale from the game's virtual screen (512 x 384, centred at (256, 192))
// to the real screen: the smaller of the two ratios, so the whole virtual
// screen stays visible. Recomputed when the screen size changes.

class CScreenScale {
public:
    static constexpr float kVirtualWidth = 512.0f;
    static constexpr float kVirtualHeight = 384.0f;

    static float GetScale();

private:
    static inline int width_ = -1;
    static inline int height_ = -1;
    static inline float scale_ = 1.0f;
    static const bool resetHook_;
};
