/*
 * Reads a line-based text that describes synthesised sounds, instruments, patterns and songs, and
 * adds them to a Description. ParseDescription goes through the text once and remembers the open
 * block, to which layer lines (+) and track or order lines (name:) belong; any other statement
 * first closes that block. A sound is gathered in a PendingSound and added by FinishSound when its
 * block ends, while instruments, patterns and songs are filled in place. Patches, classes and the
 * base of "like" are looked up as each line is read, so they must stand above their use. Mistakes
 * in the text go through Fail, which throws and may leave the Description partly filled.
 */
#include "Description.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace sfx {
namespace {

// Never returns, so the code after a failed check can rely on the checked condition, and ParseBool
// can end without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Keeps empty parts: text with n separators gives n + 1 parts, so "1::2" gives "1", "" and "2",
// and empty text gives one empty part. Callers can therefore check the number of parts, and an
// empty number is refused when it is parsed.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// The whole text must be a number, so "12Hz" and empty text fail. The leading plus is skipped by
// hand because std::from_chars does not accept one. The result does not depend on the locale.
float ParseFloat(const std::string& where, const std::string& text) {
    float v = 0.0f;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) Fail(where, "not a number: '" + text + "'");
    return v;
}

// Works as ParseFloat does, for whole numbers: "1.5" fails because reading stops at the point, and
// a value too large for int fails through ec. Accepting "+3" matters for song entries, which pass
// their sign along.
int ParseInt(const std::string& where, const std::string& text) {
    int v = 0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        Fail(where, "not a whole number: '" + text + "'");
    return v;
}

/// A frequency: Hz, or a note name.
float ParseFrequency(const std::string& where, const std::string& text) {
    float hz = 0.0f;
    // Note names are tried first. A misspelt note falls through to ParseFloat and is reported as
    // not a number.
    if (NoteFrequency(text, hz)) return hz;
    return ParseFloat(where, text);
}

// Parts go through ParseFrequency, so formants can be given in Hz or as note names. The separator
// is the caller's choice: ':' for formants, ',' for steps.
std::vector<float> ParseFloatList(const std::string& where, const std::string& text, char sep) {
    std::vector<float> out;
    for (const std::string& part : Split(text, sep))
        out.push_back(ParseFrequency(where, part));
    return out;
}

Wave ParseWave(const std::string& where, const std::string& text) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"brown", Wave::Brown},
        {"digital", Wave::Digital},   {"metal", Wave::Metal},
    };
    auto it = kWaves.find(text);
    if (it == kWaves.end()) Fail(where, "unknown wave '" + text + "'");
    return it->second;
}

using LayerSetter = std::function<void(Layer&, const std::string& where, const std::string& value)>;

