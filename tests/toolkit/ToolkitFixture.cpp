/*
 * Prepares the screen, input and dispatcher state for each toolkit test, and builds the probe
 * objects whose shared log the tests search by exact entry. The base fixture has already built the
 * world when this constructor runs, and still holds it during this destructor.
 */
#include "ToolkitFixture.h"

#include <algorithm>

using namespace engine;

std::vector<std::string> ToolkitProbe::log;

ENGINE_REGISTER(ToolkitProbe, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress), ENGINE_METHOD(OnClick),
                ENGINE_METHOD(OnDoubleClick), ENGINE_METHOD(OnDrag), ENGINE_METHOD(OnDrop), ENGINE_METHOD(OnTooltip));

ToolkitFixture::ToolkitFixture() {
    engine::Screen::SetResolution(1024, 768);
    Input::Attach(*world, input);
    // Dispatcher state and handlers are static, so they are put back here rather than inherited
    // from an earlier test.
    UICamera::ResetState();
    UICamera::fallThrough = nullptr;
    UICamera::genericEventHandler = nullptr;
    ToolkitProbe::log.clear();
}

ToolkitFixture::~ToolkitFixture() {
    UICamera::ResetState();
    ToolkitProbe::log.clear();
}

GameObject* ToolkitFixture::MakeButton(const std::string& name, float x, float y, float z, float w, float h) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(x, y, z));
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->set_size(Vector3(w, h, 1));
    go->AddComponent<ToolkitProbe>();
    return go;
}

bool ToolkitFixture::Has(const std::string& entry) const { return Count(entry) > 0; }

int ToolkitFixture::Count(const std::string& entry) const {
    return static_cast<int>(std::count(ToolkitProbe::log.begin(), ToolkitProbe::log.end(), entry));
}
