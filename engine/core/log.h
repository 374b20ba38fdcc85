#pragma once
// The engine log: one line per message, three levels, a replaceable sink. Any thread may write; the sink
// gets one message at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
// Line breaks inside a message are replaced by spaces so every message stays one line.
void write(LogLevel level, std::string_view text);
inline void info(std::string_view text) {
    write(LogLevel::Info, text);
}
inline void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
inline void error(std::string_view text) {
    write(LogLevel::Error, text);
}

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink (the default prints to stderr); returns the previous one.
Sink setSink(Sink sink);
}  // namespace log

// Collects every line written while it lives (tests, the game's report); lines still reach the previous sink
// only when `passThrough` is set.
class LogCapture {
public:
    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Number of lines that contain `needle`, at any level or at the given one.
    int count(std::string_view needle) const;
    int count(LogLevel level, std::string_view needle) const;
    bool contains(std::string_view needle) const { return count(needle) > 0; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    log::Sink previous_;
};

}  // namespace engine
