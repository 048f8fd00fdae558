#pragma once
// Fades of whole objects through the UI toolkit's alpha tween.

namespace engine {
class GameObject;
}
class TweenAlpha;

class CTweenHelper {
public:
    // The object's alpha tween (got or added) from 0 to 1 over `duration` seconds.
    static TweenAlpha* FadeIn(engine::GameObject* object, float duration);
    // The same from 1 to 0.
    static TweenAlpha* FadeOut(engine::GameObject* object, float duration);

private:
    static TweenAlpha* Fade(engine::GameObject* object, float duration, float from, float to);
};
