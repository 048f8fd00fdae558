/*
 * Turns a list of scene nodes into gizmo points, path records, a length and a running time, and
 * edits the nodes' speeds in bulk. AddNode builds each node as a child of the tool, lets the
 * virtual InitNode attach its timing and only then puts it on the shared list that the path
 * methods walk in order. A reference on that list can outlive its object, so every walk checks it:
 * most skip a lost node, while export throws. Derived tools change the drawn points, the node
 * setup and the exported record through virtual methods.
 */
#include "battle/figures/authoring/CPathEditorBase.h"

#include <cmath>

#include <fmt/format.h>

#include <utility>

#include "battle/figures/CClip.h"
#include "battle/figures/authoring/CPathNode.h"
#include "battle/figures/authoring/CPathNodeLevel.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenEngine.h"

ENGINE_REGISTER(CPathEditorBase, ENGINE_METHOD(DrawPathGizmo), ENGINE_METHOD(HideNodes),
                ENGINE_METHOD(ScaleNodeSpeeds), ENGINE_METHOD(HalveNodeSpeeds), ENGINE_METHOD(SetNodeSpeeds));

namespace {

// A node's timing: the path node's, or on a clip tool's node the frame
// settings' own speed and hold (those nodes carry no path node).
struct TTiming {
    // Both point into the node's own component, so a write changes the node itself, and they must
    // not be kept once it is gone.
    float* speed;
    float* hold;
};

// Expects a live node; callers check the reference first. A node with neither component throws.
TTiming TimingOf(engine::GameObject* node) {
    if (auto* path = node->GetComponent<CPathNode>()) return {&path->speed, &path->hold};
    if (auto* level = node->GetComponent<CPathNodeLevel>()) return {&level->speed, &level->hold};
    throw engine::NullReferenceError("the path node has no timing");
}

}  // namespace

void CPathEditorBase::DrawPathGizmo() {
    if (nodes_.empty() || !enabled() || nodes_.size() < 2) return;
    // Nodes are children of the tool, so their local positions are shifted by the tool's own
    // before scaling.
    const engine::Vector3 own = transform()->localPosition();
    const std::vector<engine::Vector3> points = GetPathPoints(own.x, own.y, own.z, scaleDivisor_);
    CTweenEngine::DrawPathCurveAsGizmo(points, pathColour_);
}

// The result has one point per list entry, so indices match the nodes; a lost node leaves a
// default-constructed point in its slot.
std::vector<engine::Vector3> CPathEditorBase::GetScaledPoints(float ox, float oy, float oz, float divisor) const {
    std::vector<engine::Vector3> points(nodes_.size());
    const engine::Vector3 offset(ox, oy, oz);
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (engine::GameObject* node = nodes_[i].get())
            points[i] = (node->transform()->localPosition() + offset) / divisor;
    return points;
}

std::vector<engine::Vector3> CPathEditorBase::GetLevelledPoints(float ox, float oy, float oz, float divisor) const {
    std::vector<engine::Vector3> points(nodes_.size());
    if (nodes_.empty()) return points;
    const engine::Vector3 offset(ox, oy, oz);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        engine::GameObject* node = nodes_[i].get();
        if (!node) continue;
        engine::Vector3 p = node->transform()->localPosition();
        const auto* level = node->GetComponent<CPathNodeLevel>();
        // A node in this mode keeps its x but takes the first node's height and zero depth. With
        // no offset and divisor 10, a node at (30, 80, 5) and a first node at height 20 give (3,
        // 2, 0).
        if (level && level->followMode == 1) {
            engine::GameObject* first = nodes_.front().get();
            if (!first) throw engine::NullReferenceError("the path's first node is gone");
            p = engine::Vector3(p.x, first->transform()->localPosition().y, 0.0f);
        }
        points[i] = (p + offset) / divisor;
    }
    return points;
}