// Maps each key of a layer line to a function that parses the value and stores it in the layer. A
// new setting needs only an entry here, since ApplyLayerPairs finds its keys through this table.
const std::map<std::string, LayerSetter>& LayerKeys() {
    // Makes the setter for a plain float member. The member pointer is captured by value, so the
    // setter stays valid after f is gone. Settings that are not plain floats, or that accept note
    // names as freq does, have their own functions.
    auto f = [](float Layer::*member) {
        return
            [member](Layer& l, const std::string& w, const std::string& v) { l.*member = ParseFloat(w, v); };
    };
    // Built on the first call and then kept, so the references returned by separate calls mean the
    // same map and the results of find() and end() can be compared.
    static const std::map<std::string, LayerSetter> kKeys = {
        {"wave", [](Layer& l, const std::string& w, const std::string& v) { l.wave = ParseWave(w, v); }},
        {"freq", [](Layer& l, const std::string& w, const std::string& v) { l.freq = ParseFrequency(w, v); }},
        {"ratio", f(&Layer::ratio)},
        {"duty", f(&Layer::duty)},
        {"duty_sweep", f(&Layer::dutySweep)},
        {"noise", f(&Layer::noiseMix)},
        {"unison", [](Layer& l, const std::string& w, const std::string& v) { l.unison = ParseInt(w, v); }},
        {"detune", f(&Layer::detune)},
        {"transpose", f(&Layer::transpose)},
        {"slide", f(&Layer::slide)},
        {"slide_accel", f(&Layer::slideAccel)},
        {"drop", f(&Layer::drop)},
        {"drop_time", f(&Layer::dropTime)},
        {"vib", f(&Layer::vibrato)},
        {"vib_rate", f(&Layer::vibratoRate)},
        {"vib_delay", f(&Layer::vibratoDelay)},
        {"jumps",
         [](Layer& l, const std::string& w, const std::string& v) {
             // The list replaces the jumps that came from a patch instead of adding to them.
             // "0.1:12,0.2:0" gives two jumps, 12 semitones at 0.1 and 0 at 0.2.
             l.jumps.clear();
             for (const std::string& part : Split(v, ',')) {
                 auto tp = Split(part, ':');
                 if (tp.size() != 2) Fail(w, "a jump is time:semitones, got '" + part + "'");
                 l.jumps.push_back({ParseFloat(w, tp[0]), ParseFloat(w, tp[1])});
             }
         }},
        {"repeat", f(&Layer::repeat)},
        {"attack", f(&Layer::attack)},
        {"decay", f(&Layer::decay)},
        {"sustain", f(&Layer::sustain)},
        {"hold", f(&Layer::hold)},
        {"release", f(&Layer::release)},
        {"lpf", f(&Layer::lowpass)},
        {"lpf_sweep", f(&Layer::lowpassSweep)},
        {"res", f(&Layer::resonance)},
        {"hpf", f(&Layer::highpass)},
        {"hpf_sweep", f(&Layer::highpassSweep)},
        {"bpf", f(&Layer::bandpass)},
        {"bpf_sweep", f(&Layer::bandpassSweep)},
        {"bpf_q", f(&Layer::bandpassQ)},
        {"formants", [](Layer& l, const std::string& w,
                        const std::string& v) { l.formants = ParseFloatList(w, v, ':'); }},
        {"formants_to", [](Layer& l, const std::string& w,
                           const std::string& v) { l.formantsTo = ParseFloatList(w, v, ':'); }},
        {"formant_q", f(&Layer::formantQ)},
        {"trem", f(&Layer::tremolo)},
        {"trem_rate", f(&Layer::tremoloRate)},
        {"drive", f(&Layer::drive)},
        {"crush", [](Layer& l, const std::string& w, const std::string& v) { l.crush = ParseInt(w, v); }},
        {"gain", f(&Layer::gain)},
        {"at", f(&Layer::at)},
        {"pan", f(&Layer::pan)},
    };
    return kKeys;
}

struct KeyValue {
    std::string key, value;
};

// Reads the words from index "from" on, which skips what comes before the settings: 1 after "+", 2
// after a statement and its name, 3 after an alias and its target. Order and repeated keys are
// kept, so where callers assign values in turn the last one wins.
std::vector<KeyValue> ParsePairs(const std::string& where, const std::vector<std::string>& tokens,
                                 size_t from) {
    std::vector<KeyValue> out;
    for (size_t i = from; i < tokens.size(); ++i) {
        // The first '=' divides the word, so a value may hold further '=' signs or be empty, but a
        // key may not be empty.
        auto eq = tokens[i].find('=');
        if (eq == std::string::npos || eq == 0) Fail(where, "expected key=value, got '" + tokens[i] + "'");
        out.push_back({tokens[i].substr(0, eq), tokens[i].substr(eq + 1)});
    }
    return out;
}

// The caller passes a fresh Layer, so a setting named neither in the line nor in a patch keeps its
// default. With "lpf=800 use=Soft" the lowpass is 800 whatever Soft says, although "use" comes
// second.
void ApplyLayerPairs(const Description& d, const std::string& where, const std::vector<KeyValue>& pairs,
                     Layer& l) {
    // "use" first, so that the other keys of the line override the patch.
    for (const KeyValue& kv : pairs) {
        if (kv.key != "use") continue;
        auto it = d.patches.find(kv.value);
        if (it == d.patches.end()) Fail(where, "unknown patch '" + kv.value + "'");
        // Copies the whole layer. A patch defined again later does not change layers already made
        // from it, and of two "use" keys the last one wins.
        l = it->second;
    }
    for (const KeyValue& kv : pairs) {
        if (kv.key == "use") continue;
        auto it = LayerKeys().find(kv.key);
        if (it == LayerKeys().end()) Fail(where, "unknown layer setting '" + kv.key + "'");
        it->second(l, where, kv.value);
    }
}

