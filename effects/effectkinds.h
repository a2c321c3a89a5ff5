#pragma once
// Every effect kind in one place: the class each type code is built as, and what the effects
// pane needs to offer and open it. A new kind is a type code, its class, a case in KindIndex
// and in Visit, and a row in the table; a kind left out of any of them, or one the generator or
// the step writer has no overload for, does not compile.

#include "base/uitextnames.h"
#include "effects/availableeffects.h"
#include "effects/curveeffect.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/gradienteffect.h"
#include "effects/matrixeffects.h"
#include "effects/pantilteffect.h"
#include "effects/trichroeffect.h"

#include <iterator>
#include <type_traits>

namespace EffectKinds {

struct CKind
{
    CEffect::Type type;
    const char* icon; // the pane's icon: ":/BVProject/Images/Effects/<icon>.png"
    int text; // the pane's label, a UI text
    bool CAvailableEffects::*allowedBy; // the selection flag that offers the kind
    CEffectGenerator::TrackKind tracks; // what the kind's tracks hold
    bool perBeam; // one track per selected beam; otherwise one per fixture or matrix cell
    // The neutral levels set on the selection before editing: pan and tilt centred, the other
    // channels at their defaults.
    bool centre;
    bool otherDefaults;
};

// The row of a type code in kKinds, -1 for a code that is no kind. No default: a new type code
// left out here does not compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr int KindIndex(int type)
{
    switch (CEffect::Type(type)) {
    case CEffect::Gradient:
        return 0;
    case CEffect::Sequencer:
        return 1;
    case CEffect::Curve:
        return 2;
    case CEffect::PanTilt:
        return 3;
    case CEffect::MatrixAnim:
        return 4;
    case CEffect::MatrixGif:
        return 5;
    case CEffect::MatrixMedia:
        return 6;
    case CEffect::MatrixText:
        return 7;
    }
    return -1;
}
#pragma GCC diagnostic pop

using CAvail = CAvailableEffects;
using CGen = CEffectGenerator;

// One row per kind, in the order the pane lists them: type, icon, label, allowed by, tracks,
// per beam, centre, other defaults.
// clang-format off
inline constexpr CKind kKinds[] = {
    { CEffect::Gradient,    "Gradient", Txt::Gradient,  &CAvail::color,   CGen::ColorTracks,    false, true,  false },
    { CEffect::Sequencer,   "Color",    Txt::Sequencer, &CAvail::color,   CGen::ColorTracks,    true,  true,  false },
    { CEffect::Curve,       "Curve",    Txt::Curve,     &CAvail::curve,   CGen::CurveTracks,    false, false, true },
    { CEffect::PanTilt,     "PanTilt",  Txt::PanTilt,   &CAvail::panTilt, CGen::PositionTracks, true,  true,  false },
    { CEffect::MatrixAnim,  "Matrix",   Txt::Matrix,    &CAvail::matrix,  CGen::ColorTracks,    true,  true,  false },
    { CEffect::MatrixGif,   "GIF",      Txt::Animated,  &CAvail::matrix,  CGen::ColorTracks,    true,  true,  true },
    { CEffect::MatrixMedia, "Media",    Txt::Media,     &CAvail::matrix,  CGen::ColorTracks,    true,  true,  true },
    { CEffect::MatrixText,  "Text",     Txt::Text,      &CAvail::matrix,  CGen::ColorTracks,    true,  true,  true },
};
// clang-format on

constexpr bool RowsFollowKindIndex()
{
    for (int i = 0; i < int(std::size(kKinds)); ++i) {
        if (KindIndex(kKinds[i].type) != i)
            return false;
    }
    return true;
}
static_assert(std::size(kKinds) == CEffect::KindCount, "one row per kind");
static_assert(RowsFollowKindIndex(), "rows in KindIndex order");

// The row of a type code, null for a code that is no kind.
inline const CKind* Find(int type)
{
    const int index = KindIndex(type);
    return index >= 0 ? &kKinds[index] : nullptr;
}

namespace Detail {

    // The effect as the kind's class, const when the effect is.
    template <class Kind, class Effect> auto& As(Effect& effect)
    {
        using Target = std::conditional_t<std::is_const_v<Effect>, const Kind, Kind>;
        return static_cast<Target&>(effect);
    }

}

// Calls f with the effect as the class of the kind it was built as; a bare effect (or one of
// another class) is not passed on. f takes every kind's class, or a base it shares with others:
// a kind f has no overload for does not compile.
template <class Effect, class F> void Visit(Effect& object, F&& f)
{
    static_assert(std::is_base_of_v<CEffect, std::remove_const_t<Effect>>);
    std::conditional_t<std::is_const_v<Effect>, const CEffect, CEffect>& effect = object;
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
    switch (CEffect::Type(effect.BuiltKind())) {
    case CEffect::Gradient:
        f(Detail::As<CGradientEffect>(effect));
        return;
    case CEffect::Sequencer:
        f(Detail::As<CTrichroEffect>(effect));
        return;
    case CEffect::Curve:
        f(Detail::As<CCurveEffect>(effect));
        return;
    case CEffect::PanTilt:
        f(Detail::As<CPanTiltEffect>(effect));
        return;
    case CEffect::MatrixAnim:
        f(Detail::As<CMatrixAnimEffect>(effect));
        return;
    case CEffect::MatrixGif:
        f(Detail::As<CMatrixGifEffect>(effect));
        return;
    case CEffect::MatrixMedia:
        f(Detail::As<CMatrixMediaEffect>(effect));
        return;
    case CEffect::MatrixText:
        f(Detail::As<CMatrixTextEffect>(effect));
        return;
    }
#pragma GCC diagnostic pop
}

// Lambdas joined into one overload set, for Visit.
template <class... Fs> struct Overloaded : Fs...
{
    using Fs::operator()...;
};
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The effect as a colour effect when its kind is one, else null.
inline const CColorEffect* AsColor(const CEffect& effect)
{
    const CColorEffect* color = nullptr;
    Visit(effect,
        Overloaded {
            [&color](const CColorEffect& kind) { color = &kind; }, [](const CEffect&) {} });
    return color;
}

}
