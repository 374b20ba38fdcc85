#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace {
void stderrSink(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
}
log::Sink& sink() {
    static log::Sink current = stderrSink;
    return current;
}
// Messages may come from any thread (the preference store opens on one of its own); a sink sees one at a
// time. Recursive, so a sink that logs does not lock itself out.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}
}  // namespace

namespace log {
void write(LogLevel level, std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    const std::lock_guard lock(sinkMutex());
    if (sink()) sink()(level, line);
}

Sink setSink(Sink next) {
    const std::lock_guard lock(sinkMutex());
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}
}  // namespace log

LogCapture::LogCapture(bool passThrough) {
    previous_ = log::setSink(nullptr);
    log::Sink forward = passThrough ? previous_ : log::Sink{};
    log::setSink([this, forward](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
        if (forward) forward(level, text);
    });
}

LogCapture::~LogCapture() {
    log::setSink(std::move(previous_));
}

int LogCapture::count(std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find(needle) != std::string::npos;
    return n;
}

int LogCapture::count(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level && line.text.find(needle) != std::string::npos;
    return n;
}

}  // namespace engine
