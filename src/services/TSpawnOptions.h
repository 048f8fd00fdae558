#pragma once
// How the instantiation operations place a new UI object: look in the
// downloaded bundles too, the placement mode (1: under the window host at a
// depth), the placement value (the local z of mode 1), two switches and an
// optional reference object.

#include <cstdint>

#include "engine/objects/Object.h"

struct TSpawnOptions {
    bool flag = false;
    std::int32_t mode = 0;
    float value = 0.0f;
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    engine::Ref<engine::Object> reference;
    // The int some callers pass after the reference; 0 otherwise.
    std::int32_t trailing = 0;

    // The first five fields; the reference is cleared.
    void Init(bool flag_, std::int32_t mode_, float value_, std::uint8_t byte1_, std::uint8_t byte2_) {
        flag = flag_;
        mode = mode_;
        value = value_;
        byte1 = byte1_;
        byte2 = byte2_;
        reference = nullptr;
        trailing = 0;
    }
    // All six fields.
    void InitWithRef(bool flag_, std::int32_t mode_, float value_, std::uint8_t byte1_, std::uint8_t byte2_,
                     engine::Object* reference_) {
        Init(flag_, mode_, value_, byte1_, byte2_);
        reference = reference_;
    }
    // The model viewer's form: one switch, the reference, then a trailing int.
    void InitWithRef(bool flag_, std::int32_t mode_, float value_, std::uint8_t byte1_, engine::Object* reference_,
                     std::int32_t trailing_) {
        Init(flag_, mode_, value_, byte1_, 0);
        reference = reference_;
        trailing = trailing_;
    }
};
