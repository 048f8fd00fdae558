#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CUiBinding);
