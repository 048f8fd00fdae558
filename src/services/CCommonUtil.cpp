/*
 * Carries out the static helpers with no object behind them: callers pass in scene objects, which
 * are checked for null and in many places for having been destroyed. A missing input usually ends
 * a helper with null, false, zero or no effect rather than an exception. The one value kept here
 * between calls is the destroy count, which ties DestroyObject to SweepUnusedAssets. The toolkit
 * helpers share a pattern: get or add a component, write its settings, then start it if it is an
 * animation. The file-local functions hold the steps that the plain and sliced sprite variants, or
 * the position and scale tweens, have in common.
 */
#include "services/CCommonUtil.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>

#include "assets/CResourceRegistry.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"
#include "engine/objects/Time.h"
#include "engine/lib/TextEncoding.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "services/CCodePageConverter.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISlider.h"
#include "ui/CButtonMessage.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"
#include "toolkit/UISprite.h"
#include "engine/media/Camera.h"
#include "engine/platform/Input.h"

// The mark has no behaviour of its own; CarriesImmediateMark only tests whether one is present.
ENGINE_REGISTER(CImmediateDestroyMark);

namespace {

// The path of `t` below `root` ("a/b"), empty for the root itself.
std::string RelativePath(const engine::Transform* t, const engine::Transform* root) {
    // The climb from `t` meets the leaf first, so the names are gathered here and joined in
    // reverse. If `root` is not above `t`, the climb ends at the top of the hierarchy and the path
    // starts there.
    std::vector<const engine::Transform*> chain;
    for (; t && t != root; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject()->name();
    }
    return path;
}

// Pairs sprites by their path of object names, so both hierarchies must use the same names; a
// sprite with no counterpart is left as it is. `accept` decides which sprite kinds take part.
template <class Sprite, class Accept>
void CopyAtlases(engine::GameObject* object, const engine::GameObject* templateObject, Accept accept) {
    if (!object || !templateObject) return;
    for (Sprite* sprite : object->GetComponentsInChildren<Sprite>(true)) {
        // A sprite that already has an atlas is never overwritten, so repeating the copy does not
        // undo an earlier choice.
        if (!accept(sprite) || sprite->atlas()) continue;
        const std::string path = RelativePath(sprite->transform(), object->transform());
        // An empty path means the sprite sits on the object itself, so its counterpart is the
        // template's own transform and no lookup is made.
        const engine::Transform* at = path.empty() ? templateObject->transform() : templateObject->transform()->Find(path);
        if (!at) continue;
        // The source is tested as well: asking for a UISprite can yield a sliced one, which the
        // plain copy must not take as its model.
        if (Sprite* source = at->gameObject()->GetComponent<Sprite>(); source && accept(source))
            sprite->set_atlas(source->atlasAsset());
    }
}

// Tells the two kinds apart at run time, since a UISlicedSprite is also a UISprite and turns up in
// searches for the base type.
bool IsSliced(const UISprite* sprite) { return dynamic_cast<const UISlicedSprite*>(sprite) != nullptr; }

// Serves both public sprite-name setters; a sliced sprite converts to the base pointer.
void SetNameKeepingZ(UISprite* sprite, std::string_view name) {
    if (!sprite || sprite->IsDestroyed() || name.empty()) return;
    engine::Transform* t = sprite->transform();
    // Read before MakePixelPerfect, which may move the transform. Afterwards the position is read
    // afresh and only z is put back, so the x and y it settled on remain.
    const float z = t->localPosition().z;
    sprite->set_spriteName(std::string(name));
    sprite->MakePixelPerfect();
    engine::Vector3 p = t->localPosition();
    p.z = z;
    t->set_localPosition(p);
}

// Fills in the fields that the position and scale tweens share. It runs after Begin, so `from`
// replaces whatever start value Begin left in the tween.
template <class Tween>
void AimTween(Tween* tween, engine::GameObject* receiver, std::string_view method, const engine::Vector3& from) {
    if (!tween) return;
    tween->from = from;
    tween->eventReceiver = receiver;
    tween->callWhenFinished = std::string(method);
}

// Compares characters directly, so the result does not depend on the locale and bytes above 127
// are simply not blank; std::isspace is undefined for negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// ---- objects, components, transforms

engine::GameObject* CCommonUtil::FindChild(const engine::GameObject* object, std::string_view path) {
    if (!object || object->IsDestroyed()) return nullptr;
    engine::Transform* child = object->transform()->Find(path);
    return child ? child->gameObject() : nullptr;
}

// Finds the branch that an object belongs to under a named container. For Root/Panel/Row/Button
// and the name "Root", the walk starts at Row, moves to Panel, sees that Panel's parent is Root
// and returns Panel.
engine::GameObject* CCommonUtil::FindAncestorNamed(engine::GameObject* object, std::string_view name) {
    if (!object) return nullptr;
    engine::Transform* current = object->transform()->parent();
    if (!current) return object;
    // `current` is never null here, because the walk moves up only after `up` has been checked.
    // The bound ends the walk even in a very deep hierarchy.
    for (int level = 0; level < kAncestorLevels; ++level) {
        engine::Transform* up = current->parent();
        if (!up || up->gameObject()->name() == name) break;
        current = up;
    }
    return current->gameObject();
}

// An exact name wins over the suffixed one, so an instantiated copy is returned only when no
// object with the plain name is found.
engine::GameObject* CCommonUtil::FindGameObject(std::string_view name) {
    if (engine::GameObject* found = engine::GameObject::Find(name)) return found;
    std::string suffixed(name);
    suffixed += kFindSuffix;
    return engine::GameObject::Find(suffixed);
}

void CCommonUtil::SetObjectActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// The destroyed check comes first because the component's object is read next.
void CCommonUtil::SetComponentActive(const engine::Component* component, bool active) {
    if (!component || component->IsDestroyed()) return;
    SetObjectActive(component->gameObject(), active);
}

void CCommonUtil::SetLocalZ(engine::Transform* transform, float z) {
    if (!transform) return;
    engine::Vector3 p = transform->localPosition();
    p.z = z;
    transform->set_localPosition(p);
}

// Accepts either kind of target: a component is judged by the object it sits on. Anything that is
// neither, such as an asset, carries no mark and so is destroyed at the end of the frame unless
// the caller asks otherwise.
bool CCommonUtil::CarriesImmediateMark(engine::Object* object) {
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<engine::Component*>(object)) go = component->gameObject();
    return go && go->GetComponentInChildren<CImmediateDestroyMark>(true) != nullptr;
}

