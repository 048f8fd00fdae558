/*
 * Gives each engine object an identity number and a shared life record that its weak handles read
 * through. Destruction empties the record, which stays allocated until the last handle lets go of
 * it.
 */
#include "engine/objects/Object.h"

#include <string>

#include "engine/objects/AssetChanges.h"
#include "engine/objects/BehaviourPool.h"
#include "engine/objects/SpareRoom.h"

namespace engine {

namespace detail {

std::vector<RefBase*>* g_cloneRefs = nullptr;

void* ObjectLife::operator new(std::size_t size) { return BehaviourPool::AllocatePart(size); }

void ObjectLife::operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::FreePart(memory, size); }

void RefBase::Retarget(Object* object) noexcept {
    ObjectLife* life = object ? object->life_ : nullptr;
    Retain(life);
    Release(life_);
    life_ = life;
}

}  // namespace detail

namespace {
int g_nextInstanceId = 1;
}

// The 1 is the object's own reference, dropped in its destructor: with two handles the count is 3,
// then 2 once the object is gone.
Object::Object() : life_(new detail::ObjectLife{this, 1}), instanceId_(g_nextInstanceId++) {}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() {
    life_->object = nullptr;
    detail::Release(life_);
    SpareRoom<std::string>::Keep(name_);
}

void Object::set_name(std::string_view name) {
    SpareRoom<std::string>::Fill(name_, name.size());
    name_.assign(name);
}

void Object::MarkDestroyed() noexcept {
    life_->object = nullptr;
    AssetChanges::NoteDestroyed();
}

}  // namespace engine
