#pragma once
// A font whose every printable glyph is 10 pixels wide at size 10: one unit each.

#include <memory>

#include "toolkit/UIFont.h"

namespace toolkit_testing {

inline std::shared_ptr<UIFont> MonoFont() {
    auto f = std::make_shared<UIFont>("Mono");
    f->set_size(10);
    for (char32_t c = 32; c < 127; ++c) f->SetGlyphAdvance(c, 10);
    return f;
}

}  // namespace toolkit_testing
