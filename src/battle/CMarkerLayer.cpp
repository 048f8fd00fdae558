/*
 * Keeps a set of named sprite markers on a UI layer and changes them through text commands. Start
 * fills the table from kind to sprite name and finds the template object; until that has worked,
 * commands are ignored. OnCommand splits the text into name, kind and position and passes it to
 * Remove or Place. Place changes the marker already stored under that name, or clones the template
 * and stores the copy in markers_, the map that lookup and removal work on.
 */
#include "battle/CMarkerLayer.h"

#include <exception>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CMarkerLayer);

// Only the base part and reportedValue_ are carried over. The template handle, kind table and
// marker map are not, so two layers never hold the same marker objects and a copy needs its own
// Start before it can place any.
CMarkerLayer::CMarkerLayer(const CMarkerLayer& other) : MonoBehaviour(other), reportedValue_(other.reportedValue_) {}

void CMarkerLayer::Awake() {
    // Registers only when this component sits on the hub's own game object; a layer on another
    // object leaves the slot untouched.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::MarkerLayer, this);
}

void CMarkerLayer::Start() {
    try {
        // Kinds count from 1 while the sprite array counts from 0, so kind 1 reads entry 0. Kind 0
        // stays out of the table because commands use it for removal.
        for (std::int32_t kind = 1; kind <= kKindCount; ++kind)
            kindNames_[kind] = std::string(kKindSprites[static_cast<std::size_t>(kind - 1)]);
        markers_.clear();
        TSpawnOptions options;
        options.Init(true, 1, kLayerDepth, 1, 1);
        // The prefab is created before the search below, so that a template inside it can be
        // found.
        AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
        template_ = engine::GameObject::Find(kTemplateName);
        // The template stays hidden and serves only as a source for copies; CloneTemplate switches
        // each copy on.
        if (engine::GameObject* found = template_.get()) found->SetActive(false);
        else DebugLine("marker layer: no marker template");
    } catch (const std::exception& e) {
        // The exception ends here. If it came before the search, template_ is not set by this run.
        CScreenLogger::LogException(this, e);
    }
}

void CMarkerLayer::DebugLine(std::string_view text) const {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(text);
}

// Only a leading '-' makes the result negative. The value starts at 0 and the parser's return
// value is ignored, so text that leaves it untouched, such as an unreadable piece, counts as 0.
std::int32_t CMarkerLayer::ParseSigned(std::string_view piece) {
    std::int32_t value = 0;
    if (piece.empty() || piece.front() != '-') {
        CCommonUtil::TryParseDigits(piece, value);
        return value;
    }
    std::string digits(piece);
    // The search resumes at the same index because erasing moves the rest of the text into that
    // place.
    for (std::size_t at = digits.find(kSignMarker); at != std::string::npos; at = digits.find(kSignMarker, at))
        digits.erase(at, kSignMarker.size());
    CCommonUtil::TryParseDigits(digits, value);
    return -value;
}

