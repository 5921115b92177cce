/*
 * Plays sounds and music by item id on a fixed set of voices, one for each voice of the current
 * backend. Begin looks up the item and its clip, takes a voice and returns a handle of voice index
 * and serial; later calls go through Find, which refuses a handle whose voice has been freed or
 * reused. Apply turns an item's settings, the fades, the category and the listener into the
 * volume, pan and cutoff sent to the backend. Update, hooked before each frame, moves delays,
 * fades, ducking and muffle on in real time and frees voices that have ended. Library, categories
 * and voices live in the one State behind S(), and voices point at items without owning them, so
 * voices must be stopped before items are cleared.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

struct Category {
    std::string name;
    float volume = 1.0f;
};

// One slot of the voice table; its index is also the backend's voice number. While serial is not
// 0, item points into State::items and may be read; a free slot has a null item, so serial is
// tested first everywhere.
struct Voice {
    uint32_t serial = 0;  // 0: free
    const AudioItem* item = nullptr;
    int category = 0;
    std::shared_ptr<AudioClip> clip;
    uint64_t order = 0;   // when it was asked for; the oldest sound gives way when all voices are busy
    float volume = 1.0f;  // the caller's
    float delay = 0.0f;   // real seconds before it starts
    // False while the delay still runs. The backend has not been told of the voice until then, so
    // volume, pitch and pause changes are only stored here and sent by StartVoice.
    bool started = false;
    bool paused = false;
    bool music = false;
    // Separate from hold, the pause fade: both multiply the volume, so a pause in the middle of a
    // fade-in resumes with that fade where it stood.
    float fade = 1.0f;  // 0..1
    float fadeTarget = 1.0f;
    float fadeSpeed = 0.0f;  // per second; 0 when not fading
    bool stopAfterFade = false;
    float pitch = 1.0f;  // playback speed
    // The pause fade: the level (0..1) it holds, and how fast it moves (per second, signed).
    float hold = 1.0f;
    float holdSpeed = 0.0f;
    bool pausing = false;    // fading out to a pause
    bool stopping = false;   // faded out, to stop
    float pauseWait = 0.0f;  // s left before a voice faded to silence is paused or stopped
    float appliedLowpass = 0.0f;
    bool positioned = false;
    Vector3 position{0.0f};
    // What the backend was last sent, so that Apply can skip changes too small to matter.
    float appliedVolume = -1.0f;
    float appliedPan = 0.0f;
};

struct State {
    std::unique_ptr<AudioBackend> backend = CreateSilentAudioBackend();
    // Items are held by pointer so that their addresses stay put while others are added; voices
    // keep raw pointers to them.
    std::map<std::string, std::unique_ptr<AudioItem>, std::less<>> items;
    std::vector<Category> categories;
    // Clips by resource path; a clip that failed to load stays here as null, so it is reported once.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // Sized to the backend's voiceCount() and resized only when the backend changes, so a
    // reference to a voice stays good while others start and stop.
    std::vector<Voice> voices;
    uint32_t nextSerial = 1;
    uint64_t nextOrder = 1;
    AudioHandle music;
    std::string musicId;
    bool musicEnabled = true;
    Ref<Transform> listener;
    double lastRealtime = 0.0;
    float duckDb = 0.0f;  // how far the music is dipped now
    float muffle = 0.0f, muffleTarget = 0.0f, muffleSpeed = 0.0f;

    // Runs on the first call of S(), which is also when the frame hook and the reset handler are
    // registered. The backend is already there, since members are initialised before this body.
    State() {
        voices.resize(static_cast<size_t>(backend->voiceCount()));
        Engine::AddHook(FramePhase::BeforeFrame, [this] {
            double now = Time::realtimeSinceStartup();
            float dt = static_cast<float>(std::max(0.0, now - lastRealtime));
            lastRealtime = now;
            Audio::Update(dt);
        });
        // Voices go first because they point at the items cleared next. Clips are kept: they
        // belong to the backend, which a reset does not change.
        Engine::AddResetHandler([this] {
            Audio::StopAll();
            items.clear();
            categories.clear();
            musicEnabled = true;
            listener.reset();
            lastRealtime = 0.0;
            duckDb = 0.0f;
            muffle = muffleTarget = muffleSpeed = 0.0f;
        });
    }
};

// Never destroyed: clips must not be freed after the mixer has closed at exit.
State& S() {
    static State* state = new State();
    return *state;
}

// How fast the music dips under a ducking sound and comes back, dB per second.
constexpr float kDuckAttack = 80.0f;
// With the attack at 80 and the release at 8, a sound with a duck of 12 dB pulls the music down in
// 0.15 s, and it takes 1.5 s to come back.
constexpr float kDuckRelease = 8.0f;
// A voice that a pause faded to silence is paused this much later, once the mixer has played
// the end of its fade (a block is some 23 ms).
constexpr float kPauseAfterFade = 0.05f;

void LogMissing(std::string_view id) {
    Log::Warningf("Audio item with name '{}' does not exist", id);
}

// Adds the category at volume 1 when the name is new, so a caller always gets a valid index.
// Categories are only appended between resets, which keeps the indices stored in voices valid.
int CategoryIndex(std::string_view name) {
    State& s = S();
    for (size_t i = 0; i < s.categories.size(); ++i) {
        if (s.categories[i].name == name) return static_cast<int>(i);
    }
    s.categories.push_back({std::string(name), 1.0f});
    return static_cast<int>(s.categories.size() - 1);
}

// Returns null for an empty handle, a voice that has been freed or one now used by another sound.
// The bounds check matters after a change to a backend with fewer voices, when old handles may
// point past the end.
Voice* Find(AudioHandle h) {
    State& s = S();
    if (!h || h.voice >= s.voices.size()) return nullptr;
    Voice& v = s.voices[h.voice];
    return v.serial == h.serial ? &v : nullptr;
}

void Free(size_t i) {
    State& s = S();
    Voice& v = s.voices[i];
    // The serial is compared too, so freeing an old track that has faded out does not clear the
    // record of the new music.
    if (s.music.voice == i && s.music.serial == v.serial) {
        s.music = {};
        s.musicId.clear();
    }
    v = Voice{};
}

void StopVoice(size_t i) {
    State& s = S();
    if (s.voices[i].started) s.backend->Stop(static_cast<int>(i));
    Free(i);
}

/// Volume and pan from the item, the caller, the category, the fade, the ducking (music) and the
/// listener.
void Apply(size_t i, bool force = false) {
    // Works out the level afresh each time from all its factors, so any of them may change in any
    // order. Needs an occupied voice. `force` sends the values even if they match the last ones
    // recorded.
    State& s = S();
    Voice& v = s.voices[i];
    float volume = v.item->volume * v.volume * s.categories[static_cast<size_t>(v.category)].volume * v.fade *
                   std::max(v.hold, 0.0f);
    // Decibels become a factor: a dip of 20 dB multiplies the volume by 0.1, one of 6 dB by about
    // 0.5.
    if (v.music && s.duckDb > 0.0f) volume *= std::pow(10.0f, -s.duckDb / 20.0f);
    if (v.music && s.muffle > 0.0f) volume *= std::pow(10.0f, -s.muffle * Audio::kMuffleDb / 20.0f);
    // The muffle's cutoff falls from the top of hearing to kMuffleHz along the octaves.
    const float lowpass =
        v.music && s.muffle > 1e-3f ? 18000.0f * std::pow(Audio::kMuffleHz / 18000.0f, s.muffle) : 0.0f;
    // A cutoff of 0 is what all voices but muffled music get.
    if (force || std::fabs(lowpass - v.appliedLowpass) > 0.5f) {
        v.appliedLowpass = lowpass;
        s.backend->SetLowpass(static_cast<int>(i), lowpass);
    }
    float pan = 0.0f;
    Transform* ears = s.listener.get();
    // A sound without a position, or with no listener set, skips this and plays centred at its
    // undiminished volume.
    if (v.item->spatial && v.positioned && ears) {
        Vector3 local = ears->InverseTransformPoint(v.position);
        float d = glm::length(local);
        // The far distance is kept just above the near one, so the division below cannot be by
        // zero. With min 2 and max 10, a sound 4 away plays at 1 - 2/8 = 0.75 of its volume.
        float lo = v.item->minDistance, hi = std::max(v.item->maxDistance, lo + 1e-3f);
        volume *= d <= lo ? 1.0f : d >= hi ? 0.0f : 1.0f - (d - lo) / (hi - lo);
        // Never all in one ear: a sound to the side still reaches the other a little.
        if (d > 1e-3f) pan = mathf::Clamp(local.x / d, -1.0f, 1.0f) * 0.8f;
    }
    // The caller's volume may exceed 1 to lift a quiet item (0.3 times 2 gives 0.6), but the
    // product may not.
    volume = mathf::Clamp01(volume);
    // The applied values are recorded only when sent, so a slow drift of tiny steps still adds up
    // to a difference that gets through.
    if (!force && std::fabs(volume - v.appliedVolume) < 1e-4f && std::fabs(pan - v.appliedPan) < 1e-3f)
        return;
    v.appliedVolume = volume;
    v.appliedPan = pan;
    s.backend->SetVolume(static_cast<int>(i), volume, pan);
}

// Loads a clip on first use and answers from the cache afterwards, failures included. The cache is
// emptied with the backend, so a missing clip is looked for again after a change of backend.
std::shared_ptr<AudioClip> Clip(const std::string& path) {
    State& s = S();
    auto it = s.clips.find(path);
    if (it != s.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = Resources::Locate(path)) {
        clip = s.backend->LoadClip(*file);
    } else {
        Log::Errorf("the clip {} is missing", path);
    }
    s.clips.emplace(path, clip);
    return clip;
}

bool StartVoice(size_t i) {
    State& s = S();
    Voice& v = s.voices[i];
    // Volume and cutoff are set before Start, so the sound begins at its right level. They are
    // forced because a fresh Voice does not know what its slot was last sent: a new cutoff of 0
    // would match the default and be skipped, even if muffled music used the slot before.
    Apply(i, true);
    s.backend->SetPitch(static_cast<int>(i), v.pitch);
    s.backend->SetLoopStart(static_cast<int>(i), v.item->loop ? v.item->loopStart : 0.0f);
    if (!s.backend->Start(static_cast<int>(i), v.clip, v.item->loop)) {
        // The slot is already free when this returns false, so callers must not use the voice any
        // further.
        Free(i);
        return false;
    }
    v.started = true;
    return true;
}

/// A free voice, or the oldest sound that does not loop when all are busy.
int TakeVoice() {
    // Music and looping items are never displaced. When they fill every voice the result is -1 and
    // the new sound is dropped. Delayed and paused one-shots count as busy and can give way like
    // the rest.
    State& s = S();
    int oldest = -1;
    for (size_t i = 0; i < s.voices.size(); ++i) {
        const Voice& v = s.voices[i];
        if (v.serial == 0) return static_cast<int>(i);
        if (v.music || v.item->loop) continue;
        if (oldest < 0 || v.order < s.voices[static_cast<size_t>(oldest)].order) oldest = static_cast<int>(i);
    }
    if (oldest >= 0) StopVoice(static_cast<size_t>(oldest));
    return oldest;
}

AudioHandle Begin(std::string_view id, const Vector3* position, float volume, float delay, bool music,
                  float fadeIn = 0.0f, float pitch = 1.0f) {
    State& s = S();
    const AudioItem* item = Audio::FindItem(id);
    if (!item) {
        LogMissing(id);
        return {};
    }
    // Item and clip are settled before a voice is taken, so a sound that cannot play does not cut
    // off another.
    std::shared_ptr<AudioClip> clip = Clip(item->clip);
    if (!clip) return {};
    int slot = TakeVoice();
    if (slot < 0) return {};
    const size_t i = static_cast<size_t>(slot);
    Voice& v = s.voices[i];
    v.serial = s.nextSerial++;
    // Serial 0 marks a free voice, so the counter skips it when it wraps.
    if (s.nextSerial == 0) s.nextSerial = 1;
    v.item = item;
    v.category = CategoryIndex(item->category);
    v.clip = std::move(clip);
    v.order = s.nextOrder++;
    v.volume = std::max(0.0f, volume);
    v.delay = std::max(0.0f, delay);
    v.music = music;
    v.pitch = std::clamp(pitch, 0.25f, 4.0f);
    if (position) {
        v.positioned = true;
        v.position = *position;
    }
    // The fade only moves once the voice has started, so with a delay of 1 s and a fade-in of 2 s
    // full level comes after 3 s.
    if (fadeIn > 0.0f) {
        v.fade = 0.0f;
        v.fadeSpeed = 1.0f / fadeIn;
    }
    AudioHandle h{static_cast<uint32_t>(i), v.serial};
    // A delayed voice is left for Update to start; its handle is valid meanwhile.
    if (v.delay <= 0.0f && !StartVoice(i)) return {};
    return h;
}

// Switches at once, without a fade. It also clears `pausing`, which is how a resume calls off a
// pause that is still fading.
void PauseVoice(size_t i, bool paused) {
    State& s = S();
    Voice& v = s.voices[i];
    v.paused = paused;
    v.pausing = false;
    if (v.started) s.backend->SetPaused(static_cast<int>(i), paused);
}

/// Pauses (or resumes) the voices that match, fading them out (or in) over `fade` seconds.
template <typename Match>
void SetPausedWhere(bool paused, const Match& match, float fade = 0.0f) {
    State& s = S();
    for (size_t i = 0; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        // The serial test must come first, since the match functions read v.item, which is null in
        // a free voice.
        if (v.serial == 0 || !match(v)) continue;
        if (paused) {
            if (v.paused || v.pausing) continue;
            // A voice that has not started makes no sound to fade, so it is paused outright;
            // Update then leaves its delay where it stands.
            if (fade > 0.0f && v.started) {
                v.pausing = true;
                v.holdSpeed = -1.0f / fade;
                v.pauseWait = kPauseAfterFade;
            } else {
                PauseVoice(i, true);
            }
            continue;
        }
        if (!v.paused && !v.pausing) continue;
        // Read before PauseVoice clears the flag. A voice caught halfway through its pause fade
        // rises from where it is: at hold 0.75 with a fade of 0.5 s it moves 2 per second and is
        // back at 1 after 0.125 s.
        const bool wasPaused = v.paused;
        PauseVoice(i, false);
        if (fade > 0.0f && v.started) {
            if (wasPaused) v.hold = 0.0f;  // it was silent: it rises from there
            v.holdSpeed = 1.0f / fade;
        } else {
            v.hold = 1.0f;
            v.holdSpeed = 0.0f;
        }
        if (v.started) Apply(i);
    }
}

// The whole text must be a number: "0.5x" and an empty text are refused. from_chars ignores the
// locale, so the decimal mark is always a point.
bool ParseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Fills the clip cache for every known item if the backend wants that. Run after a bank loads and
// after a backend change; clips already cached cost only a lookup.
void PreloadClips() {
    State& s = S();
    if (!s.backend->preloadsClips()) return;
    for (const auto& [id, item] : s.items)
        Clip(item->clip);
}

}  // namespace

// ---- device ----

bool Audio::InitDevice() {
    // The return value tells whether a real mixer is running. Either way a backend is in place
    // afterwards, as UseBackend puts the silent one in for null, so the other calls work without a
    // device.
    if (Application::isHeadless) {
        UseBackend(nullptr);
        return false;
    }
    std::unique_ptr<AudioBackend> mixer = CreateMixerAudioBackend();
    const bool ok = mixer != nullptr;
    UseBackend(std::move(mixer));
    return ok;
}

void Audio::ShutdownDevice() {
    UseBackend(nullptr);
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = S();
    // The order matters: voices are stopped on the old backend while it still exists, then the
    // clips it loaded are dropped, and only then is it replaced. Items and category volumes carry
    // over to the new one.
    StopAll();
    s.clips.clear();  // clips belong to the backend that loaded them
    s.backend = backend ? std::move(backend) : CreateSilentAudioBackend();
    s.voices.assign(static_cast<size_t>(s.backend->voiceCount()), Voice{});
    PreloadClips();
}

const char* Audio::backendName() {
    return S().backend->name();
}

// Blocks the calling thread until `block` is done, and leaves the silent backend in place whether
// it succeeds or not.
bool Audio::RenderOffline(const OfflineBlock& block, bool masterBus) {
    UseBackend(nullptr);  // one mixer at a time
    OfflineTap tap;
    tap.block = block;
    tap.masterBus = masterBus;
    std::unique_ptr<AudioBackend> mixer = CreateMixerAudioBackend(&tap);
    if (!mixer) return false;
    UseBackend(std::move(mixer));
    // From here the game runs inside `block`, on the mixer's thread, until it says it is done.
    tap.armed.store(true, std::memory_order_release);
    tap.finished.acquire();
    // The mixer was given the address of `tap`, a local, so it must be gone before this function
    // returns.
    UseBackend(nullptr);
    return true;
}

// ---- library ----

bool Audio::LoadBank(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Errorf("the sound bank {} is missing", resourcePath);
        return false;
    }
    std::istringstream in(*text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> tok;
        for (std::string w; words >> w;)
            tok.push_back(w);
        if (tok.empty() || tok[0][0] == '#') continue;
        auto bad = [&](std::string_view why) { Log::Errorf("{} line {}: {}", resourcePath, lineNo, why); };
        if (tok[0] == "category" && tok.size() >= 2) {
            // Asked before SetCategoryVolume, which would create the category. An item line
            // creates its category too, so a category's volume line has to come before the first
            // item that uses it to have any effect.
            bool exists = std::any_of(S().categories.begin(), S().categories.end(),
                                      [&](const Category& c) { return c.name == tok[1]; });
            float volume = 1.0f;
            for (size_t i = 2; i < tok.size(); ++i) {
                if (tok[i].rfind("volume=", 0) != 0 ||
                    !ParseFloat(std::string_view(tok[i]).substr(7), volume))
                    bad("unknown setting " + tok[i]);
            }
            // A volume the game has already set for the category wins over the bank's default.
            if (!exists) SetCategoryVolume(tok[1], volume);
            continue;
        }
        if (tok[0] != "item" || tok.size() < 4) {
            bad("expected 'item ID CATEGORY clip=PATH ...' or 'category NAME'");
            continue;
        }
        AudioItem item;
        item.id = tok[1];
        item.category = tok[2];
        bool ok = true;
        for (size_t i = 3; i < tok.size() && ok; ++i) {
            // A setting without '=' gets an empty value, which the numeric settings refuse and the
            // two flags read as off.
            auto eq = tok[i].find('=');
            std::string_view key = std::string_view(tok[i]).substr(0, eq);
            std::string_view value =
                eq == std::string::npos ? std::string_view{} : std::string_view(tok[i]).substr(eq + 1);
            if (key == "clip")
                item.clip = value;
            else if (key == "volume")
                ok = ParseFloat(value, item.volume);
            else if (key == "loop")
                item.loop = value == "1";
            else if (key == "spatial")
                item.spatial = value == "1";
            else if (key == "min")
                ok = ParseFloat(value, item.minDistance);
            else if (key == "max")
                ok = ParseFloat(value, item.maxDistance);
            else if (key == "duck")
                ok = ParseFloat(value, item.duck);
            else if (key == "loopstart")
                ok = ParseFloat(value, item.loopStart);
            else if (key == "vary") {
                // semitones[:dB]
                const size_t colon = value.find(':');
                ok = ParseFloat(value.substr(0, colon), item.vary) &&
                     (colon == std::string_view::npos || ParseFloat(value.substr(colon + 1), item.varyDb));
            } else
                ok = false;
            if (!ok) bad("bad setting " + tok[i]);
        }
        // One bad setting drops the whole item rather than adding it half configured; an item of
        // that id already in the library stays as it was.
        if (!ok) continue;
        if (item.clip.empty()) {
            bad("item " + item.id + " has no clip");
            continue;
        }
        AddItem(std::move(item));
    }
    PreloadClips();
    return true;
}

void Audio::AddItem(AudioItem item) {
    State& s = S();
    item.volume = mathf::Clamp01(item.volume);
    // Registers the category now, so that it exists before any of its items is played.
    CategoryIndex(item.category);
    auto it = s.items.find(item.id);
    if (it != s.items.end()) {
        *it->second = std::move(item);  // in place: playing objects keep a valid item
        return;
    }
    std::string id = item.id;
    s.items.emplace(std::move(id), std::make_unique<AudioItem>(std::move(item)));
}

const AudioItem* Audio::FindItem(std::string_view id) {
    State& s = S();
    auto it = s.items.find(id);
    return it == s.items.end() ? nullptr : it->second.get();
}

int Audio::itemCount() {
    return static_cast<int>(S().items.size());
}

// ---- categories ----

void Audio::SetCategoryVolume(std::string_view category, float volume) {
    State& s = S();
    int c = CategoryIndex(category);
    s.categories[static_cast<size_t>(c)].volume = mathf::Clamp01(volume);
    for (size_t i = 0; i < s.voices.size(); ++i) {
        if (s.voices[i].serial != 0 && s.voices[i].category == c && s.voices[i].started) Apply(i);
    }
}

// Unknown names give 1, the volume a new category would have, and are not added.
float Audio::GetCategoryVolume(std::string_view category) {
    for (const Category& c : S().categories) {
        if (c.name == category) return c.volume;
    }
    return 1.0f;
}

void Audio::PauseCategory(std::string_view category, float fadeSeconds) {
    SetPausedWhere(
        true, [&](const Voice& v) { return v.item->category == category; }, fadeSeconds);
}

void Audio::UnpauseCategory(std::string_view category, float fadeSeconds) {
    SetPausedWhere(
        false, [&](const Voice& v) { return v.item->category == category; }, fadeSeconds);
}

void Audio::StopCategory(std::string_view category) {
    State& s = S();
    for (size_t i = 0; i < s.voices.size(); ++i) {
        if (s.voices[i].serial != 0 && s.voices[i].item->category == category) StopVoice(i);
    }
}

// ---- sounds ----

AudioHandle Audio::Play(std::string_view id, float volume, float delay, float fadeIn, float pitch) {
    return Begin(id, nullptr, volume, delay, false, fadeIn, pitch);
}

AudioHandle Audio::PlayAt(std::string_view id, const Vector3& position, float volume, float delay,
                          float fadeIn, float pitch) {
    return Begin(id, &position, volume, delay, false, fadeIn, pitch);
}

// Returns whether the item exists, not whether any voice was playing it. With several voices on
// the same item, each is stopped or faded.
bool Audio::Stop(std::string_view id, float fadeSeconds) {
    if (!FindItem(id)) {
        LogMissing(id);
        return false;
    }
    State& s = S();
    for (size_t i = 0; i < s.voices.size(); ++i) {
        const Voice& v = s.voices[i];
        if (v.serial != 0 && v.item->id == id)
            Stop(AudioHandle{static_cast<uint32_t>(i), v.serial}, fadeSeconds);
    }
    return true;
}

void Audio::Stop(AudioHandle object) {
    if (Find(object)) StopVoice(object.voice);
}

void Audio::Stop(AudioHandle object, float fadeSeconds) {
    Voice* v = Find(object);
    if (!v) return;
    // A paused voice is cut at once: Update passes over paused voices, so its fade would not run
    // and the voice would stay taken.
    if (fadeSeconds <= 0.0f || !v->started || v->paused) {
        StopVoice(object.voice);
        return;
    }
    v->fadeTarget = 0.0f;
    // The speed is set by the present level, so the fade takes the time asked for: from 0.5 over 2
    // s it falls 0.25 per second. The floor keeps the speed above zero, which Update reads as no
    // fade at all.
    v->fadeSpeed = std::max(v->fade, 1e-3f) / fadeSeconds;
    v->stopAfterFade = true;
}

void Audio::SetVolume(AudioHandle object, float volume) {
    Voice* v = Find(object);
    if (!v) return;
    v->volume = std::max(0.0f, volume);
    if (v->started) Apply(object.voice);
}

void Audio::FadeTo(AudioHandle object, float target, float seconds) {
    Voice* v = Find(object);
    if (!v) return;
    v->fadeTarget = mathf::Clamp01(target);
    // Calls off a stop whose fade is still running, so a sound on its way out can be brought back.
    v->stopAfterFade = false;
    if (seconds <= 0.0f) {
        v->fade = v->fadeTarget;
        v->fadeSpeed = 0.0f;
        if (v->started) Apply(object.voice);
        return;
    }
    v->fadeSpeed = std::max(std::fabs(v->fadeTarget - v->fade), 1e-3f) / seconds;
}

void Audio::SetPitch(AudioHandle object, float ratio) {
    Voice* v = Find(object);
    // Only looping items can change pitch as they play; a one-shot keeps the one given to Play.
    if (!v || !v->item->loop) return;
    ratio = std::clamp(ratio, 0.25f, 4.0f);
    if (std::fabs(ratio - v->pitch) < 1e-4f) return;
    v->pitch = ratio;
    if (v->started) S().backend->SetPitch(static_cast<int>(object.voice), ratio);
}

void Audio::SetPosition(AudioHandle object, const Vector3& position) {
    Voice* v = Find(object);
    if (!v) return;
    v->positioned = true;
    v->position = position;
    if (v->started) Apply(object.voice);
}

// True for as long as the voice is held, which includes the delay, a pause and a fade to a stop.
bool Audio::IsPlaying(AudioHandle object) {
    return Find(object) != nullptr;
}

int Audio::GetPlayingCount(std::string_view id) {
    int n = 0;
    for (const Voice& v : S().voices) {
        if (v.serial != 0 && v.item->id == id) ++n;
    }
    return n;
}

void Audio::StopAll(float fadeSeconds) {
    State& s = S();
    for (size_t i = 0; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        if (v.serial == 0) continue;
        // Voices paused or fading to a pause are cut instead, because once paused their stop fade
        // would stand still.
        if (fadeSeconds > 0.0f && v.started && !v.paused && !v.pausing) {
            v.fadeTarget = 0.0f;
            v.fadeSpeed = std::max(v.fade, 1e-3f) / fadeSeconds;
            v.stopAfterFade = true;
            v.music = false;  // no longer the music: a new track starts beside its fade
        } else {
            StopVoice(i);
        }
    }
    s.music = {};
    s.musicId.clear();
}

void Audio::PauseAll(float fadeSeconds) {
    SetPausedWhere(
        true, [](const Voice&) { return true; }, fadeSeconds);
}

void Audio::UnpauseAll(float fadeSeconds) {
    SetPausedWhere(
        false, [](const Voice&) { return true; }, fadeSeconds);
}

// ---- music ----

AudioHandle Audio::PlayMusic(std::string_view id, float volume, float fadeSeconds) {
    State& s = S();
    if (!s.musicEnabled) return {};
    if (!FindItem(id)) {
        LogMissing(id);
        return {};
    }
    // With a fade the old track keeps its voice and sinks while the new one rises; without one its
    // voice is free again before the new track asks for one.
    StopMusic(fadeSeconds);
    AudioHandle h = Begin(id, nullptr, volume, 0.0f, true);
    Voice* v = Find(h);
    if (!v) return {};
    if (fadeSeconds > 0.0f) {
        v->fade = 0.0f;
        v->fadeTarget = 1.0f;
        v->fadeSpeed = 1.0f / fadeSeconds;
        Apply(h.voice, true);
    }
    s.music = h;
    s.musicId = std::string(id);
    return h;
}

void Audio::StopMusic(float fadeSeconds) {
    State& s = S();
    for (size_t i = 0; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        if (v.serial == 0 || !v.music) continue;
        if (fadeSeconds > 0.0f && v.started && !v.paused) {
            v.fadeTarget = 0.0f;
            // A fixed rate, not one fitted to the present level: a track at 0.5 is silent after
            // half the time.
            v.fadeSpeed = 1.0f / fadeSeconds;
            v.stopAfterFade = true;
        } else {
            StopVoice(i);
        }
    }
    s.music = {};
    s.musicId.clear();
}

void Audio::PauseMusic() {
    SetPausedWhere(true, [](const Voice& v) { return v.music; });
}

void Audio::UnpauseMusic() {
    SetPausedWhere(false, [](const Voice& v) { return v.music; });
}

const std::string& Audio::currentMusic() {
    return S().musicId;
}

bool Audio::IsMusicPlaying() {
    return Find(S().music) != nullptr;
}

// Turns true only when a pause is complete, not while it still fades.
bool Audio::IsMusicPaused() {
    const Voice* v = Find(S().music);
    return v && v->paused;
}

// Turning music back on does not restart the track that was stopped; PlayMusic has to be called
// again.
void Audio::SetMusicEnabled(bool enabled) {
    S().musicEnabled = enabled;
    if (!enabled) StopMusic();
}

bool Audio::musicEnabled() {
    return S().musicEnabled;
}

float Audio::musicDuckDb() {
    return S().duckDb;
}

// Depth 0 leaves the music clear; 1 lowers it by kMuffleDb and brings the cutoff down to
// kMuffleHz.
void Audio::MuffleMusic(float depth, float seconds) {
    State& s = S();
    s.muffleTarget = mathf::Clamp01(depth);
    if (seconds <= 0.0f) {
        s.muffle = s.muffleTarget;
        s.muffleSpeed = 0.0f;
        // Update only reapplies a muffle that it moved itself, so a jump has to be sent from here.
        for (size_t i = 0; i < s.voices.size(); ++i) {
            if (s.voices[i].serial != 0 && s.voices[i].music && s.voices[i].started) Apply(i);
        }
        return;
    }
    s.muffleSpeed = std::max(std::fabs(s.muffleTarget - s.muffle), 1e-3f) / seconds;
}

float Audio::musicMuffle() {
    return S().muffle;
}

// ---- listener ----

void Audio::SetListener(Transform* listener) {
    S().listener = listener;
}
Transform* Audio::listener() {
    return S().listener.get();
}

// ---- time ----

void Audio::Update(float realSeconds) {
    State& s = S();
    s.backend->Advance(realSeconds);
    const bool ears = s.listener.get() != nullptr;

    // The music dips under a big hit quickly and comes back gently once it has passed.
    float duckTarget = 0.0f;
    // The strongest duck counts, not the sum: sounds of 6 and 9 dB dip the music by 9. Paused and
    // delayed sounds have no say.
    for (const Voice& v : s.voices) {
        if (v.serial != 0 && v.started && !v.paused && !v.music)
            duckTarget = std::max(duckTarget, v.item->duck);
    }
    const float duckWas = s.duckDb;
    s.duckDb = mathf::MoveTowards(s.duckDb, duckTarget,
                                  realSeconds * (duckTarget > s.duckDb ? kDuckAttack : kDuckRelease));
    const float muffleWas = s.muffle;
    s.muffle = mathf::MoveTowards(s.muffle, s.muffleTarget, realSeconds * s.muffleSpeed);
    const bool reduck = s.duckDb != duckWas || s.muffle != muffleWas;

    for (size_t i = 0; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        // Everything about a paused voice stands still here: its delay, its fades and the check
        // for its end.
        if (v.serial == 0 || v.paused) continue;
        if (!v.started) {
            v.delay -= realSeconds;
            if (v.delay <= 0.0f) StartVoice(i);
            continue;
        }
        if (!s.backend->IsPlaying(static_cast<int>(i))) {
            Free(i);
            continue;
        }
        // The silent level was sent in an earlier update, so this only counts down the wait. With
        // updates of 0.02 s, the 0.05 s run out on the third.
        if ((v.pausing && v.hold <= 0.0f) || v.stopping) {
            // Silent now: paused or stopped once the mixer has played the end of the fade.
            v.pauseWait -= realSeconds;
            if (v.pauseWait > 0.0f) continue;
            if (v.stopping) {
                StopVoice(i);
            } else {
                PauseVoice(i, true);
            }
            continue;
        }
        bool changed = false;
        if (v.holdSpeed != 0.0f) {
            v.hold = mathf::Clamp01(v.hold + v.holdSpeed * realSeconds);
            if (v.hold <= 0.0f || v.hold >= 1.0f) v.holdSpeed = 0.0f;
            changed = true;
        }
        if (v.fadeSpeed > 0.0f) {
            v.fade = mathf::MoveTowards(v.fade, v.fadeTarget, v.fadeSpeed * realSeconds);
            if (v.fade == v.fadeTarget) {
                v.fadeSpeed = 0.0f;
                if (v.stopAfterFade) {
                    // Not stopped right here: the last step of the fade has yet to be sent by the
                    // Apply below and played by the mixer.
                    v.stopping = true;
                    v.pauseWait = kPauseAfterFade;
                }
            }
            Apply(i);
        } else if (changed || (ears && v.item->spatial && v.positioned) || (reduck && v.music)) {
            Apply(i);  // a pause fade, the listener moves, or the music dips
        }
    }
}

// Counts every voice in use, including those delayed, paused or fading out.
int Audio::activeObjects() {
    int n = 0;
    for (const Voice& v : S().voices)
        n += v.serial != 0 ? 1 : 0;
    return n;
}

}  // namespace engine
