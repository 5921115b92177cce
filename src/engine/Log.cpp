/*
 * Hands each message to the registered listeners and then, when logging is enabled, to a coloured
 * spdlog logger on stderr. Output is off until SetEnabled(true), but listeners hear every message
 * regardless.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

bool g_enabled = false;
// Only counts up, so the id of a removed listener does not come to mean a newer one.
int g_nextListener = 1;
std::vector<std::pair<int, Log::Listener>>& Listeners() {
    static std::vector<std::pair<int, Log::Listener>> listeners;
    return listeners;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        // The _st logger takes no locks, so messages must not be written from several threads at
        // once.
        auto l = spdlog::stderr_color_st("kartrush");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::IsEnabled() {
    return g_enabled;
}

int Log::AddListener(Listener listener) {
    int id = g_nextListener++;
    Listeners().emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& ls = Listeners();
    std::erase_if(ls, [id](const auto& p) { return p.first == id; });
}

void Log::Write(LogLevel level, std::string_view text) {
    // A listener must not add or remove listeners, which would upset this loop.
    for (auto& [id, l] : Listeners())
        l(level, text);
    if (!g_enabled) return;
    switch (level) {
        case LogLevel::Info:
            // The text goes in as an argument, so braces in it are not read as a format.
            Logger().info("{}", text);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", text);
            break;
        case LogLevel::Error:
            Logger().error("{}", text);
            break;
    }
}

}  // namespace engine