void CCommonUtil::DestroyObject(engine::Object* object, bool immediate) {
    if (!object || object->IsDestroyed()) return;
    if (immediate || CarriesImmediateMark(object))
        engine::Object::DestroyImmediate(object);
    else
        engine::Object::Destroy(object);
    // Only calls that got past the check above are counted, so null or already destroyed targets
    // do not bring the sweep closer. The sweep comes on calls 49, 98, 147 and so on.
    if (++destroyCalls_ % kSweepInterval == 0) SweepUnusedAssets();
}

// The typed template in the header gathers the components and rejects a null registry or root, so
// neither is checked again here. Keeping the loop untyped lets it live outside the header.
void CCommonUtil::RegisterEach(CResourceRegistry* registry, engine::GameObject* root,
                               std::span<engine::Component* const> components, bool doRegister, bool skipLookup) {
    // Looked up once, from the root's name, and shared by all components; unregistering does not
    // use it.
    const std::int32_t kind = skipLookup ? 0 : AppGlobals::GetNameRegistry().GetKind(root->name());
    for (engine::Component* component : components) {
        if (doRegister)
            registry->RegisterAtlasesOf(component, root, kind);
        else
            registry->UnregisterAtlasesOf(component);
    }
}

bool CCommonUtil::IsSweepBlocked() {
    // The hub's two large item windows (bag and module 12) come with their
    // subsystems; until then nothing holds the sweep back.
    return false;
}

void CCommonUtil::SweepUnusedAssets() {
    if (IsSweepBlocked()) return;
    engine::Resources::UnloadUnusedAssets();
}

