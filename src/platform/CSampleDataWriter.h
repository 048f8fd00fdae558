#pragma once
// A development component that builds a small sample of grouped item
// records, saves it through the generic data save routine and reads it back
// through the generic load routine, in two forms: value records and shared
// objects. Both routines keep nothing in this game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

struct TSampleItem {
    std::int32_t kind = 0;
    std::string name;
    std::int32_t sizeA = 0;
    std::int32_t sizeB = 0;
};

struct TSampleGroup {
    std::uint16_t id = 0;
    std::vector<TSampleItem> items;
};

// The object form: the same records held by reference.
struct TSampleGroupObject {
    std::uint16_t id = 0;
    std::vector<std::shared_ptr<TSampleItem>> items;
};

class CSampleDataWriter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSampleDataWriter, engine::MonoBehaviour)
public:
    static constexpr std::string_view kFirstName = "sample_a";
    static constexpr std::string_view kSecondName = "sample_b";
    static constexpr std::string_view kThirdName = "sample_c";
    static constexpr std::string_view kValueFile = "/sample_values.dat";
    static constexpr std::string_view kObjectFile = "/sample_objects.dat";
    static constexpr std::string_view kValueLoadName = "sample_values";
    static constexpr std::string_view kObjectLoadName = "sample_objects";

    using ValueList = std::vector<TSampleGroup>;
    using ObjectList = std::vector<std::shared_ptr<TSampleGroupObject>>;

    static ValueList BuildValueSample();
    static ObjectList BuildObjectSample();

    // Build, save, load twice; what was loaded is returned for inspection.
    struct TLoads {
        std::optional<ValueList> first, second;
        bool secondLoaded = false;
    };
    struct TObjectLoads {
        std::optional<ObjectList> first, second;
        bool secondLoaded = false;
    };
    TLoads WriteValueSample();
    TObjectLoads WriteObjectSample();
};
