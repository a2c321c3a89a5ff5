#pragma once
// The values one track (a fixture, a beam of a fixture or a pixel of an LED matrix) takes on
// every frame of the bound effect: one byte per frame in each array of its kind. Only the
// arrays of the generator's track kind are sized; the others stay empty.

#include <QtGlobal>
#include <array>
#include <vector>

class CPatchFixture;

using CByteTrack = std::vector<quint8>;

// The byte of a frame; 0 for a frame the array does not hold.
inline quint8 ByteAt(const CByteTrack& bytes, int frame)
{
    return frame >= 0 && size_t(frame) < bytes.size() ? bytes[size_t(frame)] : 0;
}

class CEffectTrack
{
public:
    CEffectTrack(CPatchFixture* fixture, int beam)
        : fixture(fixture)
        , beam(beam)
    {
    }

    // Colour form: red, green, blue, white (indexed by RgbwChannel) as the effect computed
    // them, and after intensity and saturation as the previews and the steps play them.
    std::array<CByteTrack, 4> computed;
    std::array<CByteTrack, 4> output;
    // Position form.
    CByteTrack panCoarse, panFine, tiltCoarse, tiltFine;
    // Curve form.
    CByteTrack coarse, fine;

    CPatchFixture* fixture = nullptr; // not owned (the document's); null where nothing is driven
    int beam = -1; // beam of that fixture; -1 where a matrix pixel has no member
};
