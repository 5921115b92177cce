#pragma once
// Turns descriptions into sample buffers: sounds (mono) and songs (stereo, interleaved), both at
// kSampleRate and within -1..1.
#include <vector>

#include "Description.h"

namespace sfx {

/// A sound, normalised to its peak; a looping sound repeats without a seam.
std::vector<float> RenderSound(const Sound& sound);

/// A song as one seamless loop: notes that ring past the end sound again at the start, as they
/// do when the loop repeats. Throws std::runtime_error for unknown patterns, tracks or notes.
std::vector<float> RenderSong(const Song& song, const Description& d);

/// How long a song's intro lasts: where its loop starts again, seconds into its file.
double SongIntroSeconds(const Song& song, const Description& d);

}  // namespace sfx
