#pragma once
// Fills the 200 samples (0..65535) of one curve row: sine, square, triangle or pulse. Sine,
// square and triangle first nudge the row's ratio until the 200 samples hold whole cycles, so
// that the curve loops without a jump; the nudged ratio is written back into the row.

#include <QtGlobal>

class CCurveGenerator
{
public:
    static constexpr int SampleCount = 200;
    static constexpr int Maximum = 65535;
    static constexpr float Midpoint = 32767.5f;
    static constexpr float AmplitudeFactor = 50.0f / 255.0f;
    static constexpr float OffsetFactor = 100.0f / 255.0f;

    // Fills `samples` from the row's values; `ratio` is the row's own and may be rewritten.
    // False, with the samples left as they were, when no samples are set or the ratio gives
    // no period (above 800 for square and triangle, or not a finite number).
    bool Generate(int shape, int amplitude, int phase, int offset, float& ratio);

    quint32* samples = nullptr; // the current row's 200 samples; not owned
    int lastShape = 0; // a row of another shape is adjusted afresh
    float lastRatio = 0.0f; // the ratio the previous computation left

private:
    struct Levels;
    void Sine(const Levels& levels, int phase, float& ratio, bool adjust);
    bool Square(const Levels& levels, int phase, float& ratio, bool adjust);
    bool Triangle(const Levels& levels, int phase, float& ratio, bool adjust);
    void Pulse(int amplitude, int phase, float centre, float ratio);
};
