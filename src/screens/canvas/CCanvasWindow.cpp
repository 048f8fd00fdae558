/*
 * Runs a window in which the user works on one of several pictures with a texture eraser and leafs
 * between them. Start finds the groups, buttons, cursor, mask and pictures by name; the button
 * handlers then move current_ and hand the chosen picture to the mask. Saved work is kept in
 * saved_ by picture name, so it outlasts closing the window but is dropped by a reset or a new
 * Start. RequestOpen takes a set mask_ as the sign that Start has done its lookups.
 */
#include "screens/canvas/CCanvasWindow.h"

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UISprite.h"
#include "widgets/CTextureEraser.h"

ENGINE_REGISTER(CCanvasWindow, ENGINE_METHOD(OnToggleCanvas), ENGINE_METHOD(ShowCurrent),
                ENGINE_METHOD(SaveCurrent), ENGINE_METHOD(ResetCurrent));

// Uses the root without a check, so there has to be one before the call; Start tests for it first.
engine::GameObject* CCanvasWindow::Group(std::string_view name) const {
    engine::Transform* child = GetRoot()->transform()->Find(name);
    if (!child) throw engine::NullReferenceError("canvas: no " + std::string(name));
    return child->gameObject();
}

// The click handler holds a Ref to the window, not a bare pointer, so a click that arrives after
// the window is gone does nothing.
void CCanvasWindow::Wire(engine::GameObject* group, std::string_view button, THandler handler) {
    engine::Transform* child = group->transform()->Find(button);
    if (!child) throw engine::NullReferenceError("canvas: no " + std::string(button));
    UIEventListener::Get(child->gameObject())->onClick = [self = engine::Ref<CCanvasWindow>(this),
                                                          handler](engine::GameObject* clicked) {
        if (self) handler(self.get(), clicked);
    };
}

void CCanvasWindow::Start() {
    if (!GetRoot()) return;
    Guard([this] {
        BindEvents();
        engine::GameObject* canvas = Group(kCanvasName);
        engine::GameObject* toolBar = Group(kToolBarName);
        engine::GameObject* panel = Group(kPanelName);
        canvas_ = engine::Ref<engine::GameObject>(canvas);
        toolBar_ = engine::Ref<engine::GameObject>(toolBar);
        panel_ = engine::Ref<engine::GameObject>(panel);
        Wire(toolBar, kToolBarButtons[0], &CCanvasWindow::OnShowPanel);
        Wire(toolBar, kToolBarButtons[1], &CCanvasWindow::OnPrevious);
        Wire(toolBar, kToolBarButtons[2], &CCanvasWindow::OnNext);
        Wire(panel, kPanelButtons[0], &CCanvasWindow::OnHidePanel);
        Wire(panel, kPanelButtons[1], &CCanvasWindow::OnHidePanel);
        Wire(panel, kPanelButtons[2], [](CCanvasWindow* w, engine::GameObject*) { w->RequestClose(); });
        Wire(panel, kPanelButtons[3], [](CCanvasWindow* w, engine::GameObject*) { w->ResetCurrent(); });
        Wire(panel, kPanelButtons[4], &CCanvasWindow::OnSwitchTool);
        engine::Transform* cursor = panel->transform()->Find(kCursorName);
        if (!cursor) throw engine::NullReferenceError("canvas: no " + std::string(kCursorName));
        cursor_ = engine::Ref<UISprite>(cursor->gameObject()->GetComponent<UISprite>());

        pictures_.clear();
        saved_.clear();
        engine::Transform* maskChild = canvas->transform()->Find(kMaskName);
        if (!maskChild) throw engine::NullReferenceError("canvas: no " + std::string(kMaskName));
        CTextureEraser* mask = maskChild->gameObject()->GetComponent<CTextureEraser>();
        if (!mask) mask = maskChild->gameObject()->AddComponent<CTextureEraser>();
        mask_ = engine::Ref<CTextureEraser>(mask);
        engine::Transform* t = canvas->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* child = t->GetChild(i);
            const std::string_view name = child->gameObject()->name();
            // Direct children whose name starts with the prefix become pictures, and their child
            // order is the order Previous and Next step through. A shorter name is no problem, as
            // substr stops at its end.
            if (name.substr(0, kPrefixLength) == kPicturePrefix) pictures_.emplace_back(child);
        }
        engine::Vector3 p = GetRoot()->transform()->localPosition();
        p.z = kRootZ;
        GetRoot()->transform()->set_localPosition(p);
        ShowGroups(false, false, false);
    });
}

void CCanvasWindow::ShowGroups(bool canvas, bool toolBar, bool panel) {
    if (engine::GameObject* go = canvas_.get()) go->SetActive(canvas);
    if (engine::GameObject* go = toolBar_.get()) go->SetActive(toolBar);
    if (engine::GameObject* go = panel_.get()) go->SetActive(panel);
}

bool CCanvasWindow::IsPanelShown() const { return panel_ && panel_->activeSelf(); }
bool CCanvasWindow::IsCanvasShown() const { return canvas_ && canvas_->activeSelf(); }

