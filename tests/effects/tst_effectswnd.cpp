// The effects pane offscreen: the kinds offered per selection, opening the sequencer (neutral
// levels, flags, panels, the previewing editor) and leaving it with Cancel, the preview's
// bytes in the edit bank tick by tick, on fixtures and on an LED matrix.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorchooser.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "effects/effect.h"
#include "effects/effectshost.h"
#include "effects/effectswnd.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "effectsdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>

using namespace EffectsDoc;

namespace {

// Stands for the main window and the palettes, and writes down what it is asked.
class CFakeHost : public CEffectsHost, public CPalettePanels
{
public:
    // The editor comes in when it opens and null when it closes. The tests keep it in preview and
    // call PreviewTick on it themselves, so the time that passes in the preview is exactly what
    // they pass in.
    void RegisterPreview(CEffectWnd* editor) override
    {
        preview = editor;
        calls << (editor ? "register" : "unregister");
    }
    void EnableEditing(bool on) override { calls << (on ? "editing on" : "editing off"); }
    void RefreshSteps() override { calls << "steps"; }
    // Null while the panel is hidden, although the picker itself lives on. An editor therefore
    // gets a picker only if the panel is up by the time it asks.
    CColorPicker* ColorPanel() const override { return colorShown ? picker.get() : nullptr; }
    void ShowColorPanel() override { colorShown = true; }
    void HideColorPanel() override { colorShown = false; }
    void ShowPanTiltPanel() override { panTiltShown = true; }
    void HidePanTiltPanel() override { panTiltShown = false; }

    CEffectWnd* preview = nullptr;
    // One log for calls of different kinds, so the tests can check their order as well as their
    // presence.
    QStringList calls;
    std::unique_ptr<CColorPicker> picker
        = std::make_unique<CColorPicker>(true, false, true, nullptr);
    bool colorShown = false;
    // Starts as shown, the opposite of colorShown, so that a pan/tilt panel hidden and not brought
    // back shows up as false after Cancel.
    bool panTiltShown = true;
};

// The types whose items the pane shows.
QList<int> ShownTypes(const CEffectsWnd& window)
{
    // The pane is never shown on screen, so isVisible would be false for all items; isHidden tells
    // only which ones were hidden explicitly. The result follows the order of the type list, and
    // the caller compares it with a list built in that same order.
    QList<int> shown;
    for (int type : { 1, 2, 3, 4, 10, 11, 12, 13 }) {
        if (!window.Item(type)->isHidden())
            shown << type;
    }
    return shown;
}

// The effects pane on a document, plugged into the fake host.
struct CPane
{
    explicit CPane(CProjectDoc& doc)
        : window(&doc)
    {
        // Both links are made before any kind is opened, because opening already calls the host
        // and asks for the colour panel.
        window.SetHost(&host);
        window.SetPalettePanels(&host);
    }
    // The available kinds have to be worked out first: choosing an item that is hidden opens
    // nothing. The result is null when no editor opened or when it is of another class, so callers
    // check it before use.
    CTrichroEffectWnd* OpenSequencer()
    {
        window.UpdateAvailableEffects();
        window.OnSelChanged(window.Item(CEffect::Sequencer));
        return qobject_cast<CTrichroEffectWnd*>(window.Editor());
    }

    // Declared before the window so that it is destroyed after it: the window keeps pointers to
    // the host for its whole life.
    CFakeHost host;
    CEffectsWnd window;
};

// Six RGB fixtures selected, a scene current, the colour panel up and the sequencer open.
struct CRgbSequencer
{
    // The order matters. Without a current item or a selection no kind is offered, and the panel
    // state has to be set before the editor opens.
    CRgbSequencer()
    {
        doc.CreateScene(0, "Scene");
        Select(doc, PatchRow(doc, AddProfile(doc, "R G B"), 6));
        pane.host.colorShown = true;
        editor = pane.OpenSequencer();
    }

