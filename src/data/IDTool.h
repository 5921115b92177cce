#pragma once
// Model ids: a character with its car is type x 100 + level (1203: type 12 at level 3).
// Level 0 (type x 100) names a type as a whole, e.g. one the player does not own yet.
class IDTool {
public:
    static constexpr int GetModelType(int id) { return id / 100; }
    static constexpr int GetModelLevel(int id) { return id % 100; }
    static constexpr int MakeModelId(int type, int level) { return type * 100 + level; }
};