// Building the text allocates and may throw. Everything is swallowed because GetComponentSafe is
// noexcept and calls this from its handler, where an escaping exception would end the program.
void CCommonUtil::LogWarning(std::string_view what, const std::exception& error) noexcept {
    try {
        std::string line(what);
        line += ": ";
        line += CScreenLogger::DescribeException(error);
        CScreenLogger::LogWarning(line);
    } catch (...) {
    }
}

// Depth 0 is answered from `where` without touching the stack. The same name is the fallback for
// each later step that fails. Inlined functions have no frame of their own, so a greater depth
// counts real frames, not source-level calls.
std::string CCommonUtil::GetCallerName(int depth, std::source_location where) {
    const std::string fallback = CScreenLogger::OperationName(where.function_name());
    if (depth <= 0) return fallback;
    // Frame 0 is this function and frame 1 its caller.
    constexpr int kMaxFrames = 64;
    // Two more frames than `depth` are needed, so 62 is the largest depth that is looked up.
    if (depth + 2 > kMaxFrames) return fallback;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, depth + 2);
    if (count < depth + 2) return fallback;
    Dl_info info{};
    // dladdr names only symbols the dynamic linker can see; a function with internal linkage gives
    // no name and leads to the fallback.
    if (!dladdr(frames[depth + 1], &info) || !info.dli_sname) return fallback;
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter. A symbol that is
    // not a mangled C++ name gives a non-zero status, and its raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                     std::free);
    const std::string name = CScreenLogger::OperationName(status == 0 && demangled ? demangled.get() : info.dli_sname);
    return name.empty() ? fallback : name;
}

bool CCommonUtil::IsDeveloperEndpoint(std::string_view endpointText) {
    if (endpointText.empty()) return false;
    const auto& servers = AppGlobals::GetConfig().developerServers;
    // The match is an exact text comparison, so a configured entry has to be spelled just as the
    // client spells its endpoint; no host name is resolved.
    return std::find(servers.begin(), servers.end(), endpointText) != servers.end();
}

bool CCommonUtil::IsDeveloperServer() { return IsDeveloperServer(CNetConnection::Find()); }

// An unconnected link counts as not a developer server, whatever endpoint it was meant for.
bool CCommonUtil::IsDeveloperServer(CNetConnection* connection) {
    if (!connection || connection->IsDestroyed() || !connection->IsConnected()) return false;
    const CNetClient* client = connection->GetClient();
    return client && IsDeveloperEndpoint(client->GetEndpointText());
}

// ---- time and numbers

bool CCommonUtil::IsTimeElapsed(float start, float interval) {
    return engine::Time::realtimeSinceStartup() >= start + interval;
}

// The caller owns `stored` and keeps one per timer. It is set to now, not advanced by `seconds`,
// so a late call shifts the rhythm: with 10 stored and an interval of 5, a call at 17 returns true
// and the next is due at 22.
bool CCommonUtil::IntervalElapsed(float& stored, float seconds) {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - stored < seconds) return false;
    stored = now;
    return true;
}

// These three split one duration, dropping fractions: 3725 seconds give 1 hour, 2 minutes and 5
// seconds. Hours do not wrap at 24.
int CCommonUtil::Hours(float seconds) { return static_cast<int>(seconds / 3600.0f); }
int CCommonUtil::MinutesPart(float seconds) { return static_cast<int>(seconds / 60.0f) % 60; }
int CCommonUtil::SecondsPart(float seconds) { return static_cast<int>(seconds) % 60; }

std::int32_t CCommonUtil::ParseIntSafe(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    bool negative = false;
    // One sign is taken off here. from_chars accepts no sign for an unsigned target, so "--5" and
    // "-+5" give 0.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    // Read as a magnitude so that the most negative value converts too.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The whole text must be consumed, so "12a" gives 0 and not 12.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    constexpr std::uint32_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    if (negative) {
        // The negative side reaches one further: "-2147483648" has the magnitude 2147483648, which
        // is allowed here, while the same digits without the sign give 0.
        if (magnitude > kMaxPositive + 1u) return 0;
        return static_cast<std::int32_t>(0u - magnitude);
    }
    return magnitude > kMaxPositive ? 0 : static_cast<std::int32_t>(magnitude);
}

