#include "feedback/CScreenMarker.h"

ENGINE_REGISTER(CScreenMarker);
