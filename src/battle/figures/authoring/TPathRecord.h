#pragma once
// An authored path as exported: its names, its running time and its nodes.

#include <cstdint>
#include <string>
#include <vector>

struct TPathNodeRecord {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float speed = 0.0f;
    float hold = 0.0f;
    std::int32_t relative = 0;
};

struct TPathRecord {
    std::string pathName;
    std::string pathSecondName;
    float totalTime = 0.0f;
    std::vector<TPathNodeRecord> nodes;
};
