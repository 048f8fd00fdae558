#pragma once
// The components that live on the signed web request service's object: added
// on first use and kept; none when one cannot be added (logged).

#include <exception>

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "services/CSignedWebRequest.h"

template <class T>
T* GetServiceComponent(CSignedWebRequest& service) {
    try {
        if (T* component = service.GetComponent<T>()) return component;
        return service.gameObject()->AddComponent<T>();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(&service, e);
        return nullptr;
    }
}
