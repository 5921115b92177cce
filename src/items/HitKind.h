#pragma once
// The hits a racing car can take from another car's weapon or item; each is one row of the hit
// table of PropControl (what protects from it, what it does, what the player hears and sees).
enum class HitKind {
    Missile,
    FlyBomb,
    TurtleShell,
    Mine,
    Mushroom,
    Gloves,
    Slip,
    Lighting,
    FireBall,
    CuttleFish,
};
