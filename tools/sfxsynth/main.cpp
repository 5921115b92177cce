// sfxsynth: renders the game's sound bank from its description files.
//
//   sfxsynth --out DIR FILE...
//
// Writes DIR/<name>.wav for every exported sound and song, and DIR/SoundBank.txt, the list of
// audio items the game loads (written last, so its presence means the bank is complete).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Description.h"
#include "Render.h"
#include "Wav.h"
#include "engine/audio/Loudness.h"

namespace {

std::string Format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

int Usage() {
    std::fprintf(stderr, "usage: sfxsynth --out DIR FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            inputs.push_back(a);
        }
    }
    if (outDir.empty() || inputs.empty()) return Usage();

    const auto started = std::chrono::steady_clock::now();
    sfx::Description d;
    try {
        for (const std::string& file : inputs) {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw std::runtime_error(file + ": cannot be read");
            std::stringstream text;
            text << in.rdbuf();
            sfx::ParseDescription(std::filesystem::path(file).filename().string(), text.str(), d);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxsynth: %s\n", e.what());
        return 1;
    }

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path out(outDir);

    std::ostringstream bank;
    bank << "# The game's audio items, made by sfxsynth from the sound descriptions. Do not edit.\n";
    bank << "# item ID CATEGORY clip=RESOURCE [volume=V] [loop=1] [loopstart=S] [duck=DB] [spatial=1 min=D "
            "max=D]"
            " [vary=SEMITONES:DB]\n";
    std::set<std::string> categories, items, written;
    std::vector<std::string> lines;
    // What a sound says of how it plays, beyond its volume: where it sounds and how it varies.
    auto placement = [](const sfx::Sound* s) {
        std::string extra;
        if (!s) return extra;
        if (s->spatial)
            extra += " spatial=1 min=" + Format(s->minDistance) + " max=" + Format(s->maxDistance);
        if (!s->vary.empty()) extra += " vary=" + s->vary;
        return extra;
    };
    auto addItem = [&](const std::string& id, const std::string& category, const std::string& clip,
                       float volume, bool loop, float duck, const std::string& extra) {
        if (!items.insert(id).second)
            throw std::runtime_error("the audio item '" + id + "' is defined twice");
        categories.insert(category);
        std::string line = "item " + id + " " + category + " clip=Audio/" + clip;
        if (volume != 1.0f) line += " volume=" + Format(volume);
        if (loop) line += " loop=1";
        if (duck > 0.0f) line += " duck=" + Format(duck);
        lines.push_back(line + extra);
    };

    // Render everything first, spread over the machine's cores (each clip is independent), then
    // write the files in a fixed order.
    struct Job {
        std::string name, category;
        float volume = 1.0f;
        bool loop = false;
        double loopStart = 0.0;  // s
        int channels = 1;
        const sfx::Sound* sound = nullptr;  // null for songs
        std::function<std::vector<float>()> render;
        std::vector<float> pcm;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const sfx::Sound& s : d.sounds) {
        if (!s.exported) continue;
        jobs.push_back(
            {s.name, s.category, s.volume, s.loop, 0.0, 1, &s, [&s] { return sfx::RenderSound(s); }, {}, {}});
    }
    for (const sfx::Song& song : d.songs) {
        double introSeconds = 0.0;
        try {
            introSeconds = sfx::SongIntroSeconds(song, d);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sfxsynth: %s\n", e.what());
            return 1;
        }
        jobs.push_back({song.name,
                        song.category,
                        song.volume,
                        true,
                        introSeconds,
                        2,
                        nullptr,
                        [&song, &d] { return sfx::RenderSong(song, d); },
                        {},
                        {}});
    }
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].pcm = jobs[i].render();
            } catch (const std::exception& e) {
                jobs[i].error = e.what();
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    // A sound of a loudness class gets the bank volume that brings its clip to the class's
    // loudness; one that cannot get there at full volume is reported.
    struct Member {
        std::string name;
        double loudness;
    };
    std::map<std::string, std::vector<Member>> members;
    std::map<std::string, float> volumes;
    for (Job& j : jobs) {
        if (j.error.empty() && j.sound && !j.sound->loudnessClass.empty()) {
            const sfx::LoudnessClass& c = d.classes.at(j.sound->loudnessClass);
            engine::LoudnessOptions lo;
            lo.sampleRate = sfx::kSampleRate;
            const double own = engine::IntegratedLoudness(j.pcm, lo);
            j.volume = std::min(1.0f, static_cast<float>(std::pow(10.0, (c.loudness - own) / 20.0)));
            j.volume = std::round(j.volume * 1000.0f) / 1000.0f;
            const double at = own + 20.0 * std::log10(std::max(j.volume, 1e-6f));
            if (at < c.loudness - 0.5)
                std::fprintf(stderr, "sfxsynth: %s reaches only %.1f LUFS of its class's %.1f\n",
                             j.name.c_str(), at, static_cast<double>(c.loudness));
            members[c.name].push_back({j.name, at});
        }
        volumes[j.name] = j.volume;
    }

    size_t samples = 0;
    try {
        for (const Job& j : jobs) {
            if (!j.error.empty()) throw std::runtime_error(j.error);
            samples += j.pcm.size() / static_cast<size_t>(j.channels);
            const std::string file = (out / (j.name + ".wav")).string();
            if (!sfx::WriteWav(file, j.pcm, j.channels)) throw std::runtime_error("cannot write " + file);
            written.insert(j.name + ".wav");
            std::string extra = placement(j.sound);
            if (j.loopStart > 0.0) {
                // To the sample: a loop that came back a few samples off would click.
                char at[32];
                std::snprintf(at, sizeof at, "%.9g", j.loopStart);
                extra += std::string(" loopstart=") + at;
            }
            addItem(j.name, j.category, j.name, j.volume, j.loop, j.sound ? j.sound->duck : 0.0f, extra);
        }
        for (const sfx::Alias& a : d.aliases) {
            const sfx::Sound* target = d.FindSound(a.target);
            if (!target || !target->exported)
                throw std::runtime_error("alias '" + a.name + "' names no exported sound '" + a.target + "'");
            addItem(a.name, target->category, target->name,
                    a.volume >= 0.0f ? a.volume : volumes[target->name], target->loop, target->duck,
                    placement(target));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxsynth: %s\n", e.what());
        return 1;
    }

    // Clips of sounds that no longer exist would otherwise linger in the build tree.
    for (const auto& entry : std::filesystem::directory_iterator(out, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".wav" && !written.count(name))
            std::filesystem::remove(entry.path(), ec);
    }

    for (const std::string& c : categories)
        bank << "category " << c << "\n";
    for (const std::string& l : lines)
        bank << l << "\n";
    const std::filesystem::path bankFile = out / "SoundBank.txt";
    {
        std::ofstream f(bankFile.string() + ".tmp", std::ios::binary);
        f << bank.str();
        if (!f) {
            std::fprintf(stderr, "sfxsynth: cannot write %s\n", bankFile.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(bankFile.string() + ".tmp", bankFile, ec);
    if (ec) {
        std::fprintf(stderr, "sfxsynth: cannot write %s\n", bankFile.string().c_str());
        return 1;
    }

    for (const auto& [name, list] : members) {
        double lo = 1e9, hi = -1e9;
        for (const Member& m : list) {
            lo = std::min(lo, m.loudness);
            hi = std::max(hi, m.loudness);
        }
        std::printf("sfxsynth: class %-10s %2zu sounds, %.1f .. %.1f LUFS (spread %.1f dB)\n", name.c_str(),
                    list.size(), lo, hi, hi - lo);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("sfxsynth: %zu audio items, %.1f s of sound, in %.2f s\n", items.size(),
                static_cast<double>(samples) / sfx::kSampleRate, seconds);
    return 0;
}
