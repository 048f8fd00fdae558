#pragma once
// A fixed set of named slots, each owning one plain (non-component) object
// for the owner's lifetime. The classes stored need only be declared where
// they are read, so the owner of the store does not include their folders.

#include <array>
#include <cstddef>
#include <memory>

template <class Key>
class COwnedStore {
public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);

    // A copy (an object tree being copied) starts without the original's objects.
    COwnedStore() = default;
    COwnedStore(const COwnedStore&) noexcept {}
    COwnedStore& operator=(const COwnedStore&) noexcept { return *this; }

    // `object` goes into the slot (none frees the one held); the class must
    // be defined where this is called.
    template <class T>
    void Own(Key key, std::shared_ptr<T> object) {
        TSlot& slot = slots_[static_cast<std::size_t>(key)];
        slot.typed = object.get();
        slot.holder = std::move(object);
    }
    // `T` must be the class it was set with.
    template <class T>
    T* Get(Key key) const noexcept {
        return static_cast<T*>(slots_[static_cast<std::size_t>(key)].typed);
    }

private:
    struct TSlot {
        std::shared_ptr<void> holder;
        void* typed = nullptr;
    };
    std::array<TSlot, kCount> slots_{};
};
