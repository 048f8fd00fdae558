#pragma once
// A developer button that writes the layout positions recorded in table 18
// to the log in doubled units, ready to be copied into design data: the
// registered objects one below the other, then the object pairs.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CLayoutDumpTool : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLayoutDumpTool, engine::MonoBehaviour)
public:
    static constexpr std::string_view kCaption = "Dump layout";
    static constexpr std::string_view kRule = "------------------------------";
    static constexpr std::string_view kPositionsHeading = "layout positions";
    static constexpr std::string_view kPairsHeading = "layout pairs";
    static constexpr std::string_view kNoPositions = "layout: no positions recorded";
    static constexpr std::string_view kNoPairs = "layout: no pairs recorded";
    static constexpr std::string_view kFirstSeparator = ": ";
    static constexpr std::string_view kSecondSeparator = ", ";
    // The child sprite whose height counts, else the object's own sprite.
    static constexpr std::string_view kHeightSpriteName = "Background";

    using TPosition = std::array<float, 3>;
    std::map<std::string, TPosition> positionsA;
    std::map<std::string, TPosition> positionsB;

    // Every line goes to the console; a failure ends the dump.
    static void Dump();

protected:
    void OnGUI() override;
};
