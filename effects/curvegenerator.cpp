#include "effects/curvegenerator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 6.28318530717958647692;
// 65535 / 100 as a single-precision value (655.34998), the step of the offset.
constexpr float OffsetStep = 655.35f;
// The sine search ends within about half a million nudges for any ratio an editor offers; a
// ratio that never closes keeps the value reached here.
constexpr int SineSearchLimit = 1000000;
// The square and triangle nudges end within 800 steps from any ratio with a period.
constexpr int PeriodSearchLimit = 1000;
// Square and triangle phases shift by 2 samples per unit; beyond this a phase is meaningless.
constexpr int MaxPhase = 1 << 16;

quint32 Store(qint64 v)
{
    return quint32(std::clamp<qint64>(v, 0, CCurveGenerator::Maximum));
}

float SinF(float angle)
{
    return float(std::sin(double(angle)));
}

float AngularStep(float ratio, double factor)
{
    return float(factor * ratio * TwoPi / CCurveGenerator::SampleCount);
}

// The half period in samples, trunc(200 / (ratio / 4)); 0 when the ratio gives none.
int HalfPeriod(float ratio)
{
    const float quarter = float(double(ratio) * 0.25);
    if (!(quarter > 0))
        return 0;
    const double half = CCurveGenerator::SampleCount / double(quarter);
    return half >= CCurveGenerator::SampleCount * 2 ? CCurveGenerator::SampleCount * 2 : int(half);
}

// Raises the ratio by whole units until 200 samples hold whole periods (when asked), then
// gives the half period; 0 refuses the computation.
int AdjustedHalfPeriod(float& ratio, bool adjust)
{
    int half = HalfPeriod(ratio);
    for (int i = 0; adjust && half > 0 && CCurveGenerator::SampleCount % (2 * half) != 0
         && i < PeriodSearchLimit;
         ++i) {
        ratio = ratio + 1.0f;
        half = HalfPeriod(ratio);
    }
    return half;
}

} // namespace

// The heights every shape derives from the row's amplitude and offset.
struct CCurveGenerator::Levels
{
    Levels(int amplitude, int offset)
    {
        const int a = int(float(amplitude) * AmplitudeFactor);
        const int o = int(float(offset) * OffsetFactor);
        sineHalf = float(a * 0.02 * double(Midpoint));
        centre = float(int((o - 50) * double(OffsetStep) + double(Midpoint)));
        squareHeight = int(a / 100.0 * 131070);
        base = int((o - 50) * double(OffsetStep));
    }
    float sineHalf;
    float centre;
    int squareHeight;
    int base;
};

bool CCurveGenerator::Generate(int shape, int amplitude, int phase, int offset, float& ratio)
{
    if (!samples || !std::isfinite(ratio))
        return false;
    if (shape != lastShape) {
        lastShape = shape;
        lastRatio = 0.0f;
    }
    const bool adjust = !(ratio == lastRatio);
    const Levels levels(amplitude, offset);
    bool done = true;
    switch (shape) {
    case 0:
        Sine(levels, phase, ratio, adjust);
        break;
    case 1:
        done = Square(levels, phase, ratio, adjust);
        break;
    case 2:
        done = Triangle(levels, phase, ratio, adjust);
        break;
    case 3:
        Pulse(amplitude, phase, levels.centre, ratio);
        break;
    default:
        std::fill(samples, samples + SampleCount, 0u);
        break;
    }
    lastRatio = ratio;
    return done;
}

void CCurveGenerator::Sine(const Levels& levels, int phase, float& ratio, bool adjust)
{
    float w = AngularStep(ratio, 0.2);
    const float start = float(phase * 0.2);
    const auto value = [&](int i) {
        return int(SinF(float(i * double(w) + start)) * levels.sineHalf + levels.centre);
    };
    if (adjust) {
        // The ratio creeps up until the last sample lands where the first one is.
        const int first = int(SinF(start) * levels.sineHalf + levels.centre);
        for (int i = 0; value(SampleCount - 1) != first && i < SineSearchLimit; ++i) {
            const float next = float(ratio + 0.00001);
            if (next == ratio)
                break; // too large to creep in single precision
            ratio = next;
            w = AngularStep(ratio, 0.2);
        }
    }
    for (int i = 0; i < SampleCount; ++i)
        samples[i] = Store(value(i));
}

// Low (0) and high (the square height) in turns of a half period, shifted 2 samples per unit
// of phase.
bool CCurveGenerator::Square(const Levels& levels, int phase, float& ratio, bool adjust)
{
    const int half = AdjustedHalfPeriod(ratio, adjust);
    if (half < 1)
        return false;
    const int shift = 2 * std::clamp(phase, 0, MaxPhase);
    for (int i = 0; i < SampleCount; ++i) {
        const bool high = ((i + shift) / half) % 2 == 1;
        samples[i] = Store(qint64(levels.base) + (high ? levels.squareHeight : 0));
    }
    return true;
}

// Rises and falls by the slope height / half period; each half period starts from the raw
// value the previous one ended on.
bool CCurveGenerator::Triangle(const Levels& levels, int phase, float& ratio, bool adjust)
{
    const int half = AdjustedHalfPeriod(ratio, adjust);
    if (half < 1)
        return false;
    const float slope = float(double(levels.squareHeight) / half);
    const int shift = 2 * std::clamp(phase, 0, MaxPhase);
    int startValue = levels.base;
    int previous = levels.base;
    for (int j = 0; j < shift + SampleCount; ++j) {
        const int segment = j / half;
        const int into = j - segment * half;
        if (into == 0 && segment > 0)
            startValue = previous;
        const int raw = segment % 2 == 0 ? int(float(into) * slope + float(startValue))
                                         : int(float(startValue) - float(into) * slope);
        if (j >= shift)
            samples[j - shift] = Store(raw);
        previous = raw;
    }
    return true;
}

// A sine of twice the frequency under a triangular envelope that peaks at sample 100.
void CCurveGenerator::Pulse(int amplitude, int phase, float centre, float ratio)
{
    const int a = int(float(amplitude / 2) * AmplitudeFactor);
    const float height = float(a * 0.001 * double(Midpoint));
    const float w = AngularStep(ratio, 0.4);
    const float start = float(phase * 0.2);
    for (int i = 0; i < SampleCount; ++i) {
        const float envelope = i <= 100 ? 0.5f * float(i) : 100.0f - 0.5f * float(i);
        const float s = SinF(float(i * double(w) + start));
        samples[i] = Store(int(s * (envelope * height) + centre));
    }
}
