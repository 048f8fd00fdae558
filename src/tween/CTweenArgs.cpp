/*
 * Keeps the entries of a tween's argument table and boxes, compares and unboxes their values. A
 * table is a plain list searched from the front by exact key text, so lookups see case differences
 * unless the key was lowered first. Set and Add in the header box a value and pass it to SetValue
 * or AddValue, which either overwrite, append or refuse. Whole tables are allocated through one
 * process-wide, mutex-guarded shelf of memory blocks, and return to it when their last reference
 * goes.
 */
#include "tween/CTweenArgs.h"

#include <cctype>
#include <mutex>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

// Memory blocks of one size, kept once let go for the next table: the tables
// of the tweens of a frame come and go by the dozen.
class TBlockShelf {
public:
    static constexpr std::size_t kMaxKept = 64;

    // Reuses the block given back last when the size matches the shelf's, else allocates. The lock
    // ends before operator new, so other threads do not wait on the heap.
    void* Take(std::size_t size) {
        {
            std::lock_guard lock(mutex_);
            if (size == size_ && !blocks_.empty()) {
                void* block = blocks_.back();
                blocks_.pop_back();
                return block;
            }
        }
        return ::operator new(size);
    }
    // The first block given back fixes size_ for the life of the shelf. Blocks of another size,
    // and matching ones beyond kMaxKept, go to operator delete instead.
    void Give(void* block, std::size_t size) noexcept {
        {
            std::lock_guard lock(mutex_);
            if (size_ == 0) {
                size_ = size;
                // With room for kMaxKept blocks set aside here, the push_back below never has to
                // grow the vector.
                blocks_.reserve(kMaxKept);
            }
            if (size == size_ && blocks_.size() < kMaxKept) {
                blocks_.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    std::mutex mutex_;
    std::size_t size_ = 0;
    std::vector<void*> blocks_;
};

// Never destroyed: tables held by static objects go after every other
// static object, and still find their shelf.
TBlockShelf& Shelf() {
    static TBlockShelf* const shelf = new TBlockShelf;
    return *shelf;
}

// Carries no state. allocate_shared rebinds it to its own type, which holds the table and its
// reference counts together, so each table asks for the same number of bytes and fits the one-size
// shelf.
template <class T>
struct TShelfAllocator {
    using value_type = T;
    TShelfAllocator() = default;
    template <class U>
    TShelfAllocator(const TShelfAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Shelf().Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Shelf().Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TShelfAllocator<U>&) const noexcept {
        // Any instance may free what another allocated, as both use the same shelf.
        return true;
    }
};

}  // namespace

// Changes characters but not the length, so size_ stays right for short and long keys alike.
void CTweenKey::Lower() noexcept {
    char* text = size_ == kLong ? long_.data() : inline_;
    const std::size_t n = size_ == kLong ? long_.size() : size_;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
}

// A capacity up to kInlineEntries costs nothing more, while 20, say, reserves entries on the heap
// at once.
TweenArgsRef CTweenArgs::Make(std::size_t capacity) {
    return std::allocate_shared<CTweenArgs>(TShelfAllocator<CTweenArgs>(), capacity);
}

// Boxed arrays are copied as shared pointers, so they stay identical to the originals under
// ValuesEqual.
TweenArgsRef CTweenArgs::MakeCopy(const CTweenArgs& other) {
    return std::allocate_shared<CTweenArgs>(TShelfAllocator<CTweenArgs>(), other);
}

// Null text becomes the null value, not a missing entry: Contains is then true, while GetChecked
// for a string throws.
TweenValue CTweenArgs::Box(const char* text) {
    if (!text) return std::monostate{};
    return std::string(text);
}

// A null pointer is boxed as monostate here and in the two overloads below, so null pointers of
// different object types compare equal.
TweenValue CTweenArgs::Box(GameObject* object) {
    if (!object) return std::monostate{};
    return Ref<GameObject>(object);
}

TweenValue CTweenArgs::Box(Transform* transform) {
    if (!transform) return std::monostate{};
    return Ref<Transform>(transform);
}

TweenValue CTweenArgs::Box(engine::AudioSource* source) {
    if (!source) return std::monostate{};
    return Ref<engine::AudioSource>(source);
}

// Each call creates a new array, so boxing the same points twice gives two unequal values.
TweenValue CTweenArgs::Box(std::vector<engine::Vector3> points) {
    return TweenVector3Array(std::make_shared<const std::vector<engine::Vector3>>(std::move(points)));
}

TweenValue CTweenArgs::Box(std::vector<Transform*> transforms) {
    std::vector<Ref<Transform>> refs(transforms.begin(), transforms.end());
    return TweenTransformArray(std::make_shared<const std::vector<Ref<Transform>>>(std::move(refs)));
}

// The returned pointer holds only until entries are added or removed, since either may move them.
const TweenValue* CTweenArgs::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

TweenValue* CTweenArgs::Find(std::string_view key) {
    for (Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void CTweenArgs::SetValue(std::string_view key, TweenValue value) {
    if (TweenValue* v = Find(key)) *v = std::move(value);
    else entries_.emplace_back(CTweenKey(key), std::move(value));
}

// Checks before appending, so a refused key leaves the table as it was.
void CTweenArgs::AddValue(std::string_view key, TweenValue value) {
    if (Contains(key))
        throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                    std::string(key));
    entries_.emplace_back(CTweenKey(key), std::move(value));
}

bool CTweenArgs::Remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first != key) continue;
        // Erasing invalidates the iterator, hence the return straight after. Later entries move
        // down and keep their order.
        entries_.erase(it);
        return true;
    }
    return false;
}