    // The document comes first because the pane is built on it and must be gone before it is
    // destroyed.
    CProjectDoc doc;
    CPane pane { doc };
    CTrichroEffectWnd* editor = nullptr;
};

// What the preview shows of a track: trunc(a * (1 - f) + b * f) of the frames it stands
// between.
quint8 Blended(const CByteTrack& track, int current, int next, float f)
{
    // The sum is cut, not rounded, and only after both products are added: from 100 to 200 at two
    // thirds it is 166.67, so 166. At f = 0 it is exactly the current frame's byte. Comparisons
    // are exact, so another formula here could differ by one.
    return quint8(float(track[size_t(current)]) * (1.0f - f) + float(track[size_t(next)]) * f);
}

}

// Each test builds its own document and pane, so none depends on what another left behind. A slot
// ending in _data supplies the rows for the slot of the same name.
class TestEffectsWnd : public QObject
{
    Q_OBJECT

private slots:
    void kindsShownPerSelection_data()
    {
        // A key that the test turns into fixtures and matrices; the other columns are the flags
        // expected in Available(). Two rules show in the rows: colour fixtures mixed with dimmers
        // get no kind at all, and the matrix kinds need every selected fixture to belong to one
        // matrix, though not the whole matrix.
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<bool>("panTilt");
        QTest::addColumn<bool>("curve");
        QTest::addColumn<bool>("matrix");
        QTest::newRow("no current item") << "no item" << false << false << false << false << false;
        QTest::newRow("nothing selected") << "none" << false << false << false << false << false;
        QTest::newRow("RGB fixtures") << "rgb" << true << false << false << true << false;
        QTest::newRow("RGB moving heads") << "rgb pt" << true << false << true << true << false;
        QTest::newRow("RGB and CMY") << "rgb cmy" << true << false << false << true << false;
        QTest::newRow("dimmers") << "dimmers" << true << true << false << true << false;
        QTest::newRow("a bar with one dimmer")
            << "master" << true << true << false << true << false;
        QTest::newRow("RGB and dimmers mixed")
            << "rgb dimmer" << false << false << false << false << false;
        QTest::newRow("one whole matrix") << "matrix" << true << false << false << true << true;
        QTest::newRow("part of one matrix") << "part" << true << false << false << true << true;
        QTest::newRow("members of two matrices")
            << "two matrices" << true << false << false << true << false;
        QTest::newRow("a matrix and a free fixture")
            << "matrix free" << true << false << false << true << false;
    }
    void kindsShownPerSelection()
    {
        QFETCH(QString, selection);
        QFETCH(bool, color);
        QFETCH(bool, dimmerMode);
        QFETCH(bool, panTilt);
        QFETCH(bool, curve);
        QFETCH(bool, matrix);
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B", "Rgb.vxp");
        CProjectProfile* head = AddProfile(doc, "P T R G B", "Head.vxp");
        CProjectProfile* cmy = AddProfile(doc, "C M Y", "Cmy.vxp");
        CProjectProfile* dimmer = AddProfile(doc, "D", "Dim.vxp");
        // "no item" selects the same heads as "rgb pt", which are offered colour, pan/tilt and
        // curve. The missing scene is the only difference, so it alone accounts for the empty
        // list.
        if (selection != "no item")
            doc.CreateScene(0, "Scene");
        QList<CPatchFixture*> fixtures;
        QList<CMatrix*> matrices;
        if (selection == "rgb") {
            fixtures = PatchRow(doc, rgb, 3);
        } else if (selection == "rgb pt" || selection == "no item") {
            fixtures = PatchRow(doc, head, 2);
        } else if (selection == "rgb cmy") {
            // The second row goes on universe index 1, so the two do not share addresses.
            fixtures = PatchRow(doc, rgb, 1) + PatchRow(doc, cmy, 1, 1);
        } else if (selection == "dimmers") {
            fixtures = PatchRow(doc, dimmer, 4);
        } else if (selection == "master") {
            fixtures = PatchRow(doc, BeamProfile(doc, "D", "W", 4), 1);
        } else if (selection == "rgb dimmer") {
            fixtures = PatchRow(doc, rgb, 1) + PatchRow(doc, dimmer, 1, 1);
        } else if (selection != "none") {
            // The four matrix selections all start from this matrix of two cells; "matrix" uses it
            // unchanged.
            CMatrix* first = AddMatrix(doc, rgb, 1, 2, 1, { { 0, 0 }, { 1, 0 } });
            fixtures = first->Members();
            matrices = { first };
            if (selection == "part") {
                // One of the two members stays selected while the matrix itself is still passed to
                // Select. The matrix kinds must remain on offer.
                fixtures.removeLast();
            } else if (selection == "two matrices") {
                CMatrix* second = AddMatrix(doc, rgb, 2, 1, 1, { { 0, 0 } }, 100);
                fixtures += second->Members();
                matrices << second;
            } else if (selection == "matrix free") {
                fixtures += PatchRow(doc, rgb, 1, 1);
            }
        }
        Select(doc, fixtures, matrices);

        SetLanguage(LangEnglish);
        CPane pane(doc);
        pane.window.UpdateAvailableEffects();
        const CAvailableEffects& available = pane.window.Available();
        QCOMPARE(available.color, color);
        QCOMPARE(available.dimmerMode, dimmerMode);
        QCOMPARE(available.panTilt, panTilt);
        QCOMPARE(available.curve, curve);
        QCOMPARE(available.matrix, matrix);
        // The condition also protects first(), which must not be called on the empty list of the
        // rows without a matrix.
        QCOMPARE(available.selectedMatrix, matrix ? matrices.first() : nullptr);
        // Of the allowed kinds, those with an editor are shown.
        QList<int> shown;
        // Built in the order ShownTypes reports. For the whole RGB matrix that is gradient,
        // sequencer, curve and the four matrix kinds: seven items.
        if (color)
            shown << CEffect::Gradient << CEffect::Sequencer;
        if (curve)
            shown << CEffect::Curve;
        if (panTilt)
            shown << CEffect::PanTilt;
        if (matrix)
            shown << CEffect::MatrixAnim << CEffect::MatrixGif << CEffect::MatrixMedia
                  << CEffect::MatrixText;
        QCOMPARE(ShownTypes(pane.window), shown);
        // An empty list says what brings the kinds.
        QCOMPARE(pane.window.List()->ShowsHint(), shown.isEmpty());
        QVERIFY(!pane.window.List()->Hint().isEmpty());
        // A click on a kind that is not shown opens nothing.
        for (int type : { 1, 2, 3, 4, 10, 11, 12, 13 }) {
            // Each row has a hidden kind to try: the matrix rows lack pan/tilt and the others lack
            // the matrix kinds. One attempt is enough.
            if (pane.window.Item(type)->isHidden()) {
                pane.window.OnSelChanged(pane.window.Item(type));
                break;
            }
        }
        QVERIFY(!pane.window.Editor());
        // A refused click must also leave the document free, since hold is what an open editor
        // sets.
        QVERIFY(!doc.hold());
    }

