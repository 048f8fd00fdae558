#pragma once
// The records of the effect group table: a group (row) keyed by name holds
// sprite elements, each travelling along a path of nodes. Positions are in
// authoring units, twice the run-time units.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

struct TEffectVec2 {
    float x = 0.0f;
    float y = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TEffectVec2, (), (x, y))

struct TEffectVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    engine::Vector3 ToVector() const noexcept { return {x, y, z}; }
};
BOOST_DESCRIBE_STRUCT(TEffectVec3, (), (x, y, z))

struct TEffectNode {
    TEffectVec3 position;
    // Path progress added per frame on the segment that starts here, in
    // thousandths of the whole path.
    float speed = 0.0f;
    // Seconds to pause when the mover reaches this node.
    float wait = 0.0f;
    std::string sound;
    // 1: the position is relative to the mover's start.
    std::int32_t relative = 0;
};
BOOST_DESCRIBE_STRUCT(TEffectNode, (), (position, speed, wait, sound, relative))

struct TEffectElement {
    std::string prefabName;
    std::string objectName;
    TEffectVec3 position;
    TEffectVec2 offset;
    float spare = 0.0f;
    std::string atlasName;
    std::string spriteName;
    std::int32_t framesPerSecond = 0;
    std::uint8_t animFlag = 0;
    std::uint8_t rangeMode = 0;
    std::uint8_t leaveGhost = 0;
    std::uint8_t faceBack = 0;
    std::uint8_t keepFacing = 0;
    std::string animNamePrefix;
    float delay = 0.0f;
    float scale = 0.0f;
    std::vector<TEffectNode> nodes;
};
BOOST_DESCRIBE_STRUCT(TEffectElement, (),
                      (prefabName, objectName, position, offset, spare, atlasName, spriteName, framesPerSecond,
                       animFlag, rangeMode, leaveGhost, faceBack, keepFacing, animNamePrefix, delay, scale, nodes))

struct TEffectRow {
    std::string key;
    std::string title;
    std::int32_t reserved = 0;
    // 0: the caller's position is replaced; non-zero: element offsets are
    // added to it.
    std::int32_t positionMode = 0;
    // Saved by the authoring tool; the battle figures read it as the attach
    // flag of a reaction effect.
    bool flag = false;
    std::vector<TEffectElement> elements;

    bool GetAttachFlag() const noexcept { return flag; }
};
BOOST_DESCRIBE_STRUCT(TEffectRow, (), (key, title, reserved, positionMode, flag, elements))

// The figures' name for a row of the scene builder's table.
using TSceneBuilderEntry = TEffectRow;
