#pragma once
// What every effect shares. An effect lives while its editor is open: the editor creates it,
// the generator owns it once bound. Behaviour is chosen by the type code, never by virtual calls;
// the destructor is the only virtual operation.

#include <QtGlobal>

class CEffect
{
public:
    // The type codes; 10..13 form the matrix group, the only kinds with rows and columns.
    enum Type {
        Gradient = 1,
        Sequencer = 2,
        Curve = 3,
        PanTilt = 4,
        MatrixAnim = 10,
        MatrixGif = 11,
        MatrixMedia = 12,
        MatrixText = 13
    };

    CEffect(int count, int type, bool sixteenBit = false)
        : count(count)
        , sixteenBit(sixteenBit ? 1 : 0)
        , type(type)
    {
    }
    virtual ~CEffect() = default;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    static bool IsMatrixType(int type) { return type >= MatrixAnim && type <= MatrixText; }

    int count = 0; // tracks driven: fixtures, beams or matrix pixels
    int phase = 0; // lag between consecutive tracks in percent (pan/tilt only)
    quint8 sixteenBit = 0; // fine bytes are produced too
    int type = 0;
};
