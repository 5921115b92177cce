#pragma once
// The engine's log: one switch for the whole program, spdlog underneath, and listeners that
// see every line (tests use them to check what the game reports).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    /// Logging is off unless switched on (the shipped game logs only in development runs).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Listeners hear every line, whether or not the log is enabled. Returns an id for removal.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
