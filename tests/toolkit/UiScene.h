#pragma once
// A UI of `panels` clipped panels holding `widgets` sprites and labels in
// total, every tenth widget with a collider, seen by the camera of the
// fixture (or any camera mapping a screen pixel to one world unit).

#include "engine/objects/GameObject.h"

namespace toolkit_testing {

void BuildUiScene(int panels, int widgets);

}  // namespace toolkit_testing
