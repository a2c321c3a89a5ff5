#pragma once
// What every effect shares. An effect lives while its editor is open: the editor creates it,
// the generator owns it once bound. Behaviour is chosen by the kind the effect was built as
// (effects/effectkinds.h), never by virtual calls; the destructor is the only virtual operation.

#include <QtGlobal>

class CCurveEffect;
class CGradientEffect;
class CMatrixAnimEffect;
class CMatrixGifEffect;
class CMatrixMediaEffect;
class CMatrixTextEffect;
class CPanTiltEffect;
class CTrichroEffect;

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
    static constexpr int KindCount = 8;

    // A bare effect of that type code: it holds no kind's data, so nothing computes it or
    // writes it out.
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

    // The type code of the kind class that built this effect, 0 for a bare effect or any other
    // class: the kinds are told apart by it, so that a type code never stands for a class the
    // effect is not.
    int BuiltKind() const { return m_builtKind; }

    int count = 0; // tracks driven: fixtures, beams or matrix pixels
    int phase = 0; // lag between consecutive tracks in percent (pan/tilt only)
    quint8 sixteenBit = 0; // fine bytes are produced too
    int type = 0;

protected:
    // Only the kind classes can make one: an effect built with it is of its type code's class.
    class CKindKey
    {
        friend class CCurveEffect;
        friend class CGradientEffect;
        friend class CMatrixAnimEffect;
        friend class CMatrixGifEffect;
        friend class CMatrixMediaEffect;
        friend class CMatrixTextEffect;
        friend class CPanTiltEffect;
        friend class CTrichroEffect;
        CKindKey() { } // user-provided, so that no one else builds one as an aggregate
    };

    CEffect(int count, int type, bool sixteenBit, CKindKey)
        : CEffect(count, type, sixteenBit)
    {
        m_builtKind = type;
    }

private:
    int m_builtKind = 0;
};