void CMarkerLayer::OnCommand(std::string_view command) {
    if (!template_.get()) return;
    if (command.find(kCommandSeparator) == std::string_view::npos) {
        DebugLine("marker layer: a command without separator");
        return;
    }
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    // Empty pieces are kept, so positions stay fixed: 0 is the name, 1 the kind, 2 x and 3 y. The
    // pieces are views into command and are valid only as long as its text.
    for (;;) {
        const std::size_t end = command.find(kPieceSeparator, begin);
        pieces.push_back(command.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    // Still needed after the check above, which looks for a different constant and does not prove
    // that the split gave two pieces.
    if (pieces.size() < 2) throw engine::ArgumentError("marker command without a kind: " + std::string(command));
    const std::string_view name = pieces[0];
    if (name.empty() || name == kReservedName) return;
    std::int32_t kind = 0;
    CCommonUtil::TryParseDigits(pieces[1], kind);
    // Also reached when the kind text leaves the initial 0 unchanged, so such a command removes
    // the marker too.
    if (kind == 0) {
        Remove(name);
        return;
    }
    if (pieces.size() == 2) {
        DebugLine("marker layer: placed without position");
        Place(name, kind, 0.0f, 0.0f);
        return;
    }
    const std::int32_t x = ParseSigned(pieces[2]);
    if (pieces.size() == 3) {
        DebugLine("marker layer: placed without y");
        Place(name, kind, static_cast<float>(x), 0.0f);
        return;
    }
    // With both coordinates given, x 41 becomes 20.5 and then 20, and y -41 becomes -20.5 and then
    // -20. Further pieces are ignored.
    const std::int32_t y = ParseSigned(pieces[3]);
    // Halved toward 0, as integer positions.
    Place(name, kind, static_cast<float>(static_cast<std::int32_t>(x * 0.5)),
          static_cast<float>(static_cast<std::int32_t>(y * 0.5)));
}

bool CMarkerLayer::IsAnimated(std::string_view spriteName) noexcept {
    return spriteName.find(kAnimationMarker) != std::string_view::npos;
}

void CMarkerLayer::SetUpAnimation(engine::GameObject* marker, std::string_view spriteName) {
    CSpriteFrameAnim* anim = marker->GetComponent<CSpriteFrameAnim>();
    // Reuses a component that is already there, so changing a marker repeatedly does not stack up
    // animations.
    if (!anim) anim = marker->AddComponent<CSpriteFrameAnim>();
    anim->SetNamePrefix(spriteName);
    anim->SetFramesPerSecond(kAnimationFramesPerSecond);
    anim->SetRangeMode(true);
}

void CMarkerLayer::Place(std::string_view name, std::int32_t kind, float x, float y) {
    engine::GameObject* templ = template_.get();
    if (!templ || name.empty() || name == kReservedName || kind < 1 || kind > kKindCount) return;
    const auto kindName = kindNames_.find(kind);
    if (kindName == kindNames_.end()) return;
    const std::string& spriteName = kindName->second;
    const bool animated = IsAnimated(spriteName);

    // One name stands for one marker, so placing it again moves and changes the existing object.
    if (engine::GameObject* existing = GetMarker(name)) {
        Reskin(existing, spriteName, x, y);
        return;
    }
    UISprite* templateSprite = templ->GetComponent<UISprite>();
    if (!templateSprite) throw engine::NullReferenceError("marker template without sprite");
    // Set on the template before cloning, so the copy already has the right sprite when
    // CloneTemplate sizes it. The name left on the template does no harm, since each new marker
    // sets it again.
    templateSprite->set_spriteName(animated ? spriteName + std::string(kFirstFrameSuffix) : spriteName);
    engine::GameObject* marker = CloneTemplate(x, y);
    // Added to the copy and not to the template; otherwise later markers with a still sprite would
    // inherit the animation.
    if (animated) SetUpAnimation(marker, spriteName);
    // Overwrites an entry whose handle no longer yields an object; a plain insert would keep the
    // dead one.
    markers_.insert_or_assign(std::string(name), engine::Ref<engine::GameObject>(marker));
}

void CMarkerLayer::Reskin(engine::GameObject* marker, std::string_view spriteName, float x, float y) {
    UISprite* sprite = marker->GetComponent<UISprite>();
    if (!sprite) throw engine::NullReferenceError("marker without sprite");
    std::string shown(spriteName);
    if (IsAnimated(spriteName)) {
        SetUpAnimation(marker, spriteName);
        shown += kFirstFrameSuffix;
    } else if (CSpriteFrameAnim* anim = marker->GetComponent<CSpriteFrameAnim>()) {
        // Removed at once, so the old animation cannot write another frame name over the sprite
        // set below.
        engine::Object::DestroyImmediate(anim);
    }
    sprite->set_spriteName(std::move(shown));
    // Must follow the name change, because the size is taken from the current sprite.
    sprite->MakePixelPerfect();
    engine::Transform* t = marker->transform();
    // Keeps the marker's own depth; only x and y come from the command.
    t->set_localPosition({x, y, t->localPosition().z});
}

engine::GameObject* CMarkerLayer::CloneTemplate(float x, float y) {
    engine::GameObject* templ = template_.get();
    engine::GameObject* copy = engine::Object::Instantiate(templ);
    // Passing false keeps the local values instead of the world placement, and the position set
    // next is relative to this parent.
    copy->transform()->SetParent(templ->transform()->parent(), false);
    copy->transform()->set_localPosition({x, y, kMarkerDepth});
    if (UISprite* sprite = copy->GetComponent<UISprite>()) sprite->MakePixelPerfect();
    copy->SetActive(true);
    return copy;
}

// Null means either an unknown name or an entry whose object is gone; Place treats both as a new
// marker.
engine::GameObject* CMarkerLayer::GetMarker(std::string_view name) const {
    const auto found = markers_.find(name);
    return found == markers_.end() ? nullptr : found->second.get();
}

void CMarkerLayer::Remove(std::string_view name) {
    const auto found = markers_.find(name);
    if (found == markers_.end()) return;
    // Read before the erase, which invalidates the iterator.
    engine::GameObject* marker = found->second.get();
    markers_.erase(found);
    if (marker) engine::Object::Destroy(marker);
}

void CMarkerLayer::RemoveAll() {
    std::vector<std::string> names;
    names.reserve(markers_.size());
    // Works from copied names, so the loop does not depend on the map staying unchanged while
    // objects are destroyed. The template is kept, and new markers can be placed afterwards.
    for (const auto& [name, marker] : markers_) names.push_back(name);
    for (const std::string& name : names)
        if (engine::GameObject* marker = GetMarker(name)) engine::Object::Destroy(marker);
    markers_.clear();
}

void CMarkerLayer::ReportValue() {
    if (CEventManager* manager = AppGlobals::GetEventManager())
        manager->ReportEventToken(CEventToken::Make(reportedValue_));
}
