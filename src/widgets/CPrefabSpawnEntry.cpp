/*
 * Stores an entry's instance and then runs the waiting callback, which is moved out and cleared
 * first so that it may set a new one.
 */
#include "widgets/CPrefabSpawnEntry.h"

void CPrefabSpawnEntry::SetInstance(engine::GameObject* instance) {
    instance_ = instance;
    if (!OnInstance) return;
    std::function<void()> run = std::move(OnInstance);
    OnInstance = nullptr;
    run();
}