void CCanvasWindow::Update() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    CTextureEraser* mask = mask_.get();
    if (mask) {
        // Drawing only while the panel is open.
        mask->SetEraseEnabled(IsPanelShown() ? 1 : 0);
        mask->SetActive(IsCanvasShown());
    }
    UISprite* cursor = cursor_.get();
    if (!cursor) return;
    engine::Transform* uiRoot = root->transform()->parent();
    const engine::Vector3 s = uiRoot ? uiRoot->localScale() : engine::Vector3(1, 1, 1);
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Turns the pointer's pixels into UI units counted from the screen centre. With a width of
    // 1280, a scale of 0.5 and the mouse at x 960, 960 / 0.5 - 1280 / 0.5 * 0.5 gives 640, which
    // is 320 pixels right of centre.
    cursor->transform()->set_localPosition(
        engine::Vector3(mouse.x / s.x - w / s.x * 0.5f, mouse.y / s.y - h / s.y * 0.5f, 0.0f));
    const std::string_view wanted = mask && mask->GetAlphaUnderPointer() != 0.0f ? kCursorOver : kCursorIdle;
    // Compared first so that the sprite is marked as changed on a switch, not in every frame.
    if (cursor->spriteName() != wanted) {
        cursor->set_spriteName(std::string(wanted));
        cursor->MarkAsChanged();
    }
}

void CCanvasWindow::RequestOpen() {
    Guard([this] {
        CWindowBase::RequestOpen();
        // A root the registry is still loading is set up by its start.
        if (!mask_) return;
        ShowGroups(true, true, false);
        // Each opening starts from the first picture. The index has to be set before ShowCurrent,
        // which reads it.
        current_ = 0;
        ShowCurrent();
    });
}

void CCanvasWindow::RequestClose() {
    Guard([this] {
        // Saved first, while current_ and the mask still belong to the picture on screen. With no
        // picture SaveCurrent just logs an error and the closing goes on.
        SaveCurrent();
        ShowGroups(false, false, false);
        CWindowBase::RequestClose();
    });
}

// An empty result stands for no usable picture: the index is out of range or the picture object is
// gone. ShowCurrent, SaveCurrent and ResetCurrent test for it.
std::string_view CCanvasWindow::GetCurrentName() const {
    if (current_ < 0 || static_cast<std::size_t>(current_) >= pictures_.size()) return {};
    const engine::Transform* picture = pictures_[static_cast<std::size_t>(current_)].get();
    return picture ? std::string_view(picture->gameObject()->name()) : std::string_view();
}

void CCanvasWindow::OnShowPanel(engine::GameObject*) {
    if (engine::GameObject* go = panel_.get()) go->SetActive(true);
}

void CCanvasWindow::OnPrevious(engine::GameObject*) {
    if (pictures_.empty()) return;
    // Wraps at the front: with three pictures index 0 goes to 2, while OnNext takes 2 back to 0.
    current_ = current_ <= 0 ? static_cast<std::int32_t>(pictures_.size()) - 1 : current_ - 1;
    ShowCurrent();
}

void CCanvasWindow::OnNext(engine::GameObject*) {
    if (pictures_.empty()) return;
    current_ = current_ + 1 >= static_cast<std::int32_t>(pictures_.size()) ? 0 : current_ + 1;
    ShowCurrent();
}

void CCanvasWindow::OnHidePanel(engine::GameObject*) {
    // Once the panel is hidden Update turns erasing off, so the strokes made so far are stored
    // here.
    SaveCurrent();
    if (engine::GameObject* go = panel_.get()) go->SetActive(false);
}

void CCanvasWindow::OnToggleCanvas() {
    if (IsCanvasShown()) RequestClose();
    else RequestOpen();
}

void CCanvasWindow::ShowCurrent() {
    const std::string_view name = GetCurrentName();
    CTextureEraser* mask = mask_.get();
    if (name.empty() || !mask) {
        CScreenLogger::LogError(kNoPictureError);
        return;
    }
    mask->UseAtlas(name);
    // Comes after UseAtlas so that stored work is put onto the picture just selected; a picture
    // without an entry stays as UseAtlas left it.
    if (auto it = saved_.find(name); it != saved_.end()) mask->WritePixels(it->second);
}

void CCanvasWindow::SaveCurrent() {
    const std::string_view name = GetCurrentName();
    CTextureEraser* mask = mask_.get();
    if (name.empty() || !mask) {
        CScreenLogger::LogError(kNoPictureError);
        return;
    }
    saved_.insert_or_assign(std::string(name), mask->ReadPixels());
}

void CCanvasWindow::ResetCurrent() {
    const std::string_view name = GetCurrentName();
    CTextureEraser* mask = mask_.get();
    if (name.empty() || !mask) {
        CScreenLogger::LogError(kNoPictureError);
        return;
    }
    // The entry has to go as well, or the next ShowCurrent would bring the old strokes back. The
    // name stays usable after the erase because it comes from the picture object, not from the map
    // key.
    if (auto it = saved_.find(name); it != saved_.end()) saved_.erase(it);
    mask->UseAtlas(name);
}

// Switching tools drops the work on the current picture, stored copy included. The name flips even
// without a mask, and a name other than kToolB leads to kToolB, the tool that is shown dimmed.
void CCanvasWindow::OnSwitchTool(engine::GameObject*) {
    ResetCurrent();
    const bool wasB = toolName_ == kToolB;
    const std::string_view next = wasB ? kToolA : kToolB;
    if (CTextureEraser* mask = mask_.get()) {
        mask->SetSpriteName(next);
        mask->SetDimmed(!wasB);
    }
    toolName_ = next;
}