float CPathEditorBase::GetTotalTime() const {
    if (nodes_.empty() || !nodes_.front().get()) return 0.0f;
    engine::GameObject* last = nodes_.back().get();
    if (!last) throw engine::NullReferenceError("the path's last node is gone");
    // The path counts as closed only when its last node lies on its first; a single node is
    // therefore closed and keeps its speed in the mean.
    const bool open =
        engine::Vector3::Distance(nodes_.front()->transform()->localPosition(), last->transform()->localPosition()) != 0.0f;
    const std::size_t n = open ? nodes_.size() - 1 : nodes_.size();
    float speedSum = 0.0f;
    float holdSum = 0.0f;
    std::size_t counted = 0;
    for (const engine::Ref<engine::GameObject>& ref : nodes_) {
        engine::GameObject* node = ref.get();
        if (!node) continue;
        const TTiming t = TimingOf(node);
        // Every hold is added, but only the first n speeds. An open path with speeds 2, 4, 9 and
        // holds 0, 1, 0.5 has n = 2 and mean speed 3, giving 1.5 + 16.666666 / 3, about 7.06.
        if (counted < n) speedSum += *t.speed;
        ++counted;
        holdSum += *t.hold;
    }
    return holdSum + 16.666666f / (speedSum / static_cast<float>(n));
}

TPathRecord CPathEditorBase::ExportPath() {
    // Looked up anew on each export, replacing whatever SetOrigin stored. Finding none matters
    // only once a relative node needs it.
    origin_ = engine::GameObject::Find(kOriginName);
    TPathRecord record;
    record.pathName = pathName_;
    record.pathSecondName = pathSecondName_;
    record.totalTime = GetTotalTime();
    record.nodes.reserve(nodes_.size());
    for (const engine::Ref<engine::GameObject>& ref : nodes_) {
        engine::GameObject* node = ref.get();
        if (!node) throw engine::NullReferenceError("a path node is gone");
        // Export insists on a CPathNode, although the timing methods also accept a CPathNodeLevel.
        auto* settings = node->GetComponent<CPathNode>();
        if (!settings) throw engine::NullReferenceError("the path node has no path settings");
        engine::Vector3 p = node->transform()->localPosition();
        if (settings->relative != 0) {
            engine::GameObject* origin = origin_.get();
            if (!origin) throw engine::NullReferenceError("a relative node needs the path's origin object");
            // With the origin at (10, 5, 0), a node at (50, 20, 0) is exported as (40, 15, 0).
            p = p - origin->transform()->localPosition();
        }
        TPathNodeRecord entry{p.x, p.y, p.z, settings->speed, settings->hold, settings->relative};
        // Must run before the push, which copies the entry; later changes by the hook would not
        // reach the record.
        ExportNode(entry, node);
        record.nodes.push_back(entry);
    }
    return record;
}

engine::GameObject* CPathEditorBase::MakeNodeObject(std::string name) {
    engine::GameObject* node = engine::GameObject::Create(std::move(name));
    node->transform()->SetParent(transform(), false);
    // The component's transform is the node's, so this sets the scale of the node itself.
    node->AddComponent<UIDragObject>()->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    return node;
}

