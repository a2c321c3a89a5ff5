// The effect kinds: each kind class is handed on as itself, an effect that was not built as a
// kind is handed on as none, and the table's rows meet the selection flags.

#include "common/bvtest.h"
#include "effects/effectkinds.h"

#include <QFont>
#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// A colour effect with a kind's type code that is not that kind's class.
class CLookalikeEffect : public CColorEffect
{
public:
    // The base class gets the Gradient type code, so type reads as a gradient although the object
    // is no CGradientEffect. Only a check on how the object was built can tell the two apart.
    CLookalikeEffect()
        : CColorEffect(1, Gradient, false, true, false)
    {
    }
};

using CMaker = std::function<std::unique_ptr<CEffect>()>;

}

// Qt Test keeps column values by meta type, so the maker has to be declared before addColumn and
// QFETCH name it. The macro specialises a Qt template and must stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(CMaker)

class TestEffectKinds : public QObject
{
    Q_OBJECT

private slots:
    // Rows carry a maker rather than a finished effect, since a unique_ptr cannot be copied into
    // the table. Each run then builds and owns its own object.
    void everyKindIsHandedOnAsItsClass_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<CMaker>("make");
        QTest::addColumn<bool>("color");
        // The parameters put color before make, while the values are streamed as type, make, color
        // to match the column order. Streaming them in another order would trip Qt Test's type
        // check on the columns.
        auto row = [](const char* name, int type, bool color, CMaker make) {
            QTest::newRow(name) << type << make << color;
        };
        row("gradient", CEffect::Gradient, true,
            [] { return std::make_unique<CGradientEffect>(2, false, false, false, 1000); });
        row("sequencer", CEffect::Sequencer, true,
            [] { return std::make_unique<CTrichroEffect>(2, 120, false, false, false); });
        row("curve", CEffect::Curve, false,
            [] { return std::make_unique<CCurveEffect>(2, false, 1, 1000); });
        row("pan/tilt", CEffect::PanTilt, false,
            [] { return std::make_unique<CPanTiltEffect>(2, false); });
        row("matrix animation", CEffect::MatrixAnim, true,
            [] { return std::make_unique<CMatrixAnimEffect>(1, 2, 120, false, false, false); });
        row("GIF", CEffect::MatrixGif, true,
            [] { return std::make_unique<CMatrixGifEffect>(1, 2, 120, false, false, false); });
        row("media", CEffect::MatrixMedia, true,
            [] { return std::make_unique<CMatrixMediaEffect>(1, 2, 120, false, false, false); });
        row("text", CEffect::MatrixText, true, [] {
            return std::make_unique<CMatrixTextEffect>(1, 2, 120, false, false, false, "A", QFont(),
                0, 0, 0, MakeRgbw(255, 255, 255), Rgbw {});
        });
    }
    void everyKindIsHandedOnAsItsClass()
    {
        QFETCH(int, type);
        QFETCH(CMaker, make);
        QFETCH(bool, color);
        // The effect stays owned here until the end of the row, because the checks below compare
        // its address with the one handed on.
        const std::unique_ptr<CEffect> effect = make();
        QCOMPARE(effect->type, type);
        QCOMPARE(effect->BuiltKind(), type);
        const CEffect* handed = nullptr;
        int calls = 0;
        // The generic lambda accepts whichever class is handed on, and as_const makes this a visit
        // of a const effect. A failing QVERIFY inside returns from the lambda alone, so the checks
        // after the visit still run.
        EffectKinds::Visit(std::as_const(*effect), [&](const auto& kind) {
            handed = &kind;
            ++calls;
            // The static type handed on is the object's own class.
            QVERIFY(typeid(kind) == typeid(*effect));
        });
        QCOMPARE(calls, 1);
        // Equal addresses show that the visitor got the effect itself and not a copy.
        QCOMPARE(handed, effect.get());
        QCOMPARE(EffectKinds::AsColor(*effect) != nullptr, color);
        // The row is looked up by type code and checked for null before it is read, as QVERIFY
        // leaves the test on failure.
        const EffectKinds::CKind* row = EffectKinds::Find(type);
        QVERIFY(row);
        QCOMPARE(int(row->type), type);
    }

    void effectsNotBuiltAsAKindAreNone_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 0; type <= 14; ++type)
            QTest::addRow("bare %d", type) << type;
    }
    void effectsNotBuiltAsAKindAreNone()
    {
        // A type code alone never makes an effect be read as a class it is not.
        QFETCH(int, type);
        // A plain CEffect keeps whatever code it is given, yet its built kind stays 0, which
        // stands for none.
        CEffect bare(1, type);
        QCOMPARE(bare.BuiltKind(), 0);
        int calls = 0;
        // This visit passes a non-const effect and a CEffect& callback. The counter is shared with
        // the lookalike's visit below, so it must still be 0 after both.
        EffectKinds::Visit(bare, [&calls](CEffect&) { ++calls; });
        QCOMPARE(calls, 0);
        QVERIFY(!EffectKinds::AsColor(bare));

        // The lookalike does not depend on the row's type, so the same check repeats for every
        // row.
        CLookalikeEffect lookalike;
        QCOMPARE(lookalike.BuiltKind(), 0);
        EffectKinds::Visit(lookalike, [&calls](CEffect&) { ++calls; });
        QCOMPARE(calls, 0);
    }

    void theSelectionAllowsByTheRowsFlag_data()
    {
        // The flag is an index into the array of pointers that the test builds: 0 colour, 1 curve,
        // 2 pan/tilt, 3 matrix.
        QTest::addColumn<int>("flag");
        QTest::addColumn<QList<int>>("allowed");
        const QList<int> matrixKinds { CEffect::MatrixAnim, CEffect::MatrixGif,
            CEffect::MatrixMedia, CEffect::MatrixText };
        QTest::newRow("colour") << 0 << QList<int> { CEffect::Gradient, CEffect::Sequencer };
        QTest::newRow("curve") << 1 << QList<int> { CEffect::Curve };
        QTest::newRow("pan/tilt") << 2 << QList<int> { CEffect::PanTilt };
        QTest::newRow("matrix") << 3 << matrixKinds;
    }
    void theSelectionAllowsByTheRowsFlag()
    {
        QFETCH(int, flag);
        QFETCH(QList<int>, allowed);
        CAvailableEffects available;
        // The order must match the flag numbers in the data rows. Swapping two entries would set
        // the wrong selection flag for both rows.
        bool* flags[]
            = { &available.color, &available.curve, &available.panTilt, &available.matrix };
        *flags[flag] = true;
        // Refusals are tested as well as permissions: with the curve flag alone, Curve must be
        // allowed and every other code from 0 to 14 refused.
        for (int type = 0; type <= 14; ++type)
            QCOMPARE(available.Allows(type), allowed.contains(type));
    }
};

BV_TEST_MAIN(TestEffectKinds)
#include "tst_effectkinds.moc"
