/*
 * Builds and tears down scene objects, attaches their components, delivers messages by method
 * name, and searches the current world by name, path or tag. The world owns the objects made by
 * Create, and each object owns its components, the transform being put in first by the
 * constructor. Later components come in through Attach, which links them to the object before
 * their OnAttached runs. The three message calls differ in how they pick targets and share
 * DeliverMessage.
 */
#include "engine/objects/GameObject.h"

#include <fmt/format.h>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

using TComponentList = std::vector<std::unique_ptr<Component>>;

// The component lists of destroyed objects, kept for the next objects made,
// so that objects made and dropped in a steady scene take no new list.
constexpr std::size_t kSpareComponentListsKept = 256;
// Compared with a list's capacity, not its size, so an object that once held many components
// leaves no large block here.
constexpr std::size_t kLargestSpareComponentList = 16;

std::vector<TComponentList>& SpareComponentLists() {
    // Allocated once and never deleted, so an object destroyed during program exit still finds the
    // store. All the room is reserved here, so the push in the destructor, made only below that
    // count, never grows the vector.
    static std::vector<TComponentList>* lists = [] {
        auto* made = new std::vector<TComponentList>;
        made->reserve(kSpareComponentListsKept);
        return made;
    }();
    return *lists;
}

}  // namespace

GameObject* GameObject::Create(std::string name) {
    World& world = World::Get();
    auto go = std::unique_ptr<GameObject>(new GameObject(world, std::move(name)));
    GameObject* raw = go.get();
    world.AddObject(std::move(go));
    return raw;
}

GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {
    // A kept list, or room for the transform and a few components at once.
    std::vector<TComponentList>& spare = SpareComponentLists();
    if (!spare.empty()) {
        components_ = std::move(spare.back());
        spare.pop_back();
    } else {
        components_.reserve(kComponentsReserved);
    }
    // Linked by hand because Attach refuses transforms; it takes index 0 of the list.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->ShareNameOf(*this);
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the transform last.
    while (!components_.empty()) components_.pop_back();
    std::vector<TComponentList>& spare = SpareComponentLists();
    if (components_.capacity() <= kLargestSpareComponentList && spare.size() < kSpareComponentListsKept)
        spare.push_back(std::move(components_));
}

void GameObject::set_name(std::string_view name) {
    // The components read this name.
    Object::set_name(name);
    // Counted once the new name is in place, so a KeptFind that missed it before searches again.
    if (world_) world_->NoteFindableChange();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Physics::NoteSceneChange();
    // A switch under an inactive parent changes no hierarchy state, yet a
    // sleeper that reads activeSelf must see it.
    world_->NoteWake(kWakeOnScene);
    world_->PropagateActive(this);
}

void GameObject::set_layer(int layer) {
    // Checked first, so a refused layer leaves the object as it was.
    if (layer < 0 || layer > 31) throw ArgumentError(fmt::format("layer {} is not 0 to 31", layer));
    if (layer_ != layer) Physics::NoteSceneChange();
    layer_ = layer;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    const ClassInfo& info = component->GetClass();
    const Component& attached = *component;
    // A class without its own ENGINE_COMPONENT answers with its base's ClassInfo. With B derived
    // from A and undeclared, GetClass gives A while typeid gives B, and the component is refused.
    if (info.type() != typeid(attached))
        throw InvalidOperationError(
            fmt::format("component class {} does not declare itself with ENGINE_COMPONENT",
                        component->TypeName()));
    // Also catches classes derived from Transform. On either throw the unique_ptr still owns the
    // component and frees it.
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationError("an object has exactly one transform");
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->ShareNameOf(*this);
    components_.push_back(std::move(component));
    world_->NoteWake(kWakeOnScene);
    raw->OnAttached();
    // Comes last because the behaviour may wake here; by now it has its object, its name and its
    // place in the list.
    if (auto* mb = dynamic_cast<MonoBehaviour*>(raw)) world_->AfterAttach(mb);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ClassInfo* info = ClassInfo::Find(typeName);
    if (!info || !info->CanCreate()) {
        world_->Log(LogType::Error,
                    fmt::format("AddComponent: no component class named '{}'", typeName));
        return nullptr;
    }
    return Attach(std::unique_ptr<Component>(info->Create()));
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->GetClass().IsA(typeName)) return c.get();
    return nullptr;
}

