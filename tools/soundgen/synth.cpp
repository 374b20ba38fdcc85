/*
 * Turns a JSON recipe into float samples and packs samples as a WAV file. Both kinds of sound end
 * in addLayer, which mixes one enveloped oscillator into a shared buffer and grows it as needed:
 * "layers" are passed as they stand, while each note of a voice becomes a layer whose pitch comes
 * from noteFrequency. Because layers are added together, the soft limit in render has to come
 * after the last of them. wavBytes is a separate step, meant for the finished samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace soundgen {

namespace {

using nlohmann::json;

// A value of the wrong type counts as missing: a "gain" given as the string "2" yields the
// fallback, with no error.
double number(const json& j, const char* key, double fallback) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
}

// White noise from a fixed seed, so builds are reproducible.
struct Noise {
    // The state must never be zero, since shifts and xors would then give zero for ever. From a
    // non-zero start it stays non-zero, so next() lies strictly between -1 and 1.
    std::uint32_t state = 0x9e3779b9u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Phase counts whole cycles, and only its fraction p, from 0 up to 1, picks the point in the wave.
// The triangle, for example, is -1 at p = 0 and 1 at p = 0.5. A shape name not listed here gives a
// sine.
double wave(const std::string& shape, double phase, Noise& noise) {
    const double p = phase - std::floor(phase);
    if (shape == "square") return p < 0.5 ? 1.0 : -1.0;
    if (shape == "triangle") return 1.0 - 4.0 * std::abs(p - 0.5);
    if (shape == "saw") return 2.0 * p - 1.0;
    if (shape == "noise") return noise.next();
    return std::sin(2.0 * std::numbers::pi * p);
}

// Attack-decay-sustain-release over a note of `length` seconds; t in seconds from the note's start.
double envelope(const json& env, double t, double length) {
    // With these defaults a 0.5 s note peaks at 0.005 s, falls to 0.7 by 0.055 s and holds until
    // 0.45 s; at 0.475 s the release has halved it to 0.35. An attack or decay of 0 skips its
    // branch, so neither is divided by.
    const double attack = number(env, "attack", 0.005);
    const double decay = number(env, "decay", 0.05);
    const double sustain = number(env, "sustain", 0.7);
    const double release = number(env, "release", 0.05);
    double level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    const double releaseStart = std::max(0.0, length - release);
    // The release scales the level found above instead of replacing it, so in a short note it can
    // overlap the attack or decay.
    if (t > releaseStart) level *= std::max(0.0, 1.0 - (t - releaseStart) / release);
    return level;
}

void addLayer(std::vector<float>& out, const json& layer, double start, double length, double volume) {
    // A new generator for each layer makes its noise independent of what was rendered before it.
    Noise noise;
    const std::string shape = layer.value("wave", "sine");
    double f0 = 440, f1 = 440;
    if (layer.contains("freq") && layer["freq"].is_array() && layer["freq"].size() == 2) {
        f0 = layer["freq"][0].get<double>();
        f1 = layer["freq"][1].get<double>();
    } else {
        f0 = f1 = number(layer, "freq", 440);
    }
    const double gain = number(layer, "gain", 1.0) * volume;
    const double vibrato = number(layer, "vibrato", 0.0);  // Hz of a gentle 5% wobble
    const json env = layer.value("envelope", json::object());
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // The buffer only grows, and new room is silent, so layers may come in any order and overlap.
    // A start of 0.25 s and a length of 0.5 s need 11025 + 22050 = 33075 samples.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Exponential sweeps sound like pitch glides rather than a siren.
        double f = f0 * std::pow(f1 / f0, t / length);
        if (vibrato > 0) f *= 1.0 + 0.05 * std::sin(2.0 * std::numbers::pi * vibrato * t);
        // The phase is summed sample by sample because the frequency changes: f times t would make
        // the pitch wrong during sweeps and vibrato.
        phase += f / kSampleRate;
        out[first + i] += static_cast<float>(gain * envelope(env, t, length) * wave(shape, phase, noise));
    }
}

}  // namespace

double noteFrequency(const std::string& name) {
    if (name == "-") return 0;
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    // Semitones count from C because octave numbers change there. An accidental may leave 0 to 11:
    // "Cb4" gives -1 and so lands on B3.
    int n = semitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    // Exactly one digit from 0 to 8 must end the name. The length test comes first, so "C#" is
    // refused before a character past its end is looked at.
    if (i >= name.size() || name[i] < '0' || name[i] > '8' || i + 1 != name.size()) return -1;
    const int octave = name[i] - '0';
    // MIDI numbering puts A4 at 69: 12 * (4 + 1) + 9 = 69, hence 440 Hz. "C5" gives 72, three
    // semitones higher, about 523.25 Hz.
    const int midi = 12 * (octave + 1) + n;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> render(const json& recipe, const std::string& path, std::vector<std::string>& errors) {
    std::vector<float> out;
    const double volume = number(recipe, "volume", 0.8);
    if (recipe.contains("layers")) {
        const double length = number(recipe, "length", 0.2);
        if (!(length > 0 && length < 30)) errors.push_back(path + ".length: expected 0 to 30 seconds");
        for (std::size_t i = 0; i < recipe["layers"].size(); ++i) {
            const json& layer = recipe["layers"][i];
            const double start = number(layer, "start", 0);
            // A layer without its own length runs to the end of the recipe's: length 0.5 and start
            // 0.1 leave 0.4 s.
            addLayer(out, layer, start, number(layer, "length", length - start), volume);
        }
    }
    // Tunes: voices of notes, each note "C5:1" (name and beats) at the recipe's tempo.
    if (recipe.contains("voices")) {
        // Seconds per beat: at tempo 120 a beat is 0.5 s, so "C5:1" fills 22050 samples.
        const double beat = 60.0 / number(recipe, "tempo", 120);
        for (std::size_t v = 0; v < recipe["voices"].size(); ++v) {
            const json& voice = recipe["voices"][v];
            const std::string where = path + ".voices[" + std::to_string(v) + "]";
            double t = 0;
            const json& notes = voice.value("notes", json::array());
            for (std::size_t n = 0; n < notes.size(); ++n) {
                const std::string text = notes[n].is_string() ? notes[n].get<std::string>() : "";
                const auto colon = text.find(':');
                const std::string name = text.substr(0, colon);
                // A note without a colon lasts one beat. Unreadable beats come out of atof as 0
                // and are refused below, as is a note that is not a string, through its empty
                // name.
                const double beats = colon == std::string::npos ? 1.0 : std::atof(text.c_str() + colon + 1);
                const double f = noteFrequency(name);
                if (f < 0 || !(beats > 0)) {
                    errors.push_back(where + ".notes[" + std::to_string(n) +
                                     "]: expected a note like \"C5:1\"");
                    continue;
                }
                if (f > 0) {
                    // The voice itself serves as the layer, so its wave, envelope, gain and
                    // vibrato apply to each note; only the frequency is replaced. A rest has
                    // frequency 0 and just moves the time on.
                    json layer = voice;
                    layer["freq"] = f;
                    addLayer(out, layer, t, beats * beat, volume);
                }
                t += beats * beat;
            }
            // Tunes loop: every voice lasts the same whole bars, so silence pads the end.
            const auto total = static_cast<std::size_t>(t * kSampleRate);
            if (out.size() < total) out.resize(total, 0.0f);
        }
    }
    if (out.empty()) errors.push_back(path + ": expected \"layers\" or \"voices\"");
    // Soft limit instead of clipping: layered effects may add up past 1.
    for (float& s : out) s = static_cast<float>(std::tanh(s));
    return out;
}

std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // Sized up front and written by index: byte-wise appends trip a false GCC 12 overflow warning.
    std::vector<std::uint8_t> b(44 + dataBytes);
    std::size_t at = 0;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        b[at++] = static_cast<std::uint8_t>(v);
        b[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(s[i]);
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; a change of channels or
    // sample width must alter these together.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float s : samples) {
        // The clamp keeps the product within 16 bits even for samples that did not come from
        // render: 1.0 becomes 32767 and -1.0 becomes -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(v));
    }
    return b;
}

}  // namespace soundgen