float CPathEditorBase::MeasurePath() const {
    float length = 0.0f;
    const engine::GameObject* previous = nullptr;
    for (const engine::Ref<engine::GameObject>& ref : nodes_) {
        const engine::GameObject* node = ref.get();
        if (!node) continue;
        if (previous) {
            const engine::Vector3 d = node->transform()->localPosition() - previous->transform()->localPosition();
            length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        // Moves on only at live nodes, so a lost one is bridged by a straight line: (0, 0, 0), (3,
        // 4, 0), (3, 10, 0) measure 5 + 6 = 11, but about 10.44 without the middle one.
        previous = node;
    }
    return length;
}

engine::GameObject* CPathEditorBase::AddNode() {
    // Taken before the node joins the list, so the first is "Node0"; the same number is the
    // marker's depth.
    const auto count = static_cast<std::int32_t>(nodes_.size());
    engine::GameObject* node = MakeNodeObject(std::string(kNodePrefix) + std::to_string(count));
    if (markerAtlas_) {
        engine::GameObject* marker = engine::GameObject::Create(std::string(kMarkerName));
        marker->transform()->SetParent(node->transform(), false);
        auto* sprite = marker->AddComponent<UISprite>();
        sprite->set_atlas(markerAtlas_);
        // The marker shows the atlas's first picture.
        if (!markerAtlas_->spriteList().empty()) sprite->set_spriteName(markerAtlas_->spriteList().front().name);
        sprite->set_depth(count);
        sprite->set_pivot(UIWidget::Pivot::Bottom);
        marker->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        if (const UIAtlasSprite* entry = sprite->GetAtlasSprite()) {
            // The paddings are fractions of the inner height: 128 with paddings 0.5 and 0.5 gives
            // 256, which lowers the marker by 66. Heights other than 512 and 256 leave it in
            // place.
            const float fullHeight = entry->inner.height * (entry->paddingTop + entry->paddingBottom + 1.0f);
            const float drop = fullHeight == 512.0f ? 82.0f : fullHeight == 256.0f ? 66.0f : 0.0f;
            if (drop != 0.0f) marker->transform()->set_localPosition(engine::Vector3(0.0f, -drop, 0.0f));
        }
    }
    InitNode(node);
    nodes_.emplace_back(node);
    return node;
}

// An override should attach a component that TimingOf knows, or the bulk speed edits and
// GetTotalTime will throw on the node.
engine::MonoBehaviour* CPathEditorBase::InitNode(engine::GameObject* node) {
    auto* settings = node->AddComponent<CPathNode>();
    settings->speed = defaultSpeed_;
    settings->hold = 0.0f;
    return settings;
}

// Hidden nodes stay on the list, so they still count for drawing, measuring and export.
void CPathEditorBase::HideNodes() {
    for (const engine::Ref<engine::GameObject>& ref : nodes_)
        if (engine::GameObject* node = ref.get()) node->SetActive(false);
}

// Repeated calls compound: factor 1.5 takes speed 2 to 3, then 4.5. A factor of 0, the initial
// value, wipes the speeds, and only setting them again brings them back.
void CPathEditorBase::ScaleNodeSpeeds() {
    for (const engine::Ref<engine::GameObject>& ref : nodes_)
        if (engine::GameObject* node = ref.get()) *TimingOf(node).speed *= speedFactor_;
}

void CPathEditorBase::HalveNodeSpeeds() {
    for (const engine::Ref<engine::GameObject>& ref : nodes_)
        if (engine::GameObject* node = ref.get()) *TimingOf(node).speed *= 0.5f;
}

// Overwrites individual speeds with the default one; holds are untouched.
void CPathEditorBase::SetNodeSpeeds() {
    for (const engine::Ref<engine::GameObject>& ref : nodes_)
        if (engine::GameObject* node = ref.get()) *TimingOf(node).speed = defaultSpeed_;
}

std::string CPathEditorBase::TextLineOf(std::string_view label, float value) {
    std::string number = fmt::format("{}", value);
    // Cuts rather than rounds, and sign and point count as characters: 12.3456 becomes "12.34".
    if (number.size() > kValueChars) number.resize(kValueChars);
    return fmt::format("{}{}{}", label, kLineSeparator, number);
}

void CPathEditorBase::DrawTextLine(std::int32_t& line, std::string_view label, float value) const {
    engine::GUI::Box(engine::Rect(labelOrigin_.x, labelOrigin_.y + static_cast<float>(line), kLineWidth,
                                  static_cast<float>(kLineHeight)),
                     TextLineOf(label, value));
    // The caller passes the same variable on to stack lines: starting from 0 with the default
    // origin, boxes land at y 20, 50, 80.
    line += kLineHeight;
}

engine::Vector2 CPathEditorBase::GetPaddedSpriteSize(engine::GameObject* obj) {
    if (!obj) throw engine::NullReferenceError("no object to measure");
    auto* sprite = CCommonUtil::FindChildComponent<UISprite>(obj, kMainSpriteName);
    if (!sprite) throw engine::NullReferenceError("the object has no main sprite");
    const UIAtlasSprite* entry = sprite->GetAtlasSprite();
    if (!entry) {
        engine::Debug::Log(kNoAtlasEntryText);
        return engine::Vector2(0.0f, 0.0f);
    }
    const engine::Vector3 scale = obj->transform()->localScale();
    // The base size is the scale of the passed object, not of its sprite child; paddings are
    // fractions of the outer rectangle. Scale 100 with paddings 0.25 and 0.25 of width 64 gives
    // 132.
    const float width = scale.x + (entry->paddingLeft + entry->paddingRight) * entry->outer.width;
    const float height = scale.y + (entry->paddingTop + entry->paddingBottom) * entry->outer.height;
    return engine::Vector2(engine::Mathf::Round(width), engine::Mathf::Round(height));
}

// As a sort predicate this puts names in descending order; equal names give false, as a strict
// ordering requires.
bool CPathEditorBase::CompareClipsByName(const CClip& a, const CClip& b) { return a.name.compare(b.name) > 0; }
