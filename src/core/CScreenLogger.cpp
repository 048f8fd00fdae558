#include "core/CScreenLogger.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/AppGlobals.h"
#include "engine/gui/Event.h"
#include "engine/math/Color.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"

ENGINE_REGISTER(CScreenLogger);

namespace {

// Warnings and errors always reach the console; the switch (the debug flag)
// widens it to every line.
bool g_consoleOn = false;
bool ReachesConsole(ELogLevel level) noexcept { return g_consoleOn || level != ELogLevel::Info; }
CScreenLogger::ConsoleSink g_consoleSink;
// A line logged from inside the console sink or a text callback goes to
// standard error only, so that a failing sink cannot recurse.
int g_consoleDepth = 0;

const char* LevelName(ELogLevel level) {
    switch (level) {
    case ELogLevel::Warning: return "warning";
    case ELogLevel::Error: return "error";
    default: return "info";
    }
}

engine::Color LevelColor(ELogLevel level) {
    switch (level) {
    case ELogLevel::Warning: return engine::Color(1.0f, 0.92f, 0.016f);
    case ELogLevel::Error: return engine::Color(1.0f, 0.0f, 0.0f);
    default: return engine::Color(1.0f, 1.0f, 1.0f);
    }
}

void WriteStderr(ELogLevel level, std::string_view text) noexcept {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

ENGINE_RESET_HOOK("logger console", [] {
    g_consoleOn = false;
    g_consoleSink = nullptr;
    g_consoleDepth = 0;
})

CScreenLogger::CScreenLogger(const CScreenLogger& other)
    : MonoBehaviour(other), displayOn_(other.displayOn_) {}

void CScreenLogger::AddLine(ELogLevel level, std::string_view text) noexcept {
    ShownChanged();
    try {
        // The ring's slots are made once, each with room for a usual line,
        // so that lines are written into kept storage from the first on.
        if (lines_.empty()) {
            lines_.resize(kLineCap);
            for (TLine& l : lines_) l.text.reserve(kLineRoom);
            spareRooms_.resize(kLongRoomCount);
            for (std::string& room : spareRooms_) room.reserve(kLongLineRoom);
        }
        TLine* slot = nullptr;
        if (count_ < kLineCap) {
            slot = &lines_[count_++];
        } else {
            // Full: the oldest line's slot takes the new one.
            slot = &lines_[first_];
            first_ = (first_ + 1) % kLineCap;
        }
        slot->level = level;
        if (text.size() > slot->text.capacity()) {
            // A long line trades its slot's room for a kept one that fits.
            for (std::string& room : spareRooms_)
                if (room.capacity() >= text.size()) {
                    room.swap(slot->text);
                    break;
                }
        } else if (text.size() <= kLineRoom && slot->text.capacity() > kLineRoom) {
            // A usual line gives a long room back for a usual one.
            for (std::string& room : spareRooms_)
                if (room.capacity() <= kLineRoom) {
                    room.swap(slot->text);
                    break;
                }
        }
        slot->text.assign(text);
    } catch (...) {
        // Out of memory for the line: the console still gets it.
    }
    if (textCallback_ && !inCallback_) {
        inCallback_ = true;
        try {
            textCallback_(level, text);
        } catch (...) {
            WriteStderr(ELogLevel::Error, "the log's text callback failed");
        }
        inCallback_ = false;
    }
    if (ReachesConsole(level)) WriteConsole(level, text);
}

const CScreenLogger::TLine& CScreenLogger::line(std::size_t index) const {
    if (index >= count_) engine::ThrowIndexOutOfRange("log line", static_cast<std::ptrdiff_t>(index), count_);
    return lines_[(first_ + index) % kLineCap];
}

void CScreenLogger::ClearLines() noexcept {
    // The slots stay with their storage for the next lines.
    ShownChanged();
    first_ = 0;
    count_ = 0;
}

std::size_t CScreenLogger::LinesThatFit(float screenHeight) noexcept {
    if (!(screenHeight > 2 * kMargin + kLineHeight)) return 0;
    auto rows = static_cast<std::size_t>((screenHeight - 2 * kMargin) / kLineHeight);
    return rows < kLineCap ? rows : kLineCap;
}

void CScreenLogger::OnGUI() {
    // The lines are labels, drawn in the repaint pass only; the other passes have nothing to do.
    const engine::Event* event = engine::Event::current();
    if (!event || event->type() != engine::EventType::Repaint) return;
    // Until a line comes, the lines go or the display is switched, it draws
    // the same, and the GUI need not ask it.
    if (!displayOn_ || count_ == 0) return SleepGUI();
    // The same lines on the same screen draw the same labels as the last frame.
    if (drawn_.Unchanged(shownSerial_)) return SleepGUI();
    // The newest lines that fit, from the top of the screen down.
    const std::size_t rows = LinesThatFit(static_cast<float>(engine::Screen::height()));
    const std::size_t shown = rows < count_ ? rows : count_;
    const float width = static_cast<float>(engine::Screen::width()) - 2 * kMargin;
    const engine::Color saved = engine::GUI::color();
    for (std::size_t i = 0; i < shown; ++i) {
        const TLine& l = line(count_ - shown + i);
        engine::GUI::set_color(LevelColor(l.level));
        engine::GUI::Label(engine::Rect(kMargin, kMargin + static_cast<float>(i) * kLineHeight, width, kLineHeight),
                           l.text);
    }
    engine::GUI::set_color(saved);
    drawn_.Keep();
    SleepGUI();
}

void CScreenLogger::Append(ELogLevel level, std::string_view text) noexcept {
    CScreenLogger* logger = nullptr;
    try {
        logger = AppGlobals::GetLogger();
    } catch (...) {
        logger = nullptr;
    }
    if (logger) logger->AddLine(level, text);
    else if (ReachesConsole(level)) WriteConsole(level, text);
}

void CScreenLogger::Log(std::string_view text) noexcept { Append(ELogLevel::Info, text); }
void CScreenLogger::LogWarning(std::string_view text) noexcept { Append(ELogLevel::Warning, text); }
void CScreenLogger::LogError(std::string_view text) noexcept { Append(ELogLevel::Error, text); }

void CScreenLogger::LogException(const engine::Object* context, const std::exception& error) noexcept {
    try {
        std::string line = DescribeObject(context);
        line += ": ";
        line += DescribeException(error);
        Append(ELogLevel::Error, line);
    } catch (...) {
        Append(ELogLevel::Error, "an error could not be described");
    }
}

void CScreenLogger::LogException(std::string_view context, const std::exception& error) noexcept {
    try {
        std::string line(context.empty() ? std::string_view("(none)") : context);
        line += ": ";
        line += DescribeException(error);
        Append(ELogLevel::Error, line);
    } catch (...) {
        Append(ELogLevel::Error, "an error could not be described");
    }
}

void CScreenLogger::LogErrorWithContext(const engine::Object* context, std::string_view text,
                                        std::source_location where) noexcept {
    try {
        LogErrorWithContext(std::string_view(DescribeObject(context)), text, where);
    } catch (...) {
        Append(ELogLevel::Error, text);
    }
}

void CScreenLogger::LogErrorWithContext(std::string_view context, std::string_view text,
                                        std::source_location where) noexcept {
    try {
        std::string line(context);
        line += kContextSeparator;
        line += OperationName(where.function_name());
        line += ": ";
        line += text;
        Append(ELogLevel::Error, line);
    } catch (...) {
        Append(ELogLevel::Error, text);
    }
}

void CScreenLogger::ConsoleLog(std::string_view text) noexcept {
    if (g_consoleOn) WriteConsole(ELogLevel::Info, text);
}
void CScreenLogger::ConsoleWarning(std::string_view text) noexcept {
    WriteConsole(ELogLevel::Warning, text);
}
void CScreenLogger::ConsoleError(std::string_view text) noexcept {
    WriteConsole(ELogLevel::Error, text);
}
void CScreenLogger::ConsoleLog(const engine::Object* object) noexcept {
    if (g_consoleOn) WriteConsole(ELogLevel::Info, DescribeObject(object));
}
void CScreenLogger::ConsoleWarning(const engine::Object* object) noexcept {
    WriteConsole(ELogLevel::Warning, DescribeObject(object));
}
void CScreenLogger::ConsoleError(const engine::Object* object) noexcept {
    WriteConsole(ELogLevel::Error, DescribeObject(object));
}

void CScreenLogger::SetConsoleEnabled(bool on) noexcept { g_consoleOn = on; }
bool CScreenLogger::IsConsoleEnabled() noexcept { return g_consoleOn; }
void CScreenLogger::SetConsoleSink(ConsoleSink sink) { g_consoleSink = std::move(sink); }

void CScreenLogger::WriteConsole(ELogLevel level, std::string_view text) noexcept {
    if (!g_consoleSink || g_consoleDepth > 0) {
        WriteStderr(level, text);
        return;
    }
    ++g_consoleDepth;
    try {
        g_consoleSink(level, text);
    } catch (...) {
        WriteStderr(level, text);
    }
    --g_consoleDepth;
}

void CScreenLogger::InstallWorldHooks(engine::World& world) {
    world.SetErrorHook([](const std::exception& error, std::string_view context) {
        LogException(context, error);
    });
    world.SetLogHook([](engine::LogType type, std::string_view text) {
        switch (type) {
        case engine::LogType::Log: Log(text); break;
        case engine::LogType::Warning: LogWarning(text); break;
        default: LogError(text); break;
        }
    });
}

std::string CScreenLogger::DescribeException(const std::exception& error) noexcept {
    std::string out;
    try {
        if (auto* engineError = dynamic_cast<const engine::EngineError*>(&error)) {
            out = engineError->TypeName();
        } else {
            const char* mangled = typeid(error).name();
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
            out = status == 0 && demangled ? demangled.get() : mangled;
        }
    } catch (...) {
        out = "exception";
    }
    try {
        // what() cannot throw (it is noexcept), but it may give no text at all.
        const char* what = error.what();
        out += ": ";
        out += what ? what : "(no message)";
    } catch (...) {
    }
    return out;
}

std::string CScreenLogger::DescribeObject(const engine::Object* object) noexcept {
    try {
        if (!object) return "(none)";
        std::string out = object->name();
        out += " (";
        out += object->TypeName();
        out += ")";
        return out;
    } catch (...) {
        return "(object)";
    }
}

std::string CScreenLogger::OperationName(std::string_view signature) noexcept {
    try {
        std::string_view s = signature;
        std::size_t paren = s.find('(');
        if (paren != std::string_view::npos) s = s.substr(0, paren);
        std::size_t space = s.rfind(' ');
        if (space != std::string_view::npos) s = s.substr(space + 1);
        return std::string(s);
    } catch (...) {
        return {};
    }
}
