/*
 * Gives a route's set name, else its object's, else an empty string.
 */
#include "core/CLoadingRoute.h"

ENGINE_REGISTER(CLoadingRoute);

std::string CLoadingRoute::GetName() const {
    if (!routeName_.empty()) return routeName_;
    return gameObject() ? gameObject()->name() : std::string();
}
