#pragma once
// The developer command panel on the main controller's object: a number
// field and a toggle that the item windows read before they send their
// requests. Only the two readings those windows use are here so far.
// joins: CCommandPanel

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CCommandPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CCommandPanel, engine::MonoBehaviour)
public:
    // The panel while the debug flag is on: the main controller's own; none otherwise.
    static CCommandPanel* Find();

    // Module 1 command 11: byte sub, uint32 a, uint32 b.
    static void SendCmd11(std::uint8_t sub, std::uint32_t a, std::uint32_t b);
    // SendCmd11 only while the second debug flag (ids shown) is on.
    static void SendCmd11IfEnabled(std::uint8_t sub, std::uint32_t a, std::uint32_t b);

    // The number typed into the field clamped to 0..255; 0 for a field that
    // holds no number.
    std::uint8_t GetValueByte() const;
    // The toggle is checked and the field's value is not 0.
    bool IsToggleActive() const { return toggleChecked && GetValueByte() != 0; }

    // joins: CCommandPanel (its input label and toggle set these)
    std::string valueText;
    bool toggleChecked = false;
};