// The result reports only whether the text is all digits. "99999999999" therefore returns true
// with value 0, and a caller cannot tell it from "0" by the result.
bool CCommonUtil::TryParseDigits(std::string_view text, std::int32_t& value) noexcept {
    value = 0;
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    value = error == std::errc{} && end == text.data() + text.size() ? parsed : 0;
    return true;
}

float CCommonUtil::AngleDegrees(const engine::Vector2& a, const engine::Vector2& b) noexcept {
    constexpr float kDegrees = 57.29577951308232f;
    // atan2 gives -180 to 180 degrees, and the negative half is moved up by a full turn: from (0,
    // 0) to (0, -1) it gives -90, which becomes 270.
    float angle = std::atan2(b.y - a.y, b.x - a.x) * kDegrees;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// With maxBytes 3, "ab" followed by a double-byte character and "c" gives the line "ab" plus the
// suffix, and the other two characters stay in `text`. The suffix is not counted. A caller that
// loops until `text` is empty must pass at least 2, since a limit below the next character's width
// takes nothing off.
std::string CCommonUtil::TruncateToByteLength(std::string& text, int maxBytes) {
    std::size_t pos = 0;
    int bytes = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t code = engine::TextEncoding::NextCodePoint(text, next);
        // The width follows the code point alone, not the loaded pair table, so cutting works
        // before the tables are loaded.
        const int width = CCodePageConverter::IsDoubleByteChar(code) ? 2 : 1;
        if (bytes + width > maxBytes) break;
        bytes += width;
        // `pos` moves only once the whole character is known to fit, so the cut always falls
        // between characters.
        pos = next;
    }
    std::string line = text.substr(0, pos);
    line += kLineSuffix;
    text.erase(0, pos);
    return line;
}

// ---- UI toolkit

engine::Vector3 CCommonUtil::GetMouseLocalPoint() {
    const auto& dispatchers = UICamera::list();
    // The zero vector is also a valid pointer position, so callers cannot tell a missing camera
    // from a pointer at the origin.
    if (dispatchers.empty() || !dispatchers.front()) return engine::Vector3();
    UICamera* dispatcher = dispatchers.front();
    engine::Camera* camera = dispatcher->GetComponent<engine::Camera>();
    if (!camera) return engine::Vector3();
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    const UIRoot* root = dispatcher->gameObject()->GetComponentInParent<UIRoot>();
    // Without a UIRoot above the dispatcher, the topmost transform of its hierarchy supplies the
    // local space.
    const engine::Transform* space = root ? root->transform() : dispatcher->transform()->root();
    return space->InverseTransformPoint(world);
}

void CCommonUtil::SetSpriteName(UISprite* sprite, std::string_view name) { SetNameKeepingZ(sprite, name); }

void CCommonUtil::SetSpriteNamePixelPerfect(UISlicedSprite* sprite, std::string_view name) {
    SetNameKeepingZ(sprite, name);
}

// The shift is relative and adds up: two calls with dz -1 move the label by -2. Pass 0 to change
// only the text.
void CCommonUtil::SetLabelText(UILabel* label, std::string_view text, float dz) {
    if (!label || label->IsDestroyed()) return;
    label->set_text(std::string(text));
    engine::Transform* t = label->transform();
    engine::Vector3 p = t->localPosition();
    p.z += dz;
    t->set_localPosition(p);
}

// The first match in search order wins, and the caller shares ownership of the atlas returned.
// Destroyed atlases are passed over before their sprites are queried.
std::shared_ptr<UIAtlas> CCommonUtil::FindAtlasWithSprite(const engine::GameObject* object, std::string_view spriteName) {
    if (!object) return nullptr;
    for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true))
        if (const auto& atlas = sprite->atlasAsset(); atlas && !atlas->IsDestroyed() && atlas->GetSprite(spriteName))
            return atlas;
    return nullptr;
}

// Sliced sprites are filtered out on both sides, so an object with both kinds needs this and the
// Alt form.
void CCommonUtil::CopyMissingAtlases(engine::GameObject* object, const engine::GameObject* templateObject) {
    CopyAtlases<UISprite>(object, templateObject, [](const UISprite* s) { return !IsSliced(s); });
}

