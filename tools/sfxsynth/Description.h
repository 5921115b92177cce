#pragma once
// The sound description files: sounds built from layers, reusable layer settings, aliases,
// instruments, patterns and songs. One line per statement, "#" starts a comment:
//
//   patch blip wave=square duty=0.25 attack=0.001 release=0.08
//   sound Get{0..2} volume=0.8 steps=0,2,4     # three sounds, each a step higher
//   + use=blip freq=A5 hold=0.03
//   + use=blip freq=E6 at=0.05 hold=0.1
//   alias Get Get0
//   instrument bass gain=0.5
//   + wave=triangle release=0.05
//   pattern verse steps=16
//   bass: C2 - . . C2 - . . G1 - . . G1 - . .
//   kick: x . . . x . . . x . . . x . . .
//   song Menu tempo=104 swing=0.1
//   order: verse verse+5
//   class impact loudness=-15                 # the volume of a sound with class=impact makes
//                                             # its clip -15 LUFS
#include <map>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct Sound {
    std::string name;
    std::string category = "Sound";
    float volume = 1.0f;    // the item's playback volume in the bank
    bool loop = false;      // made to repeat without a seam
    float length = 0.0f;    // loops: the loop's length in seconds (0: the longest layer)
    float echoTime = 0.0f;  // s between echoes; 0 = none
    float echoFeedback = 0.3f;
    float echoMix = 0.3f;
    float peak = 0.89f;         // loudest sample after normalising; 0 keeps the raw level
    float squash = 0.0f;        // soft saturation after normalising: makes dense sounds (blasts) louder
    bool exported = true;       // false: only a part of the music (a drum)
    std::string loudnessClass;  // a class's sounds get one loudness: their volume comes from it
    float duck = 0.0f;          // dB the music dips while it plays (a big hit)
    // Heard where it happens: panned and fading with the distance from the listener, full
    // within `minDistance` and gone beyond `maxDistance` (world units).
    bool spatial = false;
    float minDistance = 2.0f;
    float maxDistance = 60.0f;
    std::string vary;  // "semitones:dB" each play may differ by, as the bank reads it
    std::vector<Layer> layers;
    std::string where;  // file:line, for messages
};

struct Alias {
    std::string name;
    std::string target;
    float volume = -1.0f;  // < 0: the target's
};

struct Instrument {
    std::string name;
    float gain = 1.0f;
    float pan = 0.0f;
    std::vector<Layer> layers;
};

struct Pattern {
    std::string name;
    int steps = 16;
    // Track name -> one token per step.
    std::vector<std::pair<std::string, std::vector<std::string>>> tracks;
    std::string where;
};

struct SongEntry {
    std::string pattern;
    int transpose = 0;  // semitones, pitched tracks only
};

struct Song {
    std::string name;
    std::string category = "Music";
    float tempo = 120.0f;  // beats per minute; four steps to a beat
    float swing = 0.0f;    // steps by which each beat's off-beat eighth comes late
    float volume = 1.0f;
    float echoTime = 0.0f;
    float echoFeedback = 0.3f;
    float echoMix = 0.2f;
    float peak = 0.89f;
    std::vector<SongEntry> intro;  // played once, before the loop of `order`
    std::vector<SongEntry> order;
    std::string where;
};

/// Sounds heard alike (the clicks, the pick-ups, the impacts): one loudness for all of them, as
/// integrated loudness of the clip at its bank volume.
struct LoudnessClass {
    std::string name;
    float loudness = -20.0f;  // LUFS
};

struct Description {
    std::map<std::string, Layer> patches;
    std::map<std::string, LoudnessClass> classes;
    std::vector<Sound> sounds;
    std::vector<Alias> aliases;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Song> songs;

    const Sound* FindSound(const std::string& name) const;
};

/// Adds the statements of one file to `into`. Throws std::runtime_error("file:line: reason").
void ParseDescription(const std::string& fileName, const std::string& text, Description& into);

}  // namespace sfx
