/*
 * Turns a chain of node objects into a clip, plays it on a preview figure against a target, and
 * turns clip table rows back into nodes. Start prepares the scene and must run before playing,
 * since it hands the base the actor that Play, the quick look and the speed line read. Play then
 * checks, builds and sends the clip, so edits to the nodes count from the next press. BuildClip
 * and LoadClips mirror each other: one subtracts the target's position from relative nodes, the
 * other adds it back. Helpers report missing objects by throwing, and the engine callbacks catch
 * and log.
 */
#include "battle/figures/authoring/CPathTool.h"

#include <exception>
#include <utility>

#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "battle/figures/authoring/CPathNodeLevel.h"
#include "core/CScreenLogger.h"
#include "engine/gui/GUI.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenEngine.h"

ENGINE_REGISTER(CPathTool, ENGINE_METHOD(Play), ENGINE_METHOD(MarkHit), ENGINE_METHOD(Shake));

namespace {

// The node's main sprite child (a node without one is no frame node).
UISprite* NodeSprite(engine::GameObject* node) {
    auto* sprite = CCommonUtil::FindChildComponent<UISprite>(node, CPathEditorBase::kMainSpriteName);
    if (!sprite) throw engine::NullReferenceError("the node has no main sprite");
    return sprite;
}

// Takes a null node too and reports it like a node without settings, so callers need no check of
// their own.
CPathNodeLevel* NodeLevel(engine::GameObject* node) {
    auto* level = node ? node->GetComponent<CPathNodeLevel>() : nullptr;
    if (!level) throw engine::NullReferenceError("the node has no frame settings");
    return level;
}

// The path holds references that can outlive their objects, so a node is resolved at the moment of
// use.
engine::GameObject* LiveNode(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* node = ref.get();
    if (!node) throw engine::NullReferenceError("a clip node is gone");
    return node;
}

}  // namespace

// ---- look-ups (each made once)

engine::GameObject* CPathTool::FoundActor() {
    // The flag is kept apart from the reference so that a failed search is remembered as well: an
    // actor that appears after the first call is not picked up.
    if (!actorLookedUp_) {
        foundActor_ = engine::GameObject::Find(kActorName);
        actorLookedUp_ = true;
    }
    return foundActor_.get();
}

// Starts from the actor found by name, not from the base's GetActor, so handing the base another
// actor does not move the preview. A missing sprite child is remembered like a missing actor.
UISprite* CPathTool::PreviewSprite() {
    if (!previewLookedUp_) {
        previewSpriteObject_ = CCommonUtil::FindChild(FoundActor(), kMainSpriteName);
        if (engine::GameObject* o = previewSpriteObject_.get()) previewSprite_ = o->GetComponent<UISprite>();
        previewLookedUp_ = true;
    }
    return previewSprite_.get();
}

const UIAtlasSprite* CPathTool::ReferenceSprite() {
    if (!referenceLookedUp_) {
        UISprite* preview = PreviewSprite();
        const UIAtlas* atlas = preview ? preview->atlas() : nullptr;
        if (!atlas) return nullptr;  // looked up again once there is an atlas
        // The entry is copied, so the returned pointer leads into the tool and not into the atlas.
        // The copy stays that of the first atlas even after SetAtlas puts in another one.
        if (const UIAtlasSprite* r = atlas->GetSprite(kReferenceSpriteName)) referenceSprite_ = *r;
        referenceLookedUp_ = true;
    }
    return referenceSprite_ ? &*referenceSprite_ : nullptr;
}

// Searched anew on each call, unlike the actor, so a target replaced while the tool runs is found
// by the next build or play.
engine::GameObject* CPathTool::TargetObject() { return engine::GameObject::Find(kTargetName); }

// Separates a missing figure from a figure without a controller, so that the logged message tells
// which of the two to mend in the scene.
CSceneObjectController* CPathTool::RequireController(engine::GameObject* figure) {
    if (!figure) throw engine::NullReferenceError("the clip tool has no figure there");
    auto* controller = figure->GetComponent<CSceneObjectController>();
    if (!controller) throw engine::NullReferenceError("the figure has no figure controller");
    return controller;
}

