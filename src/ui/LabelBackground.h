#pragma once
// A background sprite that grows with the lines of the label written on it.

#include "engine/math/Vector3.h"

class UILabel;
class UISprite;

// Puts the background back to its base scale and place, then, for a label of
// three or more lines, grows it by the label's line height for each line past
// the second and moves it down by half of that, so that its top stays put.
void FitBackgroundToLines(UISprite* background, const UILabel& label,
                          const engine::Vector3& baseScale, const engine::Vector3& basePosition);