bool ParseBool(const std::string& where, const std::string& v) {
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    Fail(where, "expected 1 or 0, got '" + v + "'");
}

// Shared by sounds and songs. "0.3:0.4:0.25" sets time 0.3, feedback 0.4 and mix 0.25. Feedback is
// held below 1 because an echo fed back at full strength would never die away.
void ParseEcho(const std::string& where, const std::string& v, float& time, float& feedback, float& mix) {
    auto parts = Split(v, ':');
    if (parts.size() != 3) Fail(where, "echo is time:feedback:mix");
    time = ParseFloat(where, parts[0]);
    feedback = ParseFloat(where, parts[1]);
    mix = ParseFloat(where, parts[2]);
    if (feedback < 0.0f || feedback >= 0.95f) Fail(where, "echo feedback must lie in [0, 0.95)");
}

/// A sound block being read; turned into one or more sounds when it ends.
struct PendingSound {
    Sound sound;
    // The name as written, possibly with a range such as Get{0..14}; FinishSound makes the final
    // names from it.
    std::string nameTemplate;
    // One transpose value for each sound of a numbered range; empty means no shift.
    std::vector<float> steps;
    // Added to the transpose of each layer when the block ends.
    float transpose = 0.0f;
    // A factor for the formant frequencies; 1 leaves them as they are.
    float formantShift = 1.0f;
    // Set by the first "+" line. Until then the layers are those copied by "like", and they are
    // kept if the block adds none of its own.
    bool ownLayers = false;
};

// Runs when the block ends, because the layers follow the line that holds transpose and
// formant_shift. It changes p in place, so it may run only once for each block. A base named by
// "like" already has its own shifts applied, and new ones add to them: a base with transpose=2 and
// a copy with transpose=3 give layers raised by 5.
void FinishSound(PendingSound& p, Description& d) {
    if (p.sound.layers.empty()) Fail(p.sound.where, "sound '" + p.nameTemplate + "' has no layers");
    for (Layer& l : p.sound.layers) {
        l.transpose += p.transpose;
        for (float& f : l.formants)
            f *= p.formantShift;
        for (float& f : l.formantsTo)
            f *= p.formantShift;
    }
    const std::string& name = p.nameTemplate;
    auto open = name.find('{');
    // Without a brace the block makes a single sound, and steps would have no numbers to be spread
    // over.
    if (open == std::string::npos) {
        if (!p.steps.empty()) Fail(p.sound.where, "steps need a numbered name such as Get{0..14}");
        p.sound.name = name;
        if (d.FindSound(name)) Fail(p.sound.where, "sound '" + name + "' is defined twice");
        d.sounds.push_back(p.sound);
        return;
    }
    auto close = name.find('}', open);
    auto dots = name.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close)
        Fail(p.sound.where, "a numbered name reads Name{first..last}");
    // In Get{0..14} the brace is at 3, the dots at 5 and the closing brace at 9, so the parts read
    // are "0" and "14".
    int first = ParseInt(p.sound.where, name.substr(open + 1, dots - open - 1));
    int last = ParseInt(p.sound.where, name.substr(dots + 2, close - dots - 2));
    if (last < first) Fail(p.sound.where, "empty number range");
    // The range check above keeps this positive. {0..14} counts both ends and gives 15, so steps
    // must then list 15 values.
    const size_t count = static_cast<size_t>(last - first + 1);
    if (!p.steps.empty() && p.steps.size() != count)
        Fail(p.sound.where, "steps lists " + std::to_string(p.steps.size()) + " values for " +
                                std::to_string(count) + " sounds");
    for (int i = first; i <= last; ++i) {
        // Each number starts from its own copy, so the shift of one sound does not add to the
        // next. With {1..3} and steps 0,2,4 the sound numbered 2 takes the value at index 1 and is
        // raised by 2.
        Sound s = p.sound;
        s.name = name.substr(0, open) + std::to_string(i) + name.substr(close + 1);
        float shift = p.steps.empty() ? 0.0f : p.steps[static_cast<size_t>(i - first)];
        for (Layer& l : s.layers)
            l.transpose += shift;
        if (d.FindSound(s.name)) Fail(s.where, "sound '" + s.name + "' is defined twice");
        d.sounds.push_back(std::move(s));
    }
}

}  // namespace

