// Sound: effects built from oscillators, noise and envelopes; music from a small sequencer
// (drums, bass, pads, arpeggios and a lead melody over a chord progression) rendered as a loop
// whose note tails wrap around to its start, so the track loops without a click.
#include "audio.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sndfile.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Synthesises every sound in code and writes mono WAV effects and stereo Ogg Vorbis tracks. An
// effect is a lambda that Render calls once per sample in time order, so the oscillators and
// filters it captures carry their state from sample to sample; WriteWav then levels and stores the
// result. Music works the other way round: RenderTrack walks the bars while Tone and Drum add
// whole notes into Mixer buffers, which are filtered, summed and normalised only after the last
// bar. Noise and melodies come from NoiseSource with fixed seeds, so they repeat from run to run.
constexpr int Rate = 44100;
constexpr double Tau = 2 * M_PI;
// Used as the corner of an eighth-order filter, which is about 30 dB down at 8 kHz.
constexpr double InstrumentCutoff = 5500; // Hz

// --- Building blocks ----------------------------------------------------------------------------

struct NoiseSource {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / (double)(1 << 24) * 2 - 1;
    }
};

// Phase is counted in cycles, not radians, here and in the other oscillators: only its fractional
// part matters, and it must not be negative, because fmod keeps the sign.
double Square(double phase, double duty = 0.5) {
    return fmod(phase, 1.0) < duty ? 1.0 : -1.0;
}

double Saw(double phase) {
    return 2 * fmod(phase, 1.0) - 1;
}

