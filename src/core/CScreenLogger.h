#pragma once
// The on-screen log: lines with levels, drawn over the game while its
// display switch is on and mirrored to the console while the console switch
// (the debug flag) is on. Every caught error ends here, through the static
// entry points, which never throw.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GuiReplay.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class World;
}

enum class ELogLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

class CScreenLogger : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenLogger, engine::MonoBehaviour)
public:
    struct TLine {
        ELogLevel level = ELogLevel::Info;
        std::string text;
    };
    using TextCallback = std::function<void(ELogLevel level, std::string_view text)>;
    using ConsoleSink = std::function<void(ELogLevel level, std::string_view text)>;

    // The oldest lines go once the log holds this many.
    static constexpr std::size_t kLineCap = 200;
    // The room each line's slot is made with.
    static constexpr std::size_t kLineRoom = 128;
    // Larger rooms kept beside the ring: a longer line takes one for its
    // slot's own, which goes back once a usual line fills the slot again.
    // A line longer still grows its slot.
    static constexpr std::size_t kLongRoomCount = 16;
    static constexpr std::size_t kLongLineRoom = 1024;
    // Between the context and the operation in LogErrorWithContext.
    static constexpr std::string_view kContextSeparator = " :: ";
    // Screen rows of the drawn log.
    static constexpr float kLineHeight = 18.0f;
    static constexpr float kMargin = 4.0f;

    // Its lines are placed by rectangles: no Layout pass to run.
    CScreenLogger() { set_useGUILayout(false); }
    CScreenLogger(const CScreenLogger& other);

    // Appends a line: kept (within the cap), handed to the text callback and,
    // with the console switch on, written to the console.
    void AddLine(ELogLevel level, std::string_view text) noexcept;
    std::size_t lineCount() const noexcept { return count_; }
    // The i-th kept line, oldest first (IndexOutOfRangeError past the end).
    const TLine& line(std::size_t index) const;
    void ClearLines() noexcept;

    bool displayOn() const noexcept { return displayOn_; }
    void SetDisplay(bool on) noexcept {
        if (on != displayOn_) ShownChanged();
        displayOn_ = on;
    }
    // Sees every line this logger keeps.
    void SetTextCallback(TextCallback callback) { textCallback_ = std::move(callback); }
    // How many of the newest lines fit on a screen of that height.
    static std::size_t LinesThatFit(float screenHeight) noexcept;

    // Append through the logger (made through the main controller when there
    // is one); without a logger the line goes to the console when it is on.
    static void Log(std::string_view text) noexcept;
    static void LogWarning(std::string_view text) noexcept;
    static void LogError(std::string_view text) noexcept;
    // One error line: the context, the error's type and its message.
    static void LogException(const engine::Object* context, const std::exception& error) noexcept;
    static void LogException(std::string_view context, const std::exception& error) noexcept;
    // An error line prefixed by the context, kContextSeparator and the name of
    // the operation that logs it.
    static void LogErrorWithContext(const engine::Object* context, std::string_view text,
                                    std::source_location where = std::source_location::current()) noexcept;
    static void LogErrorWithContext(std::string_view context, std::string_view text,
                                    std::source_location where = std::source_location::current()) noexcept;
    // Detail that this build does not keep.
    static void LogVerbose(std::string_view text) noexcept { (void)text; }

    // The console only (information lines only while the console switch is
    // on; warnings and errors always); the kept lines do not change.
    static void ConsoleLog(std::string_view text) noexcept;
    static void ConsoleWarning(std::string_view text) noexcept;
    static void ConsoleError(std::string_view text) noexcept;
    static void ConsoleLog(const engine::Object* object) noexcept;
    static void ConsoleWarning(const engine::Object* object) noexcept;
    static void ConsoleError(const engine::Object* object) noexcept;

    static void SetConsoleEnabled(bool on) noexcept;
    static bool IsConsoleEnabled() noexcept;
    // Where console lines go (standard error when none is set).
    static void SetConsoleSink(ConsoleSink sink);

    // Makes the logger the end of the world's caught errors (coroutines,
    // invokes, lifecycle messages) and of its log lines.
    static void InstallWorldHooks(engine::World& world);

    // "Type: message" of an error, whatever its what() does.
    static std::string DescribeException(const std::exception& error) noexcept;
    // "name (Type)" of an object, "(none)" for null.
    static std::string DescribeObject(const engine::Object* object) noexcept;
    // "CClass::Method" out of a compiler's function signature.
    static std::string OperationName(std::string_view signature) noexcept;

protected:
    void OnGUI() override;

private:
    static void Append(ELogLevel level, std::string_view text) noexcept;
    static void WriteConsole(ELogLevel level, std::string_view text) noexcept;

    std::vector<TLine> lines_;  // a ring of kLineCap slots, count_ of them used
    std::vector<std::string> spareRooms_;  // kLongRoomCount, long or usual
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    // Counts the changes to what is drawn (lines, the display switch), so
    // that a frame with none draws nothing afresh.
    std::uint64_t shownSerial_ = 0;
    // What is shown changed: its drawing, asleep while the same, is asked again.
    void ShownChanged() noexcept {
        ++shownSerial_;
        WakeGUI();
    }
    engine::GuiReplay drawn_;
    bool displayOn_ = false;
    bool inCallback_ = false;
    TextCallback textCallback_;
};
