#include "tween/CTweenArgs.h"

#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

TweenValue CTweenArgs::Box(const char* text) {
    if (!text) return std::monostate{};
    return std::string(text);
}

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

TweenValue CTweenArgs::Box(std::vector<engine::Vector3> points) {
    return TweenVector3Array(std::make_shared<const std::vector<engine::Vector3>>(std::move(points)));
}

TweenValue CTweenArgs::Box(std::vector<Transform*> transforms) {
    std::vector<Ref<Transform>> refs(transforms.begin(), transforms.end());
    return TweenTransformArray(std::make_shared<const std::vector<Ref<Transform>>>(std::move(refs)));
}

const TweenValue* CTweenArgs::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

TweenValue* CTweenArgs::Find(std::string_view key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void CTweenArgs::SetValue(std::string_view key, TweenValue value) {
    if (TweenValue* v = Find(key)) *v = std::move(value);
    else entries_.emplace(std::string(key), std::move(value));
}

void CTweenArgs::AddValue(std::string_view key, TweenValue value) {
    if (Contains(key))
        throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                    std::string(key));
    entries_.emplace(std::string(key), std::move(value));
}

bool CTweenArgs::Remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

namespace {

bool SameVector3(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

bool CTweenArgs::ValuesEqual(const TweenValue& a, const TweenValue& b) {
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

void CTweenArgs::ThrowInvalidCast(std::string_view key) {
    throw engine::ArgumentError("Specified cast is not valid: the tween argument '" + std::string(key) +
                                "' has another type");
}