bool GameObject::DeliverMessage(std::string_view method, const MessageArg& arg) {
    bool received = false;
    // Receivers may add or remove components; walk by index over a live check.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodInfo* m = c->GetClass().FindMethod(method);
        if (!m) continue;
        // Set before the call, so a receiver that throws still counts as one.
        received = true;
        Ref<Component> keep(c);
        try {
            Routine r = m->Invoke(c, &arg);
            if (r.valid()) {
                if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) world_->StartCoroutine(mb, std::move(r), m->name);
            }
        } catch (const std::exception& e) {
            world_->ReportError(e, method);
        }
        // With transform, A and B in the list, A at index 1 removes itself and B slides to 1; i
        // drops to 0 and the loop's step brings it back to 1. At index 0 the unsigned i wraps
        // round and the step returns it to 0.
        if (!keep) {
            // The receiver destroyed itself; continue with the component now at this index.
            if (i < components_.size() && components_[i].get() != c) --i;
        }
    }
    return received;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg,
                             SendMessageOptions options) {
    // On an inactive object DeliverMessage is not run, and RequireReceiver then logs the error
    // even if a component has the method.
    bool received = activeInHierarchy_ && DeliverMessage(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        world_->Log(LogType::Error, fmt::format("SendMessage {} has no receiver!", method));
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  SendMessageOptions options) {
    bool received = false;
    // Gathered before the first delivery, so receivers may move or destroy objects without
    // upsetting the walk. The Ref turns null for a destroyed object, and the active flag is read
    // again at its turn.
    std::vector<Ref<GameObject>> targets;
    struct Collect {
        static void Walk(GameObject* go, std::vector<Ref<GameObject>>& out) {
            if (!go->activeInHierarchy()) return;
            out.emplace_back(go);
            for (int i = 0; i < go->transform()->childCount(); ++i)
                Walk(go->transform()->GetChild(i)->gameObject(), out);
        }
    };
    Collect::Walk(this, targets);
    for (auto& t : targets)
        if (t && t->activeInHierarchy_) received |= t->DeliverMessage(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        world_->Log(LogType::Error, fmt::format("BroadcastMessage {} has no receiver!", method));
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg,
                                    SendMessageOptions options) {
    bool received = false;
    std::vector<Ref<GameObject>> targets;
    // Inactive objects are gathered too and passed over at delivery, so a call on an inactive
    // child can still reach its active parent.
    for (Transform* t = transform_; t; t = t->parent()) targets.emplace_back(t->gameObject());
    for (auto& t : targets)
        if (t && t->activeInHierarchy_) received |= t->DeliverMessage(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        world_->Log(LogType::Error, fmt::format("SendMessageUpwards {} has no receiver!", method));
}

GameObject* GameObject::Find(std::string_view name) {
    World& world = World::Get();
    std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        // Objects waiting for destruction are skipped, so another of the same name can be found in
        // their place.
        for (const auto& go : world.objects())
            if (go->activeInHierarchy_ && !go->pendingDestroy_ && go->name() == name) return go.get();
        return nullptr;
    }
    bool fromRoot = slash == 0;
    if (fromRoot) {
        name.remove_prefix(1);
        slash = name.find('/');
    }
    // "/a/b" has lost its leading slash here and gives head "a" and rest "b"; "/a" gives head "a"
    // and an empty rest, which makes the head itself the answer.
    std::string_view head = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    // Several objects may share the head's name, so a failed path moves on to the next one.
    // Without the leading slash the head may sit at any depth.
    for (const auto& go : world.objects()) {
        if (!go->activeInHierarchy_ || go->name() != head) continue;
        if (fromRoot && go->transform_->parent()) continue;
        Transform* t = rest.empty() ? go->transform_ : go->transform_->Find(rest);
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

// Takes the first match in the order of the world's object list.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : World::Get().objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : World::Get().objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

}  // namespace engine