namespace {

// Exact comparison without tolerance; a vector with a NaN component does not even equal itself.
bool SameVector3(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

bool CTweenArgs::ValuesEqual(const TweenValue& a, const TweenValue& b) {
    // Values of different types are unequal, so an int32 1 differs from an int64 1. This test also
    // guarantees that std::get below finds type T.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::monostate>) return true;
            else if constexpr (std::is_same_v<T, engine::Vector2>) return x.x == y.x && x.y == y.y;
            else if constexpr (std::is_same_v<T, engine::Vector3>) return SameVector3(x, y);
            else if constexpr (std::is_same_v<T, engine::Color>)
                return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
            else if constexpr (std::is_same_v<T, engine::Ref<GameObject>> ||
                               std::is_same_v<T, engine::Ref<Transform>> ||
                               std::is_same_v<T, engine::Ref<engine::AudioSource>>)
                return x.RawObject() == y.RawObject();
            else if constexpr (std::is_same_v<T, std::shared_ptr<engine::AudioClip>> ||
                               std::is_same_v<T, TweenVector3Array> ||
                               std::is_same_v<T, TweenTransformArray>)
                return x.get() == y.get();
            else return x == y;
        },
        a);
}

// Object references are passed on as raw pointers and the null value as a default MessageArg.
// Other types rely on converting implicitly, so a type added to TweenValue must do so too or this
// will not compile.
engine::MessageArg CTweenArgs::ToMessageArg(const TweenValue& value) {
    return std::visit(
        [](const auto& x) -> engine::MessageArg {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, engine::Ref<GameObject>>) return x.get();
            else if constexpr (std::is_same_v<T, engine::Ref<Transform>>) return x.get();
            else if constexpr (std::is_same_v<T, engine::Ref<engine::AudioSource>>) return x.get();
            else return x;
        },
        value);
}

GameObject* CTweenArgs::AsGameObject(const TweenValue& value) {
    if (const auto* go = std::get_if<Ref<GameObject>>(&value)) return go->get();
    return nullptr;
}

// GetChecked has no return after calling this, so it must never come back normally.
void CTweenArgs::ThrowInvalidCast(std::string_view key) {
    throw engine::ArgumentError("Specified cast is not valid: the tween argument '" + std::string(key) +
                                "' has another type");
}
