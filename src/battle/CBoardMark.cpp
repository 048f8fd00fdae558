/*
 * Attaches a mark to a scene object and stores its number, index and parity flag. Init can run
 * again on the same object: it then renumbers and moves the existing mark and clears its
 * cleaned-up flag.
 */
#include "battle/CBoardMark.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CBoardMark);

CBoardMark* CBoardMark::Init(engine::GameObject* object, std::int32_t number, std::int32_t index, bool even, float x,
                             float y, float z) {
    if (!object) return nullptr;
    CBoardMark* mark = object->GetComponent<CBoardMark>();
    if (!mark) mark = object->AddComponent<CBoardMark>();
    mark->number_ = number;
    mark->index_ = index;
    mark->even_ = even;
    mark->cleanedUp_ = false;
    object->transform()->set_localPosition(engine::Vector3(x, y, z));
    return mark;
}

void CBoardMark::CleanUp() { cleanedUp_ = true; }
