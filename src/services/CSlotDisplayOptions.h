#pragma once
// How the module 17 slots are placed: their scale and depth.

struct CSlotDisplayOptions {
    float Scale = 0.0f;
    float Depth = 0.0f;
};