// Band-limited steps (PolyBLEP): the square and the saw without the aliases their jumps would
// fold back into the audible band. dt is the phase step per sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The wave rises at t = 0 and falls at t = duty, so one correction is added and one subtracted.
// Adding 1 - duty before the wrap moves the falling edge to 0, where PolyBlep expects it, and
// keeps the argument of fmod positive.
double SmoothSquare(double phase, double duty, double dt) {
    double t = fmod(phase, 1.0);
    return (t < duty ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(fmod(t + 1 - duty, 1.0), dt);
}

// The saw jumps down from 1 to -1 at the wrap, hence the minus sign: at t = 0 the value is -1 -
// (-1) = 0.
double SmoothSaw(double phase, double dt) {
    double t = fmod(phase, 1.0);
    return 2 * t - 1 - PolyBlep(t, dt);
}

// Runs from -1 up to 1 at half a cycle and back. It has corners but no jumps, so it gets no step
// correction.
double Triangle(double phase) {
    double p = fmod(phase, 1.0);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// Attack, then exponential decay to silence at the end.
double Envelope(double t, double length, double attack = 0.005, double curve = 4.0) {
    if (t < 0 || t >= length)
        return 0;
    double a = t < attack ? t / attack : 1.0;
    double d = exp(-curve * (t / length));
    double tail = 1.0 - pow(t / length, 8); // reach zero exactly at the end
    return a * d * tail;
}

// A one-pole low-pass filter.
struct LowPass {
    double y = 0;
    double Step(double x, double cutoff) {
        // The coefficient is worked out anew on each call, so the cutoff may move while the filter
        // runs. It stays between 0 and 1 for a positive cutoff, so y moves towards x without
        // overshooting; 3000 Hz gives about 0.35.
        double a = 1 - exp(-Tau * cutoff / Rate);
        y += a * (x - y);
        return y;
    }
};

void WriteWav(const std::string& datPath, const std::vector<float>& samples) {
    std::string path = OutputPath(datPath);
    MakeParentFolders(path);
    SF_INFO info = {};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // No clipping: a sound louder than the limit is turned down as a whole. No click: the first
    // and the last milliseconds fade in and out, so the sound starts and ends on silence.
    std::vector<float> out(samples);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    const float limit = 0.93f;
    // Gain only ever lowers the level: a peak of 1.5 gives 0.62, while a sound below the limit
    // keeps its own loudness, so the gains chosen in Effects stay meaningful relative to each
    // other.
    float gain = peak > limit ? limit / peak : 1.0f;
    // At 44100 Hz these are 44 and 176 samples. The cap at a quarter of the sound keeps the two
    // fades from overlapping. With fewer than four samples both become 0, neither condition below
    // holds, and nothing is divided by zero.
    size_t fadeIn = std::min(out.size() / 4, (size_t)(Rate / 1000)),
           fadeOut = std::min(out.size() / 4, (size_t)(Rate * 4 / 1000));
    for (size_t i = 0; i < out.size(); i++) {
        float k = gain;
        if (i < fadeIn)
            k *= (float)i / (float)fadeIn;
        if (i + fadeOut >= out.size())
            k *= (float)(out.size() - 1 - i) / (float)fadeOut;
        out[i] *= k;
    }
    sf_write_float(f, out.data(), (sf_count_t)out.size());
    sf_close(f);
}

// A sound of the given length, one sample function of time.
std::vector<float> Render(double seconds, const std::function<double(double, NoiseSource&)>& f,
                          uint32_t seed = 1) {
    std::vector<float> out((size_t)(seconds * Rate));
    NoiseSource noise{seed};
    for (size_t i = 0; i < out.size(); i++)
        out[i] = (float)f(i / (double)Rate, noise);
    return out;
}

// Pitch sweep from f0 to f1 over the length (exponential).
double Sweep(double t, double length, double f0, double f1) {
    return f0 * pow(f1 / f0, std::fmin(t / length, 1.0));
}

// Phase of a swept oscillator, integrated numerically by the caller's step.
struct Phase {
    double p = 0;
    double Step(double frequency) {
        p += frequency / Rate;
        return p;
    }
};

// --- Sound effects ------------------------------------------------------------------------------

struct Effect {
    const char* file;
    std::function<std::vector<float>()> make;
};

// The direction of the sweep follows from the arguments: f0 above f1 falls, f0 below f1 rises. The
// lambda is mutable because it advances its own copy of ph, and each call of Laser starts a fresh
// one.
std::vector<float> Laser(double len, double f0, double f1, double duty, double gain) {
    Phase ph;
    return Render(len, [=](double t, NoiseSource&) mutable {
        return gain * Envelope(t, len, 0.002, 3) * Square(ph.Step(Sweep(t, len, f0, f1)), duty);
    });
}

std::vector<float> Explosion(double len, double cutoff0, double gain, uint32_t seed) {
    LowPass lp;
    Phase ph;
    return Render(
        len,
        [=](double t, NoiseSource& n) mutable {
            double body = lp.Step(n.Next(), Sweep(t, len, cutoff0, 80));
            // The thump reaches its lowest pitch at half the length and is silent from 60 percent
            // on, leaving only the noise, whose cutoff keeps sinking to 80 Hz. For a length of
            // 0.55 s those points are 0.275 s and 0.33 s.
            double thump =
                sin(Tau * ph.Step(Sweep(t, len * 0.5, 120, 30))) * Envelope(t, len * 0.6);
            return gain * (1.6 * body + 0.8 * thump) * Envelope(t, len, 0.003, 3.5);
        },
        seed);
}

std::vector<float> Swish(double len, double f0, double f1, double gain, uint32_t seed) {
    LowPass a, b;
    return Render(
        len,
        [=](double t, NoiseSource& n) mutable {
            double x = n.Next();
            double cut = Sweep(t, len, f0, f1);
            // The difference of two low-passes leaves a band around the moving centre, from half
            // to one and a half times cut. Both filters must receive the same noise sample; with
            // separate samples the low part would not cancel.
            double band = a.Step(x, cut * 1.5) - b.Step(x, cut * 0.5);
            // Squaring the half sine gives a swell that starts and ends at zero with no slope, in
            // place of the sharp attack of Envelope.
            double shape = sin(M_PI * std::fmin(t / len, 1.0));
            return gain * 2.5 * band * shape * shape;
        },
        seed);
}

// Notes in a row: each (frequency, length), square-ish with a soft edge.
std::vector<float> Jingle(const std::vector<std::pair<double, double>>& notes, double gain,
                          double duty = 0.25) {
    double total = 0;
    for (auto& n : notes)
        total += n.second;
    total += 0.15;
    Phase ph;
    return Render(total, [=](double t, NoiseSource&) mutable {
        double start = 0;
        for (size_t i = 0; i < notes.size(); i++) {
            // Only the last note rings 0.15 s longer, matching the time added to total above.
            // Lengths 0.05 and 0.07 make a sound of 0.27 s, with the second note lasting 0.22 s.
            double len = notes[i].second + (i + 1 == notes.size() ? 0.15 : 0.0);
            if (t < start + len) {
                double local = t - start;
                double f = notes[i].first;
                // One phase runs through all the notes, so the wave is continuous where the pitch
                // changes. The envelope restarts from zero at each note and separates them.
                double p = ph.Step(f);
                return gain * Envelope(local, len, 0.003, 2.5) *
                       (0.6 * Square(p, duty) + 0.4 * Triangle(p * 2));
            }
            start += notes[i].second;
        }
        return 0.0;
    });
}

double Note(int semitonesFromA4) {
    return 440.0 * pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<Effect> Effects() {
    return {
        {"pakuso_shot.wav", [] { return Laser(0.14, 1400, 380, 0.25, 0.55); }},
        {"ch_jump.wav", [] { return Laser(0.16, 260, 720, 0.5, 0.45); }},
        {"ch_dash.wav", [] { return Swish(0.26, 600, 2600, 0.9, 7); }},
        {"ch_damage.wav",
         [] {
             Phase ph;
             return Render(0.3, [=](double t, NoiseSource& n) mutable {
                 return 0.6 * Envelope(t, 0.3, 0.002, 3) *
                        (0.7 * Square(ph.Step(Sweep(t, 0.3, 420, 110)), 0.4) + 0.3 * n.Next());
             });
         }},
        {"pakuso_tameshot.wav",
         [] {
             Phase ph;
             LowPass lp;
             return Render(0.55, [=](double t, NoiseSource& n) mutable {
                 double tone = Saw(ph.Step(Sweep(t, 0.55, 900, 90)));
                 return 0.6 * Envelope(t, 0.55, 0.002, 3) *
                        (0.6 * tone + 0.6 * lp.Step(n.Next(), 3000));
             });
         }},
        {"ch_death.wav",
         [] {
             return Jingle({{Note(7), 0.12},
                            {Note(3), 0.12},
                            {Note(0), 0.12},
                            {Note(-5), 0.12},
                            {Note(-9), 0.4}},
                           0.45, 0.5);
         }},
        {"e_damage.wav",
         [] {
             Phase ph;
             return Render(0.12, [=](double t, NoiseSource& n) mutable {
                 return 0.7 * Envelope(t, 0.12, 0.001, 5) *
                        (0.6 * sin(Tau * ph.Step(Sweep(t, 0.12, 320, 90))) + 0.5 * n.Next());
             });
         }},
        {"e_death.wav", [] { return Explosion(0.55, 4000, 0.55, 11); }},
        {"e_atack.wav", [] { return Laser(0.16, 700, 260, 0.5, 0.4); }},
        {"tame.wav",
         [] {
             Phase ph, vib;
             return Render(0.7, [=](double t, NoiseSource&) mutable {
                 // A 14 Hz vibrato moves the pitch by up to 2 percent either side of the rising
                 // sweep.
                 double f = Sweep(t, 0.7, 180, 900) * (1 + 0.02 * sin(Tau * vib.Step(14)));
                 return 0.5 * std::fmin(t / 0.05, 1.0) * (1 - t / 0.7) *
                        (0.5 * sin(Tau * ph.Step(f)) + 0.3 * Triangle(ph.p * 2));
             });
         }},
        {"mode_change.wav",
         [] {
             return Jingle({{Note(15), 0.05}, {Note(22), 0.07}}, 0.4);
         }},
        {"button_kettei.wav",
         [] {
             return Jingle({{Note(15), 0.07}, {Note(22), 0.07}, {Note(27), 0.12}}, 0.4);
         }},
        {"button_sentaku.wav",
         [] {
             return Jingle({{Note(24), 0.04}}, 0.35, 0.5);
         }},
        {"ch_bomb.wav",
         [] {
             Phase ph;
             LowPass lp;
             return Render(0.7, [=](double t, NoiseSource& n) mutable {
                 double rise = Square(ph.Step(Sweep(t, 0.7, 120, 1200)), 0.3);
                 return 0.5 * Envelope(t, 0.7, 0.05, 1.5) *
                        (0.5 * rise + 0.7 * lp.Step(n.Next(), Sweep(t, 0.7, 500, 6000)));
             });
         }},
        {"boss_shot.wav", [] { return Laser(0.3, 500, 120, 0.35, 0.5); }},
        {"ch_punch.wav",
         [] {
             Phase ph;
             LowPass lp;
             return Render(0.18, [=](double t, NoiseSource& n) mutable {
                 return 0.8 * Envelope(t, 0.18, 0.001, 6) *
                        (0.8 * sin(Tau * ph.Step(Sweep(t, 0.18, 160, 50))) +
                         0.7 * lp.Step(n.Next(), 1500));
             });
         }},
        {"ch_zan (3).wav", [] { return Swish(0.2, 1800, 5000, 1.0, 3); }},
        {"damage_kiri.wav",
         [] {
             Phase a, b;
             return Render(0.25, [=](double t, NoiseSource& n) mutable {
                 // The two sines are not in a simple ratio, which gives a metallic ring. The noise
                 // has its own envelope of 0.06 s and so only marks the strike.
                 double ring = sin(Tau * a.Step(2200)) * 0.4 + sin(Tau * b.Step(3170)) * 0.3;
                 return 0.6 * Envelope(t, 0.25, 0.001, 7) *
                        (ring + 0.6 * n.Next() * Envelope(t, 0.06));
             });
         }},
        {"e_damage_punch.wav", [] { return Explosion(0.22, 1800, 0.7, 5); }},
        {"b_zan.wav", [] { return Swish(0.32, 900, 3000, 1.0, 9); }},
        {"mosend_warp.wav",
         [] {
             Phase ph, mod;
             return Render(0.55, [=](double t, NoiseSource&) mutable {
                 // The modulation is deep: at 30 Hz it swings the pitch by 30 percent, so the
                 // start, near 1400 Hz, ranges over about 980 to 1820 Hz.
                 double f = Sweep(t, 0.55, 1400, 200) * (1 + 0.3 * sin(Tau * mod.Step(30)));
                 return 0.45 * sin(M_PI * t / 0.55) * sin(Tau * ph.Step(f));
             });
         }},
        {"get_hp_up.wav",
         [] {
             return Jingle({{Note(12), 0.06}, {Note(16), 0.06}, {Note(19), 0.06}, {Note(24), 0.15}},
                           0.4);
         }},
        {"get_1up.wav",
         [] {
             return Jingle({{Note(19), 0.08},
                            {Note(24), 0.08},
                            {Note(28), 0.08},
                            {Note(24), 0.08},
                            {Note(28), 0.08},
                            {Note(31), 0.25}},
                           0.4);
         }},
        {"get_super.wav",
         [] {
             return Jingle({{Note(0), 0.06},
                            {Note(4), 0.06},
                            {Note(7), 0.06},
                            {Note(12), 0.06},
                            {Note(16), 0.06},
                            {Note(19), 0.06},
                            {Note(24), 0.06},
                            {Note(28), 0.3}},
                           0.4, 0.5);
         }},
        {"get_bom_up.wav",
         [] {
             return Jingle({{Note(7), 0.06}, {Note(14), 0.06}, {Note(19), 0.14}}, 0.4);
         }},
        {"kelf_tame.wav",
         [] {
             Phase a, b;
             return Render(1.1, [=](double t, NoiseSource& n) mutable {
                 double f = Sweep(t, 1.1, 60, 400);
                 // The second saw runs 1 percent higher, so the pair beats at a hundredth of the
                 // pitch: 0.6 times a second at 60 Hz, 4 times at 400 Hz.
                 return 0.5 * std::fmin(t / 0.2, 1.0) * (1 - t / 1.1) *
                        (0.5 * Saw(a.Step(f)) + 0.4 * Saw(b.Step(f * 1.01)) + 0.1 * n.Next());
             });
         }},
        {"bomb.wav", [] { return Explosion(1.3, 6000, 0.7, 21); }},
    };
}

// --- Music ------------------------------------------------------------------------------------

struct Track {
    const char* name;
    int number;
    int root; // semitones from A4 of the key's root
    bool minor;
    double bpm;
    // Melody sections and phrase endings are counted in eights, so a multiple of 8 makes the loop
    // end on a phrase ending.
    int bars;  // a multiple of 8
    int style; // 0 calm, 1 driving, 2 boss, 3 heroic, 4 gentle
    uint32_t seed;
    std::vector<int> progression; // chord roots in scale degrees, one per bar, repeating
};

// Scale degrees to semitones.
int Degree(int degree, bool minor) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int natural[] = {0, 2, 3, 5, 7, 8, 10};
    int octave = (int)floor(degree / 7.0);
    int d = degree - octave * 7;
    return octave * 12 + (minor ? natural[d] : major[d]);
}

// Both channels must hold exactly length samples, and length must not be zero, before Add is
// called. Pan runs from -1 (left) to 1 (right); the centre puts the full value in both channels,
// and 0.25 gives them 0.75 and 1.25 times the value.
struct Mixer {
    std::vector<float> left, right;
    size_t length;
    void Add(size_t at, double value, double pan) {
        size_t i = at % length; // tails wrap to the start: the loop is seamless
        left[i] += (float)(value * (1 - pan));
        right[i] += (float)(value * (1 + pan));
    }
};

// Adds one note to what the mixer already holds. The note sounds for length at full envelope, then
// fades linearly over release, so it occupies length + release in the buffer and may overlap the
// next one.
void Tone(Mixer& m, double start, double length, double frequency, double gain, double pan,
          int wave, double release = 0.08) {
    size_t s0 = (size_t)(start * Rate);
    size_t n = (size_t)((length + release) * Rate);
    double phase = 0;
    for (size_t i = 0; i < n; i++) {
        double t = i / (double)Rate;
        double env = t < 0.01 ? t / 0.01 : 1.0;
        if (t > length)
            env *= std::fmax(0.0, 1 - (t - length) / release);
        // Only the lead has vibrato, and only on notes held past 0.15 s. It changes the phase
        // step, not the phase, so its entry causes no jump; dt must include it because the step
        // corrections depend on the true step.
        double vib = wave == 3 && t > 0.15 ? 1 + 0.004 * sin(Tau * 5.5 * t) : 1.0;
        double dt = frequency * vib / Rate;
        phase += dt;
        double v;
        switch (wave) {
        case 0:
            v = SmoothSquare(phase, 0.5, dt) * 0.6 + Triangle(phase) * 0.4;
            break; // bass
        case 1:
            // The second saw is 0.6 percent sharp, which makes the pad shimmer: at 220 Hz the two
            // beat about 1.3 times a second.
            v = (SmoothSaw(phase, dt) + SmoothSaw(phase * 1.006, dt * 1.006)) * 0.35;
            break; // pad
        case 2:
            v = Triangle(phase);
            break; // arpeggio
        default:
            v = SmoothSquare(phase, 0.3, dt) * 0.5 + Triangle(phase * 2) * 0.3;
            break; // lead
        }
        double decay = wave == 2 ? exp(-6 * t) : wave == 1 ? 1.0 : exp(-1.2 * t);
        m.Add(s0 + i, gain * env * decay * v, pan);
    }
}

// The noise source belongs to the caller and runs on from hit to hit, so repeated snares and hats
// are not identical copies. The phase and the filter, by contrast, start afresh for each hit.
void Drum(Mixer& m, double start, int kind, double gain, NoiseSource& noise) {
    size_t s0 = (size_t)(start * Rate);
    double len = kind == 0 ? 0.22 : kind == 1 ? 0.18 : 0.05;
    double phase = 0;
    LowPass lp;
    for (size_t i = 0; i < (size_t)(len * Rate); i++) {
        double t = i / (double)Rate;
        double v;
        if (kind == 0) { // kick
            phase += Sweep(t, 0.12, 150, 45) / Rate;
            v = sin(Tau * phase) * exp(-14 * t);
        } else if (kind == 1) { // snare
            phase += 190.0 / Rate;
            v = (0.6 * noise.Next() + 0.4 * sin(Tau * phase)) * exp(-18 * t);
        } else { // hat: noise minus its low part
            double x = noise.Next();
            v = (x - lp.Step(x, 6000)) * exp(-60 * t);
        }
        m.Add(s0 + i, gain * v, kind == 2 ? 0.25 : 0.0);
    }
}

// An eighth-order Butterworth low-pass (four biquads) over a looping buffer. It runs over the
// loop twice and keeps the second pass, so the filter's state at the loop's start is the one
// its end leaves: the loop stays seamless.
void LowPassLoop(std::vector<float>* samples, double cutoff) {
    static const double qs[] = {0.50979558, 0.60134489, 0.89997622, 2.56291545};
    std::vector<float>& x = *samples;
    // Each stage makes both of its passes before the next stage starts, so a stage always reads
    // the finished loop of the one before. The four Q values together give the flat Butterworth
    // response; a single one changed would spoil it.
    for (double q : qs) {
        double w = Tau * cutoff / Rate, alpha = sin(w) / (2 * q), c = cos(w);
        double a0 = 1 + alpha;
        double b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = b0;
        double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int pass = 0; pass < 2; pass++) {
            for (float& v : x) {
                double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                // The history must take the input sample before v is overwritten. The first pass
                // leaves the buffer untouched and only settles the state; the second writes the
                // result.
                x2 = x1;
                x1 = v;
                y2 = y1;
                y1 = y;
                if (pass == 1)
                    v = (float)y;
            }
        }
    }
}

std::vector<Track> Tracks() {
    // The name and number form the output file name, so each pair must be unique. The position in
    // this list also sets the Ogg serial number, so reordering entries changes the files.
    return {
        {"ttl", 0, -9, false, 100, 16, 3, 101, {0, 4, 5, 3, 0, 4, 3, 4}},
        {"stg", 0, -7, false, 132, 24, 1, 202, {0, 3, 4, 0, 5, 3, 4, 4}},
        {"stg", 1, -11, true, 120, 24, 1, 303, {0, 5, 3, 6, 0, 5, 6, 4}},
        {"stg", 2, -5, true, 110, 16, 0, 404, {0, 6, 5, 4, 0, 3, 4, 4}},
        {"stg", 3, -2, false, 126, 24, 4, 505, {0, 5, 3, 4, 0, 5, 1, 4}},
        {"stg", 4, -4, true, 140, 24, 2, 606, {0, 5, 6, 4, 0, 3, 4, 4}},
        {"boss", 0, -12, true, 150, 24, 2, 707, {0, 0, 5, 4, 0, 0, 6, 4}},
        {"boss", 1, -8, true, 156, 24, 2, 808, {0, 6, 5, 4, 0, 6, 5, 6}},
        {"boss", 2, -10, true, 148, 24, 2, 909, {0, 3, 0, 4, 5, 3, 4, 4}},
        {"boss", 3, -6, true, 160, 24, 2, 1010, {0, 5, 3, 4, 0, 6, 4, 4}},
        {"boss", 4, -9, true, 164, 32, 2, 1111, {0, 5, 6, 4, 0, 5, 3, 4}},
        {"muteki", 0, -7, false, 172, 24, 3, 1212, {0, 4, 5, 3, 0, 4, 1, 4}},
        {"ed", 0, -9, false, 92, 16, 4, 1313, {0, 4, 5, 3, 1, 4, 3, 4}},
    };
}

void RenderTrack(const Track& tr, std::vector<float>* interleaved) {
    double beat = 60.0 / tr.bpm;
    double bar = beat * 4;
    // The instruments and the drums are mixed apart: the instruments pass a low-pass filter that
    // keeps their harmonics out of the band above 8 kHz, where only the drums' noise belongs.
    Mixer m, drums;
    // At 120 beats per minute a bar lasts 2 s, so 24 bars make 48 s or 2116800 samples. Every
    // length and buffer must be set before the first note, since Mixer wraps by length.
    m.length = drums.length = (size_t)llround(bar * tr.bars * Rate);
    m.left.assign(m.length, 0);
    m.right.assign(m.length, 0);
    drums.left = m.left;
    drums.right = m.right;
    NoiseSource rng{tr.seed};
    // A seed of its own keeps the drum noise apart from the sequences that shape the melody.
    NoiseSource drumNoise{tr.seed * 7 + 1};
    // A melody motif of one bar (eight eighth notes: degree offsets or -99 for a rest), varied
    // per section.
    auto motif = [&](int variant) {
        std::vector<int> notes(8);
        NoiseSource r{tr.seed + (uint32_t)variant * 977};
        int last = 0;
        for (int i = 0; i < 8; i++) {
            double x = (r.Next() + 1) / 2;
            // Rests fall only on odd eighths, with a chance of 18 percent, so every beat has a
            // note and a motif never opens with a rest. A rest leaves last unchanged, and the next
            // step continues from the note before it.
            if (x < 0.18 && i % 2 == 1) {
                notes[i] = -99;
                continue;
            }
            int step = (int)floor((r.Next() + 1) * 2.5) - 2; // -2..2
            // A random walk held between -2 and 7, so the melody stays within about an octave of
            // the chord root.
            last = std::max(-2, std::min(7, last + step));
            notes[i] = last;
        }
        return notes;
    };
    std::vector<std::vector<int>> motifs = {motif(1), motif(2), motif(3), motif(4)};
    double drumGain = tr.style == 0 || tr.style == 4 ? 0.35 : 0.55;
    for (int b = 0; b < tr.bars; b++) {
        double t0 = b * bar;
        int chord = tr.progression[b % tr.progression.size()];
        int section = (b / 8) % 2;
        // Bass: roots on eighths (driving) or quarters (calm).
        int bassNotes = tr.style == 0 || tr.style == 4 ? 4 : 8;
        for (int i = 0; i < bassNotes; i++) {
            double len = 4.0 / bassNotes * beat;
            int octaveJump = (tr.style == 2 && i % 2 == 1) ? 12 : 0;
            double f = Note(tr.root - 24 + Degree(chord, tr.minor) + octaveJump);
            Tone(m, t0 + i * len, len * 0.85, f, 0.22, -0.1, 0, 0.02);
        }
        // Pad: the chord's triad held through the bar.
        for (int k = 0; k < 3; k++) {
            // Every second scale degree builds the triad, so the scale decides whether it is major
            // or minor: chord 4 in major takes degrees 4, 6 and 8, which are 7, 11 and 14
            // semitones.
            double f = Note(tr.root - 12 + Degree(chord + 2 * k, tr.minor));
            Tone(m, t0, bar * 0.98, f, tr.style == 4 ? 0.07 : 0.05, k == 1 ? 0.3 : -0.3, 1, 0.1);
        }
        // Arpeggio in sixteenths.
        if (tr.style != 0) {
            for (int i = 0; i < 16; i++) {
                // Each beat plays the triad up and back: root, third, fifth, third.
                int k = (i % 4 == 3) ? 1 : i % 4;
                double f = Note(tr.root + Degree(chord + 2 * k, tr.minor));
                Tone(m, t0 + i * beat / 4, beat / 4 * 0.9, f, 0.06, 0.4, 2, 0.03);
            }
        }
        // Lead: the section's motif, moved to the chord.
        const std::vector<int>& mo = motifs[(section * 2 + (b % 4 == 3 ? 1 : 0)) % 4];
        for (int i = 0; i < 8; i++) {
            if (mo[i] == -99)
                continue;
            int len = 1;
            // A note also takes the time of the rest after it. As rests fall only on odd places, a
            // note lasts one or two eighths.
            while (i + len < 8 && mo[i + len] == -99)
                len++;
            double f = Note(tr.root + 12 + Degree(chord + mo[i], tr.minor));
            // Place 4 is never a rest, so the phrase always ends there on the chord root, and the
            // break below leaves out the other notes of the bar.
            if (b % 8 == 7 && i >= 4) // phrase end: hold the root
                f = Note(tr.root + 12 + Degree(chord, tr.minor));
            Tone(m, t0 + i * beat / 2, len * beat / 2 * 0.9, f, 0.11, 0.1, 3, 0.06);
            if (b % 8 == 7 && i >= 4)
                break;
        }
        // Drums.
        for (int i = 0; i < 8; i++) {
            double t = t0 + i * beat / 2;
            bool kick =
                tr.style == 2 ? (i % 2 == 0) : (i == 0 || i == 4 || (tr.style == 1 && i == 5));
            bool snare = i == 2 || i == 6;
            if (tr.style == 0 && b % 2 == 1)
                snare = i == 6;
            if (kick)
                Drum(drums, t, 0, drumGain * 1.2, drumNoise);
            if (snare)
                Drum(drums, t, 1, drumGain * 0.8, drumNoise);
            Drum(drums, t, 2, drumGain * 0.5, drumNoise);
        }
        (void)rng;
    }
    // Filtering has to wait for the last bar, whose tails wrap into the start of the buffer, and
    // has to come before the drums are added, or their noise would be dulled too.
    LowPassLoop(&m.left, InstrumentCutoff);
    LowPassLoop(&m.right, InstrumentCutoff);
    for (size_t i = 0; i < m.length; i++) {
        m.left[i] += drums.left[i];
        m.right[i] += drums.right[i];
    }
    // Normalise to a strong level: the game plays its music quietly.
    float peak = 0.001f;
    for (size_t i = 0; i < m.length; i++)
        peak = std::max(peak, std::max(std::fabs(m.left[i]), std::fabs(m.right[i])));
    // One factor for both channels keeps the stereo balance. It can raise the level as well as
    // lower it, and the starting peak of 0.001 prevents a division by zero on silence.
    float scale = 0.95f / peak;
    interleaved->resize(m.length * 2);
    for (size_t i = 0; i < m.length; i++) {
        (*interleaved)[2 * i] = m.left[i] * scale;
        (*interleaved)[2 * i + 1] = m.right[i] * scale;
    }
}

// --- Ogg: the same bytes on every run ------------------------------------------------------------

uint32_t OggCrc(const unsigned char* data, size_t n) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; k++)
                r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
    uint32_t crc = 0;
    for (size_t i = 0; i < n; i++)
        crc = (crc << 8) ^ table[((crc >> 24) & 255) ^ data[i]];
    return crc;
}

