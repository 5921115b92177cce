/*
 * Numbers the effects from 0 without gaps, so that a type can index both the name table here and
 * per-type arrays sized by the count.
 */
#pragma once
// The effects a car can show, and the effect object each one spawns from "CarParticlePool".
enum class CarParticleType {
    SpeedUp = 0,
    Shield = 1,
    Magnet = 2,
    Lighting = 3,
    Vertigo = 4,
    Mushroom = 5,
    ShapeSpeedUp = 6,
    RandomProp = 7,
    Attack = 8,
    AttackBoBi = 9,
    AttackExplode = 10,
};
inline constexpr int kCarParticleTypeCount = 11;

inline constexpr const char* CarParticleObjectName(CarParticleType t) {
    // In the order of the enum: Magnet is 2 and takes the third name. A new type needs a name here
    // and a higher count.
    constexpr const char* names[kCarParticleTypeCount] = {
        "FX_wudijiasu01_hg", "FX_hudun02",        "FX_citie01_hg",      "FX_shandian01_hg",
        "FX_xuanyun01_hg",   "FX_bianda01_hg",    "FX_buddyjiasu01_hg", "FX_chidaoju01_hg",
        "FX_buddygongji_hg", "FX_bobibianshen01", "FX_baozha01_hg",
    };
    const int i = static_cast<int>(t);
    // Values outside the table give an empty name.
    return i >= 0 && i < kCarParticleTypeCount ? names[i] : "";
}
