#include "screens/module3/CModule3Cmd103Window.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"

ENGINE_REGISTER(CModule3Cmd103Window);

void CModule3Cmd103Window::SetValues(std::int32_t mode, std::int32_t value) {
    mode_ = mode;
    value_ = value;
    CScreenLogger::Log(fmt::format("module 3 command 103 window: opened with {} {}", mode, value));
    // joins: CModule3Cmd103Window (the refresh when shown and the request)
    if (!IsShown()) RequestOpen();
}
