#pragma once
// Switches a part of a window's screen on or off by the name of its child:
// the child at that path under the window's root, or else the first deeper
// child of that name, counting only children that carry a T.

#include <string_view>

#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "ui/CWindowBase.h"

class CChildSwitch {
public:
    template <class T>
    static void SetChildActive(const CWindowBase* window, std::string_view name, bool active) {
        Switch<T>(window, name, active);
    }

    template <class T>
    static void SetChildActiveAt(const CWindowBase* window, std::string_view name, bool active, float x, float y,
                                 float z) {
        if (T* c = Switch<T>(window, name, active)) c->transform()->set_localPosition({x, y, z});
    }

private:
    template <class T>
    static T* Switch(const CWindowBase* window, std::string_view name, bool active) {
        if (!window) throw engine::NullReferenceError("child switch: no window");
        T* c = CCommonUtil::FindChildComponent<T>(window->GetRoot(), name);
        if (c) c->gameObject()->SetActive(active);
        return c;
    }
};
