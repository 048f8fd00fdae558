/*
 * Brings the process-wide state of the window framework into a known condition around each test
 * and supplies the builders and input steps the tests share. Statics are reset in both the
 * constructor and the destructor, so leftovers pass neither into a test nor out of it. Input is
 * injected through one shared source, and console lines are gathered in the fixture.
 */
#include "UiFixture.h"

#include <algorithm>

#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"

using namespace engine;

std::vector<std::string> UiProbe::log;
ENGINE_REGISTER(UiProbe, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnClick));

namespace {

void ResetStatics() {
    AppGlobals::Clear();
    UICamera::ResetState();
    UICamera::fallThrough = nullptr;
    UICamera::genericEventHandler = nullptr;
    CImageButton::alphaTestSwitch = false;
    CSpriteFrameAnim::reportHook = nullptr;
    UiProbe::log.clear();
}

}  // namespace

UiFixture::UiFixture() {
    ResetStatics();
    Application::set_platform(RuntimePlatform::LinuxPlayer);
    Screen::SetResolution(1024, 768);
    Input::Attach(*world, input);
    CScreenLogger::SetConsoleEnabled(true);
    CScreenLogger::SetConsoleSink([this](ELogLevel, std::string_view text) { console.emplace_back(text); });
}

UiFixture::~UiFixture() {
    // The sink captures this fixture, so it is taken away before the members go; a later log line
    // would otherwise write into a destroyed vector.
    CScreenLogger::SetConsoleSink(nullptr);
    CScreenLogger::SetConsoleEnabled(false);
    Application::set_platform(RuntimePlatform::IPhonePlayer);
    ResetStatics();
}

CUICamera* UiFixture::MakeCamera() {
    return MakeUiCameraObject()->AddComponent<CUICamera>();
}

GameObject* UiFixture::MakeTarget(const std::string& name, float x, float y, float z, float w, float h) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(x, y, z));
    go->AddComponent<BoxCollider>()->set_size(Vector3(w, h, 1));
    go->AddComponent<UiProbe>();
    return go;
}

CManagerHub* UiFixture::MakeHub() {
    auto* hub = GameObject::Create("Hub")->AddComponent<CManagerHub>();
    Frame();
    return hub;
}

std::shared_ptr<UIAtlas> UiFixture::MakeAtlas(int w, int h, float (*alphaAt)(int x, int y),
                                              const std::string& spritesJson) {
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, Color(1, 1, 1, alphaAt(x, y)));
    // The sprite text is pasted in as it stands, so it must be a complete JSON array with its
    // brackets.
    return UIAtlas::FromDescription("Atlas", R"({"texture":"t","sprites":)" + spritesJson + "}", tex);
}

// Press and release each get a frame, so both have been processed on return.
void UiFixture::Click(Vector2 at) {
    input->MouseMove(at);
    input->MouseDown(0, at);
    Frame();
    input->MouseUp(0, at);
    Frame();
}

int UiFixture::Count(const std::string& entry) const {
    // Compares whole entries such as "Shop:click", whereas ConsoleHas accepts a fragment of a
    // line.
    return static_cast<int>(std::count(UiProbe::log.begin(), UiProbe::log.end(), entry));
}

bool UiFixture::ConsoleHas(const std::string& fragment) const {
    for (const auto& line : console)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}
