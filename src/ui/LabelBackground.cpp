/*
 * Recomputes a background sprite from its base transform on every call, so repeated calls don't
 * add up.
 */
#include "ui/LabelBackground.h"

#include <algorithm>
#include <cstddef>

#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

void FitBackgroundToLines(UISprite* background, const UILabel& label,
                          const engine::Vector3& baseScale, const engine::Vector3& basePosition) {
    if (!background) return;
    engine::Transform* t = background->transform();
    t->set_localScale(baseScale);
    t->set_localPosition(basePosition);
    const std::string& text = label.processedText();
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (lines < 3) return;
    // With four lines and a label y scale of 20, d is 40: the y scale grows by 40 and the position
    // drops by 20.
    const float d = label.transform()->localScale().y * static_cast<float>(lines - 2);
    t->set_localScale({baseScale.x, baseScale.y + d, baseScale.z});
    t->set_localPosition({basePosition.x, basePosition.y - 0.5f * d, basePosition.z});
}