// The encoder picks a random stream serial number: set a fixed one and mend the page checksums.
void FixOggSerial(const std::string& path, uint32_t serial) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t pos = 0;
    while (pos + 27 <= bytes.size()) {
        if (bytes[pos] != 'O' || bytes[pos + 1] != 'g' || bytes[pos + 2] != 'g' ||
            bytes[pos + 3] != 'S')
            throw std::runtime_error("not an Ogg file: " + path);
        // A page has a 27-byte header, then one length byte per segment, then the data. Three
        // segments of 255, 255 and 10 bytes make a page of 27 + 3 + 520 = 550 bytes, and the next
        // page starts right after it.
        int segments = bytes[pos + 26];
        size_t size = 27 + segments;
        for (int i = 0; i < segments; i++)
            size += bytes[pos + 27 + i];
        // The serial number is stored at offset 14 and the checksum at 22, both lowest byte first.
        // The checksum covers the whole page with its own field set to zero, so that field is
        // cleared before OggCrc runs.
        for (int i = 0; i < 4; i++) {
            bytes[pos + 14 + i] = (serial >> (8 * i)) & 255;
            bytes[pos + 22 + i] = 0;
        }
        uint32_t crc = OggCrc(&bytes[pos], size);
        for (int i = 0; i < 4; i++)
            bytes[pos + 22 + i] = (crc >> (8 * i)) & 255;
        pos += size;
    }
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

