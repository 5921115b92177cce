#pragma once
// The per-entry parameters of an item group ("A&B", two decimal integers): a tutorial marker takes
// B as its step; a random item box takes A as its item id and, when given, B as its fixed item.
// The authoring side writes the same text back from a placed object.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Transform;
}

class ItemOtherInfo {
public:
    /// The process-wide instance, made on first use.
    static ItemOtherInfo& Instance();

    /// Applies `info` to a freshly spawned object. Empty text does nothing. A marker with fewer
    /// than two parts, or a part that is not a number, throws FormatError.
    void SetOtherInfoOfTrans(engine::Transform* node, std::string_view info) const;
    /// "id&curStep" for a marker, "id&propId" for a random box, "" otherwise.
    std::string CreateOtherInfo(const engine::Transform* node) const;
    /// "(x, y, z)" in the engine's text form with "," replaced by "*" and the brackets removed:
    /// "1.0* 2.0* 3.0" (one decimal, as the tables write vectors).
    static std::string VectorToString(const engine::Vector3& v);
    /// Three "*"-separated components; throws FormatError when fewer are given.
    static engine::Vector3 StringToVector(std::string_view text);

private:
    ItemOtherInfo() = default;
};