    void openingAndCancellingTheSequencer_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("dimmerMode");
        QTest::newRow("colour fixtures") << "R G B W P T" << false;
        QTest::newRow("dimmers") << "D" << true;
    }
    void openingAndCancellingTheSequencer()
    {
        QFETCH(QString, profile);
        QFETCH(bool, dimmerMode);
        CProjectDoc doc;
        doc.CreateScene(0, "Scene");
        CProjectProfile* kind = AddProfile(doc, profile);
        const QList<CPatchFixture*> fixtures = PatchRow(doc, kind, 3);
        Select(doc, fixtures);
        // A level that none of the neutral values equals, so a channel that opening left alone can
        // be told from one it set.
        doc.edit().Fill(99);
        CPane pane(doc);
        // Opening shows the panel in both rows, and Cancel has to bring back the earlier state.
        // Starting it shown for colours and hidden for dimmers catches both a panel that is always
        // closed and one that is left open.
        const bool colorPanelBefore = !dimmerMode;
        pane.host.colorShown = colorPanelBefore;

        CTrichroEffectWnd* editor = pane.OpenSequencer();
        QVERIFY(editor);
        QCOMPARE(pane.host.preview, editor);
        QCOMPARE(pane.window.EditorType(), int(CEffect::Sequencer));
        QVERIFY(pane.window.List()->isHidden());
        QVERIFY(!pane.window.ButtonBox()->isHidden());
        QVERIFY(doc.hold() && doc.effectMode() && doc.skipColor());
        // Only dimmer mode takes over the dimmers; colours are taken over in both rows and
        // movement in neither.
        QCOMPARE(doc.skipDimmer(), dimmerMode);
        QVERIFY(!doc.skipMovement());
        QVERIFY(pane.host.colorShown); // the editor edits its colours with it
        QCOMPARE(editor->Context().picker, pane.host.picker.get());
        QCOMPARE(editor->Context().dimmerMode, dimmerMode);
        // Normal editing is switched off before the preview is registered.
        QCOMPARE(pane.host.calls, QStringList({ "editing off", "register" }));
        // Neutral levels: colours dark, whites full, pan and tilt centred.
        if (dimmerMode) {
            QCOMPARE(doc.edit().At(0, 0), 99); // a dimmer keeps its level
        } else {
            // The first fixture starts at address 0, so in "R G B W P T" white is channel 3, pan 4
            // and tilt 5.
            QCOMPARE(doc.edit().At(0, 3), 255);
            QCOMPARE(doc.edit().At(0, 4), 127);
            QCOMPARE(doc.edit().At(0, 5), 127);
        }
        QCOMPARE(pane.window.Generator().TrackCount(), 3);

        // Emptied so that the comparison below sees only what Cancel asks for.
        pane.host.calls.clear();
        pane.window.OnCancel();
        QVERIFY(!pane.window.Editor());
        QVERIFY(!pane.host.preview);
        QVERIFY(!pane.window.List()->isHidden());
        // A scroll area holds a single widget, so this proves that the list is back in its place
        // and not merely unhidden.
        QCOMPARE(pane.window.findChild<QScrollArea*>()->widget(), pane.window.List());
        QVERIFY(pane.window.ButtonBox()->isHidden());
        QVERIFY(!doc.hold() && !doc.effectMode() && !doc.skipColor() && !doc.skipDimmer());
        QCOMPARE(pane.host.colorShown, colorPanelBefore);
        QVERIFY(pane.host.panTiltShown);
        // The reverse of opening: the preview is withdrawn before editing comes back, and the
        // steps are refreshed last.
        QCOMPARE(pane.host.calls, QStringList({ "unregister", "editing on", "steps" }));
        // No track points at the selection any more.
        QCOMPARE(pane.window.Generator().TrackCount(), 0);
        QVERIFY(!pane.window.Generator().Effect());

        // The pane opens again as new.
        QVERIFY(pane.OpenSequencer());
        QVERIFY(doc.hold());
    }

    // Eight fixtures over two universes, RGBW and CMY: after 48 ticks of 40 ms at 120 ms a
    // step the preview has moved 16 frames on and shows that frame exactly, two ticks later
    // two thirds of the way to the next.
    void sequencerOnEightFixturesPreviewedFiftyTicks()
    {
        CProjectDoc doc;
        doc.CreateScene(0, "Scene");
        CProjectProfile* rgbw = AddProfile(doc, "R G B W", "Rgbw.vxp");
        CProjectProfile* cmy = AddProfile(doc, "C M Y", "Cmy.vxp");
        // RGBW and CMY rows on both universes, so addressing and inversion are checked together.
        // The last CMY fixture starts at 509 and takes 509, 510 and 511, the final channels of its
        // universe.
        const QList<CPatchFixture*> fixtures = PatchRow(doc, rgbw, 3, 0, 10)
            + PatchRow(doc, cmy, 1, 0, 300) + PatchRow(doc, rgbw, 3, 1, 0)
            + PatchRow(doc, cmy, 1, 1, 509);
        Select(doc, fixtures);
        CPane pane(doc);
        CTrichroEffectWnd* editor = pane.OpenSequencer();
        QVERIFY(editor);
        const CEffectGenerator& generator = pane.window.Generator();
        QCOMPARE(editor->Effect()->period, 120);
        QCOMPARE(editor->Effect()->white, 1);
        QVERIFY(editor->Preview()->Running());
        const int frames = generator.FrameCount();
        QVERIFY(frames > 1);
        const std::vector<CEffectTrack>& tracks = generator.ColorTrackList();
        // One track per fixture, in selection order: expectBank pairs tracks[i] with fixtures[i].
        QCOMPARE(int(tracks.size()), 8);

        // Compares the bank with the tracks at fraction f between two frames. A failed QCOMPARE
        // leaves only this lambda; the test is marked as failed but runs on.
        auto expectBank = [&](int current, int next, float f) {
            for (int i = 0; i < 8; ++i) {
                const CPatchFixture* fixture = fixtures[i];
                const CEffectTrack& track = tracks[size_t(i)];
                const bool isCmy = fixture->Profile() == cmy;
                for (int c = 0; c < (isCmy ? 3 : 4); ++c) {
                    const int shown = Blended(track.output[size_t(c)], current, next, f);
                    // CMY is inverted after the blend has been cut to a byte. From 100 to 200 at
                    // two thirds the blend is 166 and the CMY byte 89; inverting both ends first
                    // would give 88.33, so 88.
                    const int expected = isCmy ? 255 - shown : shown;
                    const int address = fixture->Address() + c;
                    if (address > 511)
                        continue;
                    QCOMPARE(int(doc.edit().At(fixture->Universe(), address)), expected);
                }
            }
        };
        auto colours = [&doc]() {
            // This constructor copies the bytes, so each snapshot in the set stays as it was when
            // the bank changes. Two universes of 512 bytes cover all eight fixtures.
            QByteArray bytes(reinterpret_cast<const char*>(doc.edit().Data()), 2 * 512);
            return bytes;
        };
        QSet<QByteArray> seen;
        // 48 ticks of 40 ms are 1920 ms, which is 16 steps of 120 ms. Each step spans three ticks,
        // so the set also collects blends between frames.
        for (int tick = 1; tick <= 48; ++tick) {
            pane.host.preview->PreviewTick(40);
            seen.insert(colours());
        }
        // The chase moves: every step shows other colours.
        QVERIFY(seen.size() >= std::min(frames, 16));
        // The frames repeat in a loop, so both indexes wrap when there are 16 frames or fewer, or
        // exactly 17.
        const int current = 16 % frames;
        const int next = 17 % frames;
        QCOMPARE(editor->Preview()->Cursor().Current(), current);
        expectBank(current, next, 0.0f);
        // The first fixture once more, straight from the track without Blended, so the check does
        // not rest on the helper alone.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                int(doc.edit().At(0, 10 + i)), int(tracks[0].output[size_t(i)][size_t(current)]));
        pane.host.preview->PreviewTick(40);
        pane.host.preview->PreviewTick(40);
        // 80 ms into a step of 120 ms. Since the blend is cut, the fraction is written as the same
        // division and not as a rounded decimal.
        expectBank(current, next, 80.0f / 120.0f);
        // The CMY fixture at the end of universe 1 stops at 511.
        QCOMPARE(doc.edit().At(2, 0), 0);
    }

    void sequencerOnAMatrix()
    {
        CProjectDoc doc;
        doc.CreateScene(0, "Scene");
        CMatrix* matrix = AddMatrix(doc, BeamProfile(doc, "", "R G B", 2), 1, 2, 2,
            { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } });
        Select(doc, matrix->Members(), { matrix });
        CPane pane(doc);
        CTrichroEffectWnd* editor = pane.OpenSequencer();
        QVERIFY(editor);
        const CEffectGenerator& generator = pane.window.Generator();
        // Each member has two beams side by side, so 2 x 2 cells become 4 columns and 2 rows of
        // pixels, with one track per pixel.
        QCOMPARE(generator.TrackCount(), 8); // 4 x 2 pixels
        QCOMPARE(generator.Columns(), 4);
        QCOMPARE(generator.Rows(), 2);
        QVERIFY(qobject_cast<CMatrixPreviewWnd*>(editor->Preview()));
        // 280 ms at 120 ms a step is two frames and a third of the next, so the comparison below
        // runs on blended values and not on a plain frame.
        for (int tick = 0; tick < 7; ++tick)
            pane.host.preview->PreviewTick(40);
        const CFrameCursor& cursor = editor->Preview()->Cursor();
        const float f = cursor.Fraction(120);
        // Pixel (x, y) is beam x % 2 of member 2y + x / 2.
        for (int pixel = 0; pixel < 8; ++pixel) {
            const CEffectTrack& track = generator.ColorTrackList()[size_t(pixel)];
            // Pixel 5 is x = 1, y = 1: member (5 / 4) * 2 + (5 % 4) / 2 = 2 and beam 5 % 2 = 1.
            // Its three channels start at the member's address + 3.
            const int member = (pixel / 4) * 2 + (pixel % 4) / 2;
            QCOMPARE(track.fixture, matrix->Members()[member]);
            QCOMPARE(track.beam, pixel % 2);
            for (int c = 0; c < 3; ++c) {
                const int address = matrix->Members()[member]->Address() + 3 * (pixel % 2) + c;
                QCOMPARE(int(doc.edit().At(0, address)),
                    int(Blended(track.output[size_t(c)], cursor.Current(), cursor.Next(), f)));
            }
        }
    }

    // The mode decides the controls; Wave always runs two colours.
    void waveForcesTwoColours()
    {
        CRgbSequencer edit;
        CTrichroEffectWnd* editor = edit.editor;
        QCOMPARE(editor->Chooser()->Count(), 8);
        QVERIFY(!editor->ContinueBox()->isEnabled());
        // The enumerator serves as the row index, so the box's rows must stay in the order of the
        // enumeration. Setting the index by code raises the same change signal as a choice by the
        // user.
        editor->ModeBox()->setCurrentIndex(CTrichroEffect::Wave);
        QCOMPARE(editor->Effect()->mode, int(CTrichroEffect::Wave));
        QCOMPARE(editor->Effect()->colorCount, 2);
        QCOMPARE(editor->NumberControl()->Value(), 2);
        QCOMPARE(editor->Chooser()->Count(), 2);
        QVERIFY(!editor->NumberControl()->isEnabled());
        QVERIFY(editor->ContinueBox()->isEnabled());
        editor->ModeBox()->setCurrentIndex(CTrichroEffect::Rainbow);
        // Leaving Wave unlocks the number but does not bring back the eight colours from before.
        QCOMPARE(editor->Effect()->colorCount, 2);
        QVERIFY(editor->NumberControl()->isEnabled());
        editor->ModeBox()->setCurrentIndex(CTrichroEffect::Wagons);
        // Wave had enabled the continue box, so finding it disabled here shows that a mode change
        // also withdraws controls.
        const QList<QWidget*> chaseControls = { editor->DirectionButton(), editor->FadeBox(),
            editor->LoopBox(), editor->ContinueBox() };
        for (QWidget* control : chaseControls)
            QVERIFY(!control->isEnabled());
        QVERIFY(editor->NumberControl()->isEnabled());
        // One change of the number must reach both the effect and the row of colour boxes.
        editor->NumberControl()->SetValue(5);
        QCOMPARE(editor->Effect()->colorCount, 5);
        QCOMPARE(editor->Chooser()->Count(), 5);
    }

    // Speed changes the pace, not the frame shown; intensity changes the output, not the
    // pattern; a colour picked goes into the palette entry of the chosen box.
    void controlsChangeWhatTheySay()
    {
        CRgbSequencer edit;
        CPane& pane = edit.pane;
        CTrichroEffectWnd* editor = edit.editor;
        const CEffectGenerator& generator = pane.window.Generator();
        // 18 is the position for the default period of 120 ms; 20, set below, gives 40 ms.
        QCOMPARE(editor->SpeedControl()->Value(), 18);
        // 280 ms leave the preview 40 ms into a frame, so the speed changes in the middle of a
        // step.
        for (int tick = 0; tick < 7; ++tick)
            editor->PreviewTick(40);
        const int current = editor->Preview()->Cursor().Current();
        editor->SpeedControl()->SetValue(20);
        QCOMPARE(editor->Effect()->period, 40);
        QCOMPARE(editor->Preview()->Period(), 40);
        QCOMPARE(editor->Preview()->Cursor().Current(), current);
        editor->PreviewTick(40);
        // The 40 ms spent in the frame before the change would already fill a step at the new
        // period. Even so, one tick of 40 ms must move on by exactly one frame.
        QCOMPARE(editor->Preview()->Cursor().Current(), (current + 1) % generator.FrameCount());

        // A copy, not a reference: otherwise the comparison after the intensity change would set
        // the track against itself.
        const CByteTrack computed = generator.ColorTrackList()[0].computed[0];
        // The computed bytes hold the pattern and the output bytes the pattern with intensity
        // applied. At 50 each output is half, cut down: 255 becomes 127.
        editor->IntensityControl()->SetValue(50);
        QCOMPARE(generator.ColorTrackList()[0].computed[0], computed);
        for (size_t f = 0; f < computed.size(); ++f)
            QCOMPARE(int(generator.ColorTrackList()[0].output[0][f]), computed[f] / 2);

        // Box 3 has to exist before its rectangle is asked for, and the click has to land inside
        // it.
        editor->Chooser()->SetCount(8);
        QTest::mouseClick(
            editor->Chooser(), Qt::LeftButton, {}, editor->Chooser()->BoxRect(3).center());
        QCOMPARE(editor->Chooser()->Selected(), 3);
        const unsigned char green[4] = { 0, 255, 0, 0 };
        // Goes through the picker the editor was given on opening, which is why the fixture of
        // this test has the colour panel up beforehand. The colour must arrive in the effect's
        // palette and in the chosen box.
        pane.host.picker->Wheel()->SetColor(green, false);
        QCOMPARE(editor->Effect()->colors[3], MakeRgbw(0, 255, 0, 0));
        QCOMPARE(editor->Chooser()->Color(3), (CColorChooser::Rgbw { 0, 255, 0, 0 }));
    }

    void previewGeometry_data()
    {
        // A cell is the smaller of width / columns and height / rows in whole pixels, and the area
        // is centred with the odd pixel cut. For the narrow strip 50 / 8 = 6, so the area is 48 x
        // 6, at x = (50 - 48) / 2 = 1 and y = (20 - 6) / 2 = 7. In the tall grid the width
        // decides: 100 / 4 = 25 against 300 / 2 = 150.
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("cells"); // tracks, or columns x rows
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("cell");
        QTest::newRow("one fixture: one square as high as the strip")
            << false << QSize(400, 20) << QSize(1, 1) << QRect(190, 0, 20, 20) << 20;
        QTest::newRow("strip of eight")
            << false << QSize(405, 20) << QSize(8, 1) << QRect(122, 0, 160, 20) << 20;
        QTest::newRow("narrow strip")
            << false << QSize(50, 20) << QSize(8, 1) << QRect(1, 7, 48, 6) << 6;
        QTest::newRow("grid") << true << QSize(300, 100) << QSize(4, 2) << QRect(50, 0, 200, 100)
                              << 50;
        QTest::newRow("grid taller than wide")
            << true << QSize(100, 300) << QSize(4, 2) << QRect(0, 125, 100, 50) << 25;
    }
    void previewGeometry()
    {
        QFETCH(bool, grid);
        QFETCH(QSize, widget);
        QFETCH(QSize, cells);
        QFETCH(QRect, area);
        QFETCH(int, cell);
        CEffectGenerator generator;
        // Counts alone are enough for the layout: no fixtures, effect or document are needed.
        generator.SetTrackCount(cells.width() * cells.height());
        // Rows come first here, while the cells column holds columns x rows.
        generator.SetGridSize(cells.height(), cells.width());
        std::unique_ptr<CTrichroPreviewWnd> preview;
        if (grid)
            preview = std::make_unique<CMatrixPreviewWnd>(&generator, nullptr, false);
        else
            preview = std::make_unique<CTrichroPreviewWnd>(&generator, nullptr, false, false);
        preview->setFixedSize(widget);
        preview->resize(widget);
        // Qt holds back the resize event of a widget that is not shown, so it is sent by hand.
        // Without it the preview would not get the new size to lay out its cells.
        QResizeEvent resize(widget, QSize());
        QCoreApplication::sendEvent(preview.get(), &resize);
        QCOMPARE(preview->CellSize(), cell);
        QCOMPARE(preview->CellArea(), area);
        // The image covers only the cell area, not the whole widget, so its pixel (0, 0) is the
        // corner of the first cell.
        QCOMPARE(preview->Image().size(), area.size());
        QCOMPARE(preview->Image().pixel(0, 0), qRgb(60, 60, 60));
    }
};

// Q_OBJECT is used in a .cpp here, so the .moc include below is required, and it must come after
// the class definition.
BV_TEST_MAIN(TestEffectsWnd)
#include "tst_effectswnd.moc"
