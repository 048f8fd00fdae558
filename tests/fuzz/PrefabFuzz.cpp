// Reads arbitrary bytes as a prefab document and instantiates what reads:
// any input must end in a tree of objects (with reports of what was skipped)
// or a FormatError, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Clock.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/World.h"

namespace {

// One field of every kind, so that inputs reach every setter.
class FuzzFields : public engine::MonoBehaviour {
    ENGINE_COMPONENT(FuzzFields, engine::MonoBehaviour)
public:
    int i = 0;
    std::uint8_t b = 0;
    float f = 0;
    bool flag = false;
    std::string s;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Color c;
    engine::Rect r;
    std::vector<int> ints;
    std::vector<engine::Vector3> points;
    engine::Ref<engine::GameObject> go;
    engine::Ref<FuzzFields> self;
    std::vector<engine::Ref<engine::Component>> refs;
};

}  // namespace

ENGINE_REGISTER(FuzzFields);
ENGINE_FIELDS(FuzzFields, ENGINE_FIELD(i), ENGINE_FIELD(b), ENGINE_FIELD(f), ENGINE_FIELD(flag), ENGINE_FIELD(s),
              ENGINE_FIELD(v2), ENGINE_FIELD(v3), ENGINE_FIELD(v4), ENGINE_FIELD(c), ENGINE_FIELD(r),
              ENGINE_FIELD(ints), ENGINE_FIELD(points), ENGINE_FIELD(go), ENGINE_FIELD(self), ENGINE_FIELD(refs));

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = engine::Prefab::Parse("fuzz", text);
    } catch (const engine::FormatError&) {
        return 0;
    }
    engine::ManualClock clock;
    engine::World world(clock);
    world.SetLogHook([](engine::LogType, std::string_view) {});
    world.SetErrorHook([](const std::exception&, std::string_view) {});
    engine::Object::Instantiate(prefab.get());
    engine::Object::Instantiate(prefab.get());
    world.Step();
    return 0;
}