// ---- engine messages

void CPathTool::Start() {
    // A throw ends the set-up at that point: without a target, for example, the nodes are not
    // hidden and the switches are not set.
    try {
        // A hint for the log; the set-up goes on, as nodes may still be added or loaded later.
        if (GetNodes().size() <= 1) engine::Debug::Log(kFewNodesText);
        engine::GameObject* actor = FoundActor();
        // Set before the check, so the base holds none rather than an earlier actor when the
        // search failed.
        SetActor(actor);
        if (!actor) throw engine::NullReferenceError("the authoring scene has no actor");
        actor->SetActive(true);
        engine::GameObject* target = TargetObject();
        SetTarget(target);
        if (!target) throw engine::NullReferenceError("the authoring scene has no target");
        auto* controller = target->GetComponent<CSceneObjectController>();
        // The target is given a controller when it has none. The actor is not, so Play throws for
        // an actor without one.
        if (!controller) controller = target->AddComponent<CSceneObjectController>();
        controller->SetSide(1);
        // Nothing else in this scene fetches the figures' clips (approach,
        // return, idle, replay), without which no clip can be played on them.
        controller->ResolveServices();
        if (auto* actorController = actor->GetComponent<CSceneObjectController>()) actorController->ResolveServices();
        if (engine::GameObject* hidden = engine::GameObject::Find(kHiddenObjectName)) hidden->SetActive(false);
        HideNodes();
        // Stores the total as it stands now; the information lines show this stored value and do
        // not add up the nodes again.
        SetTotalTimeShown(GetTotalTime());
        SetSwitch(kShowInfoSwitch, false);
        SetSwitch(0, true);
        SetPreviewRate(0.5f);
        // Comes after the actor search and activation, because it reaches the preview sprite
        // through the actor.
        SetAtlas(GetMarkerAtlas());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPathTool::Update() {
    try {
        if (engine::Input::GetKeyDown(engine::KeyCode::A)) Play();
        if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
            // The quick look: no checks, the sides as they stand.
            clip_ = BuildClip();
            engine::GameObject* actor = GetActor();
            RequireController(actor)->PlayClipPlain(actor, TargetObject(), clip_, {});
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPathTool::OnGUI() {
    try {
        // Centred at the bottom: on an 800 x 600 screen x is (800 - 80) / 2 = 360 and y is 600 -
        // 46 = 554, which leaves 20 below the 26 high button.
        const engine::Rect button(static_cast<float>((engine::Screen::width() - kButtonWidth) / 2),
                                  static_cast<float>(engine::Screen::height() - kButtonRise),
                                  static_cast<float>(kButtonWidth), static_cast<float>(kButtonHeight));
        if (engine::GUI::Button(button, kPlayCaption)) Play();
        if (GetSwitch(kShowInfoSwitch)) DrawInfoLines();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPathTool::DrawInfoLines() {
    std::int32_t line = 0;
    DrawTextLine(line, kLabelB, displayB_);
    // The speed comes from settings on the actor itself, not from a path node. An actor without
    // them ends the drawing here, and OnGUI logs it.
    DrawTextLine(line, kLabelSpeed, NodeLevel(GetActor())->speed);
    DrawTextLine(line, kLabelA, displayA_);
    DrawTextLine(line, kLabelTime, GetTotalTimeShown());
    DrawTextLine(line, kLabelC, displayC_);
    // An extra line height leaves a gap between the clip's values and the sprite's.
    line += kLineHeight;
    UISprite* preview = PreviewSprite();
    const UIAtlasSprite* entry = preview ? preview->GetAtlasSprite() : nullptr;
    if (!entry) {
        // Drops the copy, so no entry of a sprite shown earlier is kept once there is none.
        infoSprite_.reset();
        return;
    }
    infoSprite_ = *entry;
    // Paddings are fractions of the inner size, so the product gives pixels: 0.25 of a width of 64
    // shows 16. Left and right scale with the width, top and bottom with the height.
    DrawTextLine(line, kLabelLeft, entry->paddingLeft * entry->inner.width);
    DrawTextLine(line, kLabelRight, entry->paddingRight * entry->inner.width);
    DrawTextLine(line, kLabelTop, entry->paddingTop * entry->inner.height);
    DrawTextLine(line, kLabelBottom, entry->paddingBottom * entry->inner.height);
}

// ---- playing

bool CPathTool::Validate(bool log) {
    std::string_view text;
    // The order of the checks matters: the atlas is read through the preview sprite, which the
    // check before it has shown to exist. The target is not checked here; Play finds out about it
    // through RequireController.
    if (GetNodes().empty()) text = kNoNodesText;
    else if (!GetActor() || !PreviewSprite()) text = kNoActorText;
    else if (!PreviewSprite()->atlas()) text = kNoAtlasText;
    // An empty text stands for a passed check, so the message constants must not be empty.
    if (text.empty()) return true;
    if (log) CScreenLogger::ConsoleLog(text);
    return false;
}

void CPathTool::Play() {
    try {
        if (!Validate(true)) return;
        // Built afresh on each press, so the clip reflects the nodes as they are now; GetClip
        // hands out this same clip afterwards.
        clip_ = BuildClip();
        engine::GameObject* actor = GetActor();
        engine::GameObject* target = TargetObject();
        // Both controllers are fetched before a side is written, so a missing target leaves the
        // actor's sides untouched.
        CSceneObjectController* actorController = RequireController(actor);
        CSceneObjectController* targetController = RequireController(target);
        // The sides are set crosswise: the actor is 0 and refers to 1, the target is 1 and refers
        // to 0. They are written on each play, whatever an earlier one left behind.
        actorController->SetSide(0);
        actorController->SetReferenceSide(1);
        targetController->SetSide(1);
        targetController->SetReferenceSide(0);
        actorController->PlayClipPlain(actor, target, clip_, {});
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Gives one frame per node, in node order. A node that is gone, or that lacks settings or a main
// sprite, throws, so the caller gets a whole clip or none.
CClipPtr CPathTool::BuildClip() {
    engine::GameObject* target = TargetObject();
    auto clip = std::make_shared<CClip>();
    clip->name = GetPathName();
    clip->secondName = GetPathSecondName();
    clip->effectNames = GetEffectNames();
    clip->flash = GetFlash();
    clip->frameCount = static_cast<std::int32_t>(GetNodes().size());
    clip->value = GetTotalTime();
    clip->frames.reserve(GetNodes().size());
    for (const engine::Ref<engine::GameObject>& ref : GetNodes()) {
        engine::GameObject* node = LiveNode(ref);
        const CPathNodeLevel* s = NodeLevel(node);
        engine::Vector3 p = node->transform()->localPosition();
        if (s->anchor != 0) {
            // The target is needed just for relative nodes; a clip laid out without them can be
            // built when there is none.
            if (!target) throw engine::NullReferenceError("a node relative to the target needs the target");
            // With the target at x 300, a node at 250.4 gives -49.6, stored as -50 after rounding.
            // LoadClips makes 250 of it again, so the fraction is lost on a round trip.
            p = p - target->transform()->localPosition();
        }
        auto frame = std::make_shared<CClipFrame>();
        frame->SetOffset(engine::Mathf::Round(p.x), engine::Mathf::Round(p.y), engine::Mathf::Round(p.z));
        // Nodes carry no values for these two, so the frame gets zeros.
        frame->extraA = 0;
        frame->extraB = 0;
        frame->speed = s->speed;
        frame->hold = s->hold;
        frame->share = s->share;
        frame->followMode = s->followMode;
        frame->anchor = s->anchor;
        frame->soundName = s->soundName;
        frame->effectName = s->effectName;
        frame->shake = s->shake;
        // The frame keeps the sprite's name and not its atlas, so whatever plays the clip has to
        // find the name in the atlas it uses.
        frame->spriteName = NodeSprite(node)->spriteName();
        clip->frames.push_back(std::move(frame));
    }
    return clip;
}

void CPathTool::MarkHit() {
    try {
        // Prefers the target Start gave the base and searches by name when that one is none.
        engine::GameObject* target = GetTarget() ? GetTarget() : TargetObject();
        RequireController(target)->ApplyAction(target, CSceneObjectController::kActionReplay);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPathTool::Shake() {
    try {
        // Moves the tool's own object, in x and y alike and not in depth.
        CTweenEngine::TweenShakePosition(gameObject(), engine::Vector3(0.05f, 0.05f, 0.0f), 0.6f);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// ---- loading

void CPathTool::LoadClips(std::string_view path) {
    // Nodes are appended to the path, so those already in it stay in front of the loaded ones. An
    // exception ends the loading and is logged; the nodes added until then remain.
    try {
        engine::GameObject* target = TargetObject();
        const std::vector<CClipPtr> rows = CClipTable::LoadClipRows(path);
        for (const CClipPtr& row : rows) {
            // These belong to the path as a whole, so a later row replaces what an earlier one
            // set.
            SetPathName(row->name);
            SetPathSecondName(row->secondName);
            SetEffectNames(row->effectNames);
            SetFlash(row->flash);
            for (std::size_t i = 0; i < row->frames.size(); ++i) {
                const CClipFrame& f = *row->frames[i];
                // The number restarts with each row: the first frame of a row is named "Frame0".
                engine::GameObject* node = MakeNodeObject(std::string(kFrameNodePrefix) + std::to_string(i));
                auto* level = node->AddComponent<CPathNodeLevel>();
                engine::GameObject* spriteObject = engine::GameObject::Create(std::string(kMainSpriteName));
                spriteObject->transform()->SetParent(node->transform(), false);
                auto* sprite = spriteObject->AddComponent<UISprite>();
                engine::Vector3 p(f.x, f.y, f.z);
                if (f.anchor != 0) {
                    if (!target) throw engine::NullReferenceError("a frame relative to the target needs the target");
                    // Undoes BuildClip's subtraction, so a relative frame lands beside the target
                    // where it stands now.
                    p = p + target->transform()->localPosition();
                }
                node->transform()->set_localPosition(p);
                // Loaded for the first frame that needs it; later frames and later calls use the
                // same atlas.
                if (!GetMarkerAtlas()) SetMarkerAtlas(engine::Resources::Load<UIAtlas>(kMarkerAtlasPath));
                sprite->set_atlas(GetMarkerAtlas());
                sprite->set_spriteName(f.spriteName);
                sprite->MarkAsChanged();
                // The frame number serves as depth, so where sprites overlap, later frames are
                // drawn over earlier ones.
                sprite->set_depth(static_cast<int>(i));
                // With the pivot at the bottom, sprites of different heights share one foot line.
                sprite->set_pivot(UIWidget::Pivot::Bottom);
                spriteObject->transform()->set_localPosition(engine::Vector3(0.0f, kSpriteDrop, 0.0f));
                // The counterpart of the copying in BuildClip: a setting added to the node must be
                // carried in both places, or it is lost on loading or on building.
                level->speed = f.speed;
                level->hold = f.hold;
                level->share = f.share;
                level->followMode = f.followMode;
                level->anchor = f.anchor;
                level->soundName = f.soundName;
                level->effectName = f.effectName;
                level->shake = f.shake;
                GetNodes().emplace_back(node);
            }
        }
        const std::size_t slash = path.rfind('/');
        // For "tables/clips.txt" the log names "clips.txt"; a path without a slash is shown whole.
        engine::Debug::Log(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)) +
                           std::string(kLoadedText));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// ---- sprites and points

void CPathTool::SetAtlas(const std::shared_ptr<UIAtlas>& atlas) {
    // The preview takes the new atlas's first sprite, so that its name exists there. With no atlas
    // or an empty one it keeps its old name. Node sprites keep theirs in either case, since
    // BuildClip reads the frames' sprites from them.
    if (UISprite* preview = PreviewSprite()) {
        preview->set_atlas(atlas);
        if (atlas && !atlas->spriteList().empty()) preview->set_spriteName(atlas->spriteList().front().name);
        preview->MarkAsChanged();
    }
    for (const engine::Ref<engine::GameObject>& ref : GetNodes()) {
        engine::GameObject* node = ref.get();
        // Nodes that are gone or have no sprite are skipped here, where BuildClip would throw.
        if (!node) continue;
        if (auto* sprite = CCommonUtil::FindChildComponent<UISprite>(node, kMainSpriteName)) sprite->set_atlas(atlas);
    }
}

// Gives the shift that lines a node's sprite up with the reference sprite, from the difference of
// their transparent paddings. Without an atlas, an entry or a reference the shift is zero; a node
// without a main sprite throws.
engine::Vector3 CPathTool::GetSpriteOffset(engine::GameObject* node) {
    UISprite* preview = PreviewSprite();
    const UIAtlas* atlas = preview ? preview->atlas() : nullptr;
    if (!atlas) return engine::Vector3(0.0f, 0.0f, 0.0f);
    const UIAtlasSprite* e = atlas->GetSprite(NodeSprite(node)->spriteName());
    if (!e) {
        engine::Debug::Log(node->name() + std::string(kNoEntryText));
        return engine::Vector3(0.0f, 0.0f, 0.0f);
    }
    const UIAtlasSprite* r = ReferenceSprite();
    if (!r) return engine::Vector3(0.0f, 0.0f, 0.0f);
    // Left paddings of 0.5 x 40 = 20 for the reference and 0.1 x 60 = 6 for the node give x = (20
    // - 6) * 0.5 = 7. Bottom paddings of 20 and 10 give y = 10, which is not halved.
    const float x = (r->paddingLeft * r->inner.width - e->paddingLeft * e->inner.width) * 0.5f;
    const float y = r->paddingBottom * r->inner.height - e->paddingBottom * e->inner.height;
    return engine::Vector3(engine::Mathf::Round(x), engine::Mathf::Round(y), 0.0f);
}

std::vector<engine::Vector3> CPathTool::GetOffsetPoints(float ox, float oy, float oz, float divisor) {
    const auto& nodes = GetNodes();
    // Sized up front so that point i belongs to node i; a node that is gone leaves a default point
    // in its place.
    std::vector<engine::Vector3> points(nodes.size());
    const engine::Vector3 offset(ox, oy, oz);
    // The sprite shift is taken off again, the reverse of what SnapNodes adds. A node at x 100
    // with offset 10, shift 7 and divisor 2 gives 51.5. The divisor is not checked, so it must not
    // be zero.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (engine::GameObject* node = nodes[i].get())
            points[i] = (node->transform()->localPosition() + offset - GetSpriteOffset(node)) / divisor;
    return points;
}

// Overrides the base's source of points, so base code asking for the path gets the points with the
// sprite shift removed.
std::vector<engine::Vector3> CPathTool::GetPathPoints(float ox, float oy, float oz, float divisor) {
    return GetOffsetPoints(ox, oy, oz, divisor);
}

void CPathTool::SnapNodes(std::int32_t mode) {
    for (const engine::Ref<engine::GameObject>& ref : GetNodes()) {
        engine::GameObject* node = LiveNode(ref);
        if (mode == 0) {
            node->transform()->set_localPosition(LiveNode(GetNodes().front())->transform()->localPosition());
        } else if (mode == 1) {
            // Mode 1 gathers the nodes at the actor before the shift is added. A mode other than 0
            // and 1 leaves a node where it is and just adds the shift.
            engine::GameObject* actor = GetActor();
            if (!actor) throw engine::NullReferenceError("the clip tool has no actor");
            node->transform()->set_localPosition(actor->transform()->localPosition());
        }
        node->transform()->set_localPosition(node->transform()->localPosition() + GetSpriteOffset(node));
    }
}

// Prepares a fresh node for the base: at the local origin, with the path's default speed and no
// hold. The other settings keep the component's own defaults.
engine::MonoBehaviour* CPathTool::InitNode(engine::GameObject* node) {
    node->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* level = node->AddComponent<CPathNodeLevel>();
    level->speed = GetDefaultSpeed();
    level->hold = 0.0f;
    return level;
}

bool CPathTool::CompareSpritesByName(const UIAtlasSprite& a, const UIAtlasSprite& b) {
    // As a sort predicate this puts "b" before "a", so names run backwards. Equal names give
    // false, as std::sort requires.
    return a.name.compare(b.name) > 0;
}