void CCommonUtil::CopyMissingAtlasesAlt(engine::GameObject* object, const engine::GameObject* templateObject) {
    CopyAtlases<UISlicedSprite>(object, templateObject, [](const UISlicedSprite*) { return true; });
}

void CCommonUtil::ReleaseSpriteAtlases(engine::GameObject* object) {
    if (!object) return;
    for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true)) sprite->set_atlas(nullptr);
}

void CCommonUtil::AddCollidedChild(engine::GameObject* object, int unused) {
    (void)unused;
    if (!object || object->IsDestroyed()) return;
    // The drag component is added even when the child or its sprite is absent.
    GetOrAddComponent<UIDragObject>(object);
    if (engine::Transform* child = object->transform()->Find(kCollidedChildName))
        if (UISprite* sprite = child->gameObject()->GetComponent<UISprite>()) sprite->set_flag(1);
}

// All settings are overwritten on every call, and the one component found is reused. A second call
// with another trigger therefore replaces the first message instead of adding to it.
void CCommonUtil::SetButtonMessage(engine::GameObject* object, int value, engine::GameObject* target,
                                   std::string_view method, int trigger) {
    if (!object || object->IsDestroyed()) return;
    // The game's kind sends the image button's id; a plain one found on the object is kept.
    UIButtonMessage* message = object->GetComponent<UIButtonMessage>();
    if (!message) message = object->AddComponent<CButtonMessage>();
    message->value = value;
    message->target = target;
    message->functionName = std::string(method);
    message->set_trigger(trigger);
}

TweenPosition* CCommonUtil::BeginTween(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                       float duration, const engine::Vector3& from, const engine::Vector3& to) {
    TweenPosition* tween = TweenPosition::Begin(object, duration, to);
    AimTween(tween, receiver, method, from);
    return tween;
}

TweenScale* CCommonUtil::BeginTween2(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                     float duration, const engine::Vector3& from, const engine::Vector3& to) {
    TweenScale* tween = TweenScale::Begin(object, duration, to);
    AimTween(tween, receiver, method, from);
    return tween;
}

// Completion goes through a callback, so the receiver and method name that BeginTween fills in are
// not touched here.
TweenPosition* CCommonUtil::BeginTweenWithMethod(engine::GameObject* object, int group,
                                                 std::function<void(UITweener*)> onFinished, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to) {
    TweenPosition* tween = TweenPosition::Begin(object, duration, to);
    if (!tween) return nullptr;
    tween->from = from;
    tween->tweenGroup = group;
    tween->onFinished = std::move(onFinished);
    return tween;
}

CImageButton* CCommonUtil::SetupImageButton(engine::GameObject* object, std::function<void()> onClick, int a, int b,
                                            int c) {
    (void)a, (void)b, (void)c;
    CImageButton* button = GetOrAddComponent<CImageButton>(object);
    if (!button) return nullptr;
    button->id = 0;
    button->SetClickAction(std::move(onClick));
    return button;
}

// The id is always replaced, but an empty handler leaves the one set earlier in place, so binding
// a reused button again does not clear its old hover or press handlers.
CImageButton* CCommonUtil::BindImageButton(engine::GameObject* object, int id, std::function<void(int)> onClick,
                                           std::function<void(int)> onHoverIn, std::function<void(int)> onHoverOut,
                                           std::function<void(int)> onPress) {
    CImageButton* button = GetOrAddComponent<CImageButton>(object);
    if (!button) return nullptr;
    button->id = id;
    if (onClick) button->SetOnClick(std::move(onClick));
    if (onHoverIn) button->SetOnHoverIn(std::move(onHoverIn));
    if (onHoverOut) button->SetOnHoverOut(std::move(onHoverOut));
    if (onPress) button->SetOnPress(std::move(onPress));
    return button;
}