void WriteOgg(const std::string& datPath, const std::vector<float>& interleaved, uint32_t serial) {
    std::string path = OutputPath(datPath);
    MakeParentFolders(path);
    SF_INFO info = {};
    info.samplerate = Rate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    double quality = 0.35;
    // The quality has to be set before the first write, since libsndfile does not accept it once
    // audio has been written.
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // In small blocks: the Vorbis encoder takes one analysis buffer at a time.
    sf_count_t frames = (sf_count_t)(interleaved.size() / 2);
    for (sf_count_t at = 0; at < frames; at += 1024) {
        sf_count_t n = std::min<sf_count_t>(1024, frames - at);
        sf_writef_float(f, interleaved.data() + 2 * at, n);
    }
    sf_close(f);
    // Must follow sf_close, which flushes the last pages; until then the file is incomplete.
    FixOggSerial(path, serial);
}

} // namespace

void WriteSoundEffects() {
    // Each sound is made only when its turn comes and freed after writing, so just one is in
    // memory at a time.
    for (const Effect& e : Effects())
        WriteWav(std::string("dat/se/") + e.file, e.make());
}

void WriteMusic() {
    std::vector<Track> tracks = Tracks();
    // Handles every second track: 0 starts the even ones on the calling thread, 1 the odd ones on
    // the other. The serial number comes from the track's index, so it does not depend on which
    // thread finishes first.
    auto work = [&](size_t first) {
        for (size_t i = first; i < tracks.size(); i += 2) {
            std::vector<float> pcm;
            RenderTrack(tracks[i], &pcm);
            char name[64];
            snprintf(name, sizeof name, "dat/bgm/%s_%d.ogg", tracks[i].name, tracks[i].number);
            WriteOgg(name, pcm, 0x50414B00u + (uint32_t)i);
        }
    };
    std::thread other(work, 1);
    work(0);
    // The other thread uses tracks and work by reference, so it must end before this function
    // returns.
    other.join();
}
