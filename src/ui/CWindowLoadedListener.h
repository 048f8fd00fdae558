#pragma once
// Implemented by windows that set themselves up once their prefab has been
// loaded, their root set and the window registered with the registry.

class CWindowLoadedListener {
public:
    virtual ~CWindowLoadedListener() = default;
    virtual void OnWindowLoaded() = 0;
};
