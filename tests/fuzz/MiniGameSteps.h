#pragma once
// The steps of a minigames_fuzz input, after its kind byte: three bytes
// each, the step (its number modulo kStepCount) and two values. Shared with
// fuzz_seeds, which writes a game's play in them.

#include <cstdint>

namespace fuzz_support {

enum EMiniGameStep : std::uint8_t {
    kClickOn,    // a press on the game's shown collider of the first value (wrapping), let go there a frame
                 // later; the picture puzzle's pieces come first, in their pictures' order
    kPressOn,    // a press on that collider, held (a drag's start)
    kPressAt,    // a press at the screen point of the two values (0 to 255 across and up)
    kMoveTo,     // the pointer to the point
    kReleaseAt,  // the release at the point
    kKey,        // a key the games read, by the first value: pressed, or let go when it is down
    kLongFrame,  // (1 + value) frames' time in frames of the clock's longest step (a third of a
                 // second): a round runs 30 to 60 s
    kFrames,     // 1 + value % 32 frames
    kCommand,    // the developer panel's command to the running game: restart on an even value, close on an odd
    kStepCount
};

}  // namespace fuzz_support