// Compares finished names, so a member of a range is found as Get3 and not as Get{0..14}. Gives
// null for an unknown name. The pointer leads into sounds, so copy what is needed before more
// sounds are added.
const Sound* Description::FindSound(const std::string& name) const {
    for (const Sound& s : sounds) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Adds to d without clearing it, so several texts can build one Description, and names from
// earlier texts count as defined. The file name is used only in error messages.
void ParseDescription(const std::string& fileName, const std::string& text, Description& d) {
    enum class Block { None, Sound, Instrument, Pattern, Song };
    Block block = Block::None;
    PendingSound pending;
    // Of these three pointers, only the one that matches the open block is set. They lead into d,
    // so the layer, track and order lines fill the stored objects directly.
    Instrument* instrument = nullptr;
    Pattern* pattern = nullptr;
    // Points to the last element of d.songs. endBlock drops it before another song is added, so
    // growth of the list cannot leave it dangling.
    Song* song = nullptr;

    // Closes the open block. The checks for missing layers wait until here because the layers come
    // after the first line of a block, and they must run before the pointers are cleared.
    auto endBlock = [&] {
        if (block == Block::Sound) FinishSound(pending, d);
        if (block == Block::Instrument && instrument->layers.empty())
            Fail(fileName, "instrument '" + instrument->name + "' has no layers");
        block = Block::None;
        instrument = nullptr;
        pattern = nullptr;
        song = nullptr;
    };

    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the text.
        ++lineNo;
        const std::string where = fileName + ":" + std::to_string(lineNo);
        // "#" opens a comment at the start of a line or after a space; inside a word it is a
        // sharp (F#3).
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.resize(i);
                break;
            }
        }
        // Splits at any run of white space, so indentation does not matter and the carriage return
        // of a Windows line ending is dropped.
        std::istringstream words(line);
        std::vector<std::string> tok;
        for (std::string w; words >> w;)
            tok.push_back(w);
        if (tok.empty()) continue;
        const std::string& head = tok[0];

        if (head == "+") {
            // Starts from the defaults; layers do not inherit from the layer above them.
            Layer layer;
            auto pairs = ParsePairs(where, tok, 1);
            if (block == Block::Sound) {
                // Only the first "+" clears the list, and later ones add to it. A sound with
                // "like" and two "+" lines ends up with those two layers alone.
                if (!pending.ownLayers) pending.sound.layers.clear();  // replaces what "like" copied
                pending.ownLayers = true;
                ApplyLayerPairs(d, where, pairs, layer);
                pending.sound.layers.push_back(layer);
            } else if (block == Block::Instrument) {
                ApplyLayerPairs(d, where, pairs, layer);
                instrument->layers.push_back(layer);
            } else {
                // Patch, class and alias lines leave no block open, so a "+" straight after one of
                // them ends here too.
                Fail(where, "a layer (+) belongs to a sound or an instrument");
            }
            continue;
        }

        if (head.size() > 1 && head.back() == ':') {
            std::string key = head.substr(0, head.size() - 1);
            if (block == Block::Pattern) {
                // A track named on several lines of a pattern is continued, so a long track can be
                // split. Tracks keep the order in which they first appear.
                auto it = std::find_if(pattern->tracks.begin(), pattern->tracks.end(),
                                       [&](const auto& t) { return t.first == key; });
                if (it == pattern->tracks.end()) {
                    pattern->tracks.emplace_back(key, std::vector<std::string>{});
                    // Taken again because adding a track can move the others and make the old
                    // iterator invalid.
                    it = pattern->tracks.end() - 1;
                }
                for (size_t i = 1; i < tok.size(); ++i) {
                    if (tok[i] == "|") continue;  // a bar or beat line for the reader
                    // "X*N" is the step X written N times ("-*15" holds a note for a bar).
                    auto star = tok[i].find('*');
                    // A word that begins with '*' has no step to repeat and is kept as it stands.
                    if (star != std::string::npos && star > 0) {
                        int times = ParseInt(where, tok[i].substr(star + 1));
                        if (times < 1) Fail(where, "a repeat count must be positive");
                        for (int r = 0; r < times; ++r)
                            it->second.push_back(tok[i].substr(0, star));
                    } else {
                        it->second.push_back(tok[i]);
                    }
                }
            } else if (block == Block::Song && (key == "order" || key == "intro")) {
                for (size_t i = 1; i < tok.size(); ++i) {
                    SongEntry e;
                    // The search starts at the second character and the sign stays with the
                    // number: "Verse-3" is pattern Verse with transpose -3, and "Verse" alone
                    // keeps the default. A pattern name used here therefore cannot hold '+' or '-'
                    // after its first character. The name is not looked up, so the pattern may be
                    // defined further down.
                    auto sign = tok[i].find_first_of("+-", 1);
                    e.pattern = tok[i].substr(0, sign);
                    if (sign != std::string::npos) e.transpose = ParseInt(where, tok[i].substr(sign));
                    (key == "order" ? song->order : song->intro).push_back(e);
                }
            } else {
                Fail(where, "'" + head + "' belongs to a pattern (track lines) or a song (intro:, order:)");
            }
            continue;
        }

        // Must come before the new statement is handled: it adds the previous sound to d, where
        // "like" and the check for repeated names look for it.
        endBlock();
        if (tok.size() < 2) Fail(where, "'" + head + "' needs a name");
        const std::string& name = tok[1];

        if (head == "patch") {
            Layer l;
            ApplyLayerPairs(d, where, ParsePairs(where, tok, 2), l);
            // A later patch of the same name replaces this one. A patch may itself be built on an
            // earlier one through "use".
            d.patches[name] = l;
        } else if (head == "sound") {
            pending = PendingSound{};
            pending.nameTemplate = name;
            pending.sound.where = where;
            auto pairs = ParsePairs(where, tok, 2);
            for (const KeyValue& kv : pairs) {  // "like" first: the other keys override it
                if (kv.key != "like") continue;
                const Sound* base = d.FindSound(kv.value);
                if (!base) Fail(where, "unknown sound '" + kv.value + "' (define it above)");
                // Takes over the layers and all settings of the base. Its transpose, steps and
                // formant_shift are already worked into the layers, so they start neutral in
                // pending and are not applied twice. The name is replaced in FinishSound.
                pending.sound = *base;
                pending.sound.where = where;
            }
            for (const KeyValue& kv : pairs) {
                const std::string& k = kv.key;
                const std::string& v = kv.value;
                Sound& s = pending.sound;
                if (k == "like") continue;
                if (k == "category")
                    s.category = v;
                else if (k == "volume")
                    s.volume = ParseFloat(where, v);
                else if (k == "loop")
                    s.loop = ParseBool(where, v);
                else if (k == "length")
                    s.length = ParseFloat(where, v);
                else if (k == "echo")
                    ParseEcho(where, v, s.echoTime, s.echoFeedback, s.echoMix);
                else if (k == "peak")
                    s.peak = ParseFloat(where, v);
                else if (k == "squash")
                    s.squash = ParseFloat(where, v);
                else if (k == "export")
                    s.exported = ParseBool(where, v);
                else if (k == "steps")
                    pending.steps = ParseFloatList(where, v, ',');
                else if (k == "transpose")
                    pending.transpose = ParseFloat(where, v);
                else if (k == "formant_shift")
                    pending.formantShift = ParseFloat(where, v);
                else if (k == "class") {
                    if (!d.classes.count(v)) Fail(where, "unknown class '" + v + "' (define it above)");
                    s.loudnessClass = v;
                } else if (k == "duck")
                    s.duck = ParseFloat(where, v);
                else if (k == "spatial")
                    s.spatial = ParseBool(where, v);
                else if (k == "min")
                    s.minDistance = ParseFloat(where, v);
                else if (k == "max")
                    s.maxDistance = ParseFloat(where, v);
                else if (k == "vary") {
                    // Parsed only to report a bad number at this line; the text itself is what is
                    // stored.
                    for (const std::string& part : Split(v, ':'))
                        ParseFloat(where, part);
                    s.vary = v;
                } else
                    Fail(where, "unknown sound setting '" + k + "'");
            }
            block = Block::Sound;
        } else if (head == "class") {
            LoudnessClass c{name};
            for (const KeyValue& kv : ParsePairs(where, tok, 2)) {
                if (kv.key == "loudness")
                    c.loudness = ParseFloat(where, kv.value);
                else
                    Fail(where, "unknown class setting '" + kv.key + "'");
            }
            d.classes[name] = c;
        } else if (head == "alias") {
            // TARGET is stored as a name and not looked up here, so it may be defined further
            // down.
            if (tok.size() < 3) Fail(where, "alias NAME TARGET [volume=V]");
            Alias a{name, tok[2]};
            for (const KeyValue& kv : ParsePairs(where, tok, 3)) {
                if (kv.key == "volume")
                    a.volume = ParseFloat(where, kv.value);
                else
                    Fail(where, "unknown alias setting '" + kv.key + "'");
            }
            d.aliases.push_back(a);
        } else if (head == "instrument") {
            Instrument& ins = d.instruments[name];
            // An instrument defined again starts empty instead of adding layers to the earlier
            // one.
            ins = Instrument{};
            ins.name = name;
            for (const KeyValue& kv : ParsePairs(where, tok, 2)) {
                if (kv.key == "gain")
                    ins.gain = ParseFloat(where, kv.value);
                else if (kv.key == "pan")
                    ins.pan = ParseFloat(where, kv.value);
                else
                    Fail(where, "unknown instrument setting '" + kv.key + "'");
            }
            instrument = &ins;
            block = Block::Instrument;
        } else if (head == "pattern") {
            // Unlike instruments and patches, a pattern cannot be defined again, not even by a
            // later text read into the same Description.
            if (d.patterns.count(name)) Fail(where, "pattern '" + name + "' is defined twice");
            Pattern& p = d.patterns[name];
            p.name = name;
            p.where = where;
            for (const KeyValue& kv : ParsePairs(where, tok, 2)) {
                if (kv.key == "steps")
                    p.steps = ParseInt(where, kv.value);
                else
                    Fail(where, "unknown pattern setting '" + kv.key + "'");
            }
            // Checked after the settings are read, so it also covers a line that leaves steps out.
            if (p.steps <= 0) Fail(where, "a pattern needs at least one step");
            pattern = &p;
            block = Block::Pattern;
        } else if (head == "song") {
            d.songs.push_back(Song{});
            Song& s = d.songs.back();
            s.name = name;
            s.where = where;
            for (const KeyValue& kv : ParsePairs(where, tok, 2)) {
                const std::string& k = kv.key;
                if (k == "tempo")
                    s.tempo = ParseFloat(where, kv.value);
                else if (k == "swing")
                    s.swing = ParseFloat(where, kv.value);
                else if (k == "volume")
                    s.volume = ParseFloat(where, kv.value);
                else if (k == "category")
                    s.category = kv.value;
                else if (k == "peak")
                    s.peak = ParseFloat(where, kv.value);
                else if (k == "echo")
                    ParseEcho(where, kv.value, s.echoTime, s.echoFeedback, s.echoMix);
                else
                    Fail(where, "unknown song setting '" + k + "'");
            }
            if (s.tempo <= 0.0f) Fail(where, "tempo must be positive");
            song = &s;
            block = Block::Song;
        } else {
            Fail(where, "unknown statement '" + head + "'");
        }
    }
    // No statement follows the last block to close it. Without this call a sound at the end of the
    // text would be lost, and an instrument there without layers would go unnoticed.
    endBlock();
}

}  // namespace sfx
