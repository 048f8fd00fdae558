#pragma once
// A fixed set of named slots, each holding one engine component by a weak
// handle: a slot answers none once its component is destroyed. The classes
// stored need only be declared where they are read, so the owner of the
// store does not include the folders of what it holds.

#include <array>
#include <cstddef>

#include "engine/objects/Component.h"

template <class Key>
class CSlotStore {
public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);

    // A copy (an object tree being copied) starts empty: the copy's own
    // components fill it when they wake.
    CSlotStore() = default;
    CSlotStore(const CSlotStore&) noexcept {}
    CSlotStore& operator=(const CSlotStore&) noexcept { return *this; }

    // `part` goes into the slot (none empties it); the class must be defined where this is called.
    template <class T>
    void Set(Key key, T* part) {
        SetRaw(key, static_cast<engine::Component*>(part), part);
    }
    // The same with the component and its class's address given apart.
    void SetRaw(Key key, engine::Component* owner, void* typed) {
        TSlot& slot = slots_[Index(key)];
        slot.owner = owner;
        slot.typed = owner ? typed : nullptr;
    }
    // The slot's component while it lives, else none. `T` must be the class it was set with.
    template <class T>
    T* Get(Key key) const noexcept {
        const TSlot& slot = slots_[Index(key)];
        return slot.owner ? static_cast<T*>(slot.typed) : nullptr;
    }
    bool Has(Key key) const noexcept { return static_cast<bool>(slots_[Index(key)].owner); }
    void Clear() noexcept { slots_ = {}; }

private:
    struct TSlot {
        engine::Ref<engine::Component> owner;
        void* typed = nullptr;  // read only while `owner` lives
    };
    static constexpr std::size_t Index(Key key) noexcept { return static_cast<std::size_t>(key); }

    std::array<TSlot, kCount> slots_{};
};
