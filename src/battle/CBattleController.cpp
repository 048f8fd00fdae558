#include "battle/CBattleController.h"

ENGINE_REGISTER(CBattleController);
