#pragma once
// A UI object's listener with four handler slots, used in this order: 1
// activate, 2 press, 3 release, 4 click sound. Each handler takes the game
// object that raised the event. The image button is one; a UI binding hooks
// its own handlers into the slots it finds empty.

#include <functional>

namespace engine {
class GameObject;
}

class CUiEventSource {
  public:
    using Handler = std::function<void(engine::GameObject* source)>;

    virtual ~CUiEventSource() = default;

    virtual const Handler& GetActivateHandler() const = 0;
    virtual void SetActivateHandler(Handler handler) = 0;
    virtual const Handler& GetPressHandler() const = 0;
    virtual void SetPressHandler(Handler handler) = 0;
    virtual const Handler& GetReleaseHandler() const = 0;
    virtual void SetReleaseHandler(Handler handler) = 0;
    virtual const Handler& GetClickSoundHandler() const = 0;
    virtual void SetClickSoundHandler(Handler handler) = 0;
};
