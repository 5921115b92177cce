/*
 * Holds a fixed table of phone shapes with their insets, finds one by its shape, and reads insets
 * from text.
 */
#include "platform/SimulatedPhone.h"

#include <array>
#include <charconv>

namespace platform {
namespace {

// The order is top, bottom, left, right; the upright phones differ only in the top inset.
constexpr SafeAreaInsets kUpright(int top) {
    return {top, 60, 0, 0};
}
constexpr SafeAreaInsets kTurned{0, 40, 90, 90};

constexpr std::array<SimulatedPhone, 6> kPhones{{
    {"9:16", 720, 1280, kUpright(90)},
    {"9:19.5", 720, 1560, kUpright(110)},
    {"9:21", 720, 1680, kUpright(130)},
    {"16:9", 1280, 720, kTurned},
    {"19.5:9", 1560, 720, kTurned},
    {"21:9", 1680, 720, kTurned},
}};

}  // namespace

std::span<const SimulatedPhone> SimulatedPhones() {
    return kPhones;
}

std::optional<SimulatedPhone> FindSimulatedPhone(std::string_view shape) {
    for (const SimulatedPhone& p : kPhones) {
        if (shape == p.shape) return p;
    }
    return std::nullopt;
}

// Exactly four numbers pass: "90,60,0,0" gives them in order, while "90,60,0", a trailing comma or
// a space gives nullopt.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
    std::array<int, 4> v{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        // Digits only: from_chars would take a minus sign.
        if (at == end || *at < '0' || *at > '9') return std::nullopt;
        const auto [next, ec] = std::from_chars(at, end, v[i]);
        // A number too large for an int is refused here, not cut short.
        if (ec != std::errc()) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return SafeAreaInsets{v[0], v[1], v[2], v[3]};
}

}  // namespace platform
