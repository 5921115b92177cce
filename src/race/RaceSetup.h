#pragma once
// What a race is started with: the mode, the level, the player's driver and the little of the
// player's progress that the race itself plays by. The race scene's builder fills it from the
// player's choices before it makes the race's objects; the race core reads it, never the player
// record.
//
//   RaceSetup::Current() = RaceSetupFromRecord(PlayerData::Instance());   // the scene's builder
//   if (RaceSetup::Current().endless) ...                                 // the race
struct RaceSetup {
    /// The endless mode (else a level race).
    bool endless = false;
    /// The level of a level race (1..); not used in the endless mode.
    int level = 1;
    /// The player's model id (type x 100 + level).
    int playerModel = 101;
    /// Coins count this many times (1 + the permanent double coins).
    int coinMultiplier = 1;
    /// The highest level open to the player (the first levels teach by it).
    int openLevel = 1;
    /// Colour eggs laid on the track may show (the exchange activity runs, and the distribution
    /// is not the store's review build), each with this chance, 0..1.
    bool colorEggs = false;
    float colorEggChance = 0.0f;

    /// The race in play, or about to be made.
    static RaceSetup& Current() {
        static RaceSetup current;
        return current;
    }
};
