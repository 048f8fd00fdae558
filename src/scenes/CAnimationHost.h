#pragma once
// The event engine's name for the hub's animation popup player.

#include "scenes/CAnimPopupPlayer.h"

using CAnimationHost = CAnimPopupPlayer;
