#pragma once
#include <cstdint>
#include <string>

struct SimOptions {
    std::string programPath;
    std::string assetsDir;
    std::string dataDir;
    uint64_t seed = 1;
    int frames = 0;  // empty-scene run: frames to simulate
    float frameSeconds = 1.0f / 30.0f;
    bool checkData = false;
    int level = 0;         // race of this level
    bool endless = false;  // or an endless race
    int model = 0;         // player's model id; 0: the record's selection
    int races = 1;
    float skill = 0.5f;  // the autopilot's skill, 0 (a new player) .. 1 (an expert)
    bool json = false;
    int campaign = 0;      // levels 1..N on a kept record
    bool upgrades = true;  // the campaign buys driver levels between races
};

/// `--check-data`: checks every table and reference; 0 when all is well.
int RunCheckData(const SimOptions& options);
/// `--level N` / `--endless`: headless races; 0 when every race ran to its result.
int RunRaces(const SimOptions& options);
/// `--campaign N`: levels 1..N in order through the result screen; 0 when every race ran to its result.
int RunCampaign(const SimOptions& options);
