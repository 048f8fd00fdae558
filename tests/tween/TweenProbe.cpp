/*
 * Registers the probe's four handlers by name, in one source file rather than in the shared
 * header.
 */
#include "TweenFixture.h"

ENGINE_REGISTER(CTweenProbe, ENGINE_METHOD(OnStarted), ENGINE_METHOD(OnStep), ENGINE_METHOD(OnDone),
                ENGINE_METHOD(OnDoneWith));