CSpriteFrameAnim* CCommonUtil::ConfigureSpriteAnim(engine::GameObject* owner, std::string_view prefix, bool rangeMode,
                                                   int framesPerSecond, std::function<void()> onDone, bool restart,
                                                   float scaleX, float scaleY) {
    // The sprite must be on the owner itself. It is checked before anything is added, so an
    // unsuitable object does not end up with an idle animation component.
    if (!owner || owner->IsDestroyed() || !owner->GetComponent<UISprite>()) return nullptr;
    CSpriteFrameAnim* anim = GetOrAddComponent<CSpriteFrameAnim>(owner);
    // Without `restart` only this reset is skipped; the animation is still started from the
    // beginning below.
    if (restart) anim->ResetPlayState();
    anim->SetNamePrefix(prefix);
    // A new animation has not started yet: its frames are built here so that it plays at once.
    anim->RebuildFrames();
    anim->SetFramesPerSecond(framesPerSecond);
    anim->SetScaleX(scaleX);
    anim->SetScaleY(scaleY);
    anim->SetOnFinished(std::move(onDone));
    // Comes last so that the first frame already runs with the new prefix, rate, scale and
    // callback.
    anim->PlayFromStart(rangeMode);
    return anim;
}

CSpriteFrameAnim* CCommonUtil::ConfigureSpriteAnimDefault(engine::GameObject* owner, std::string_view prefix,
                                                          bool rangeMode, int framesPerSecond,
                                                          std::function<void()> onDone, float scaleX, float scaleY) {
    return ConfigureSpriteAnim(owner, prefix, rangeMode, framesPerSecond, std::move(onDone), true, scaleX, scaleY);
}

CSpriteFrameAnim* CCommonUtil::PlaySpriteAnimOn(engine::GameObject* object, int framesPerSecond,
                                                std::function<void()> onDone) {
    return ConfigureSpriteAnim(object, {}, true, framesPerSecond, std::move(onDone), true, 1.0f, 1.0f);
}

CSpriteFrameAnim* CCommonUtil::PlaySpriteAnimWithPrefix(engine::GameObject* object, std::string_view prefix,
                                                        int framesPerSecond, std::function<void()> onDone) {
    return ConfigureSpriteAnim(object, prefix, true, framesPerSecond, std::move(onDone), true, 1.0f, 1.0f);
}

// The component stays on the object, and a later Configure call gives it a new rate and starts it
// again.
void CCommonUtil::StopSpriteAnimAt(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (CSpriteFrameAnim* anim = object->GetComponent<CSpriteFrameAnim>()) anim->SetFramesPerSecond(0);
}

int CCommonUtil::GetSliderStep(const UISlider* slider, int count) {
    if (!slider || count <= 1) return -1;
    const float value = slider->sliderValue();
    // Each step includes its upper edge: with 4 steps, 0.5 gives ceil(2) - 1 = 1 and 0.51 gives
    // ceil(2.04) - 1 = 2. A value of 0 gives -1, which the clamp raises to 0.
    const int step = static_cast<int>(std::ceil(value * static_cast<float>(count))) - 1;
    return std::clamp(step, 0, count - 1);
}

void CCommonUtil::SnapSliderThumb(UISlider* slider) {
    if (slider) SnapSliderThumb(slider, slider->sliderValue());
}

// Takes the value separately, so the thumb can be placed for a value other than the slider's
// current one.
void CCommonUtil::SnapSliderThumb(UISlider* slider, float value) {
    if (!slider) return;
    engine::Transform* thumb = slider->thumb.get();
    if (!thumb) return;
    const bool horizontal = slider->direction == UISlider::Direction::Horizontal;
    const float full = horizontal ? slider->fullSize().x : slider->fullSize().y;
    const float offset = value <= 0.5f ? 0.0f : full;
    if (engine::Transform* fg = slider->foreground.get()) {
        engine::Vector3 p = fg->localPosition();
        (horizontal ? p.x : p.y) += offset;
        // The foreground's position is local to its parent, so it is converted to world space; the
        // thumb may hang under a different parent. With the foreground at x -100 and a full width
        // of 200, the value 0.8 puts the thumb at 100 and 0.5 puts it at -100, both in that
        // parent's space.
        thumb->set_position(fg->parent() ? fg->parent()->TransformPoint(p) : p);
    } else {
        // With no foreground to start from, the offset becomes the thumb's own local coordinate
        // along the bar; its other coordinates are kept.
        engine::Vector3 p = thumb->localPosition();
        (horizontal ? p.x : p.y) = offset;
        thumb->set_localPosition(p);
    }
}
