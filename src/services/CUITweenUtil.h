#pragma once
// Starts the UI toolkit's alpha tween with a finished callback.

#include <functional>

namespace engine {
class GameObject;
}
class TweenAlpha;
class UITweener;

class CUITweenUtil {
public:
    // (Re)starts the alpha tween on the object from `from` to `to` over the
    // duration; `onFinished` runs when it ends. None for a missing object.
    static TweenAlpha* BeginAlphaTween(engine::GameObject* object, std::function<void(UITweener*)> onFinished,
                                       float duration, float from, float to);
};
