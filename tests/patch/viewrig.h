#pragma once
// What the 2D view tests share: mouse events sent straight to a canvas, a document with
// fixtures and matrices of the picture profiles placed where the test wants them, and a
// reader of the tests' own background pictures.

#include "base/settings.h"
#include "common/scripteddialogs.h"
#include "core/dochost.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "patch/fixtureitem.h"
#include "patch/fixtureshost.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/picturereader.h"
#include "pictureprofiles.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace ViewRig {

inline void Mouse(QWidget* widget, QEvent::Type type, const QPoint& at,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// A press and a release at the same place.
inline void Click(
    QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Mouse(widget, QEvent::MouseButtonPress, at, modifiers);
    Mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

// A press, a move with the button held and a release.
inline void Drag(QWidget* widget, const QPoint& from, const QPoint& to,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Mouse(widget, QEvent::MouseButtonPress, from, modifiers);
    Mouse(widget, QEvent::MouseMove, to, modifiers);
    Mouse(widget, QEvent::MouseButtonRelease, to, modifiers);
}

// Reads the tests' own small pictures at once, as the program reads a file cheap to read; or,
// held, keeps each reading until the test answers it, as a costly file comes back from a
// worker.
class CTestPictureReader : public CPictureReader
{
public:
    struct CReading
    {
        QString file;
        Stop stop;
        Done done;
    };

    void Read(const QString& file, const Stop& stop, Done done) override
    {
        if (held)
            readings.append({ file, stop, std::move(done) });
        else
            ReadNow(file, done);
    }
    // Answers the oldest reading held, as the reader does: not once it was stopped.
    void AnswerFirst()
    {
        const CReading reading = readings.takeFirst();
        if (!reading.stop->load())
            ReadNow(reading.file, reading.done);
    }

    bool held = false;
    QList<CReading> readings;

private:
    static void ReadNow(const QString& file, const Done& done)
    {
        const QImage picture(file);
        done(picture, picture.isNull() ? QStringLiteral("unreadable") : QString());
    }
};

// A document to put fixtures and matrices in, with the profiles the tests use.
struct CDocRig
{
    CDocRig()
    {
        rgb = doc.AdoptProfile(PictureProfiles::Make(QStringLiteral("R G B")));
        bar = doc.AdoptProfile(
            PictureProfiles::Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2"),
                { { 0, 0 }, { 1, 0 }, { 2, 0 } }));
    }

    // A free fixture at a place of the scene, its channels from `address` of universe 0.
    CPatchFixture* Fixture(
        int id, const QPoint& at, CProjectProfile* profile = nullptr, int address = -1)
    {
        CProjectProfile* used = profile ? profile : rgb;
        const int start = address >= 0 ? address : nextAddress;
        nextAddress = start + FixtureChannelCount(used);
        CPatchFixture* fixture = doc.AddPatchFixture(start % 512, start / 512, id, -1,
            QStringLiteral("Fixture.%1").arg(id), used, false, false);
        fixture->SetPosition(QPoint(at.x(), at.y()));
        return fixture;
    }

    // A matrix of columns x rows RGB members with ids from firstId, cells of 20 units.
    CMatrix* Matrix(int id, const QPoint& at, int columns, int rows, int firstId)
    {
        CMatrix* matrix = doc.AddMatrix(rgb, id, columns, rows);
        matrix->SetPosition(QPoint(at.x(), at.y()));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int start = nextAddress;
                nextAddress += 3;
                CPatchFixture* member = doc.AddPatchFixture(start % 512, start / 512,
                    firstId + r * columns + c, id, QStringLiteral("Pixel"), rgb, false, false);
                member->SetPosition(QPoint(c * CMatrix::UnitsPerBeam, r * CMatrix::UnitsPerBeam));
                matrix->AddMember(member);
            }
        }
        matrix->SortMembers();
        return matrix;
    }

    static int FixtureChannelCount(const CProjectProfile* profile)
    {
        return profile->ChannelCount();
    }

    CProjectDoc doc;
    CProjectProfile* rgb = nullptr;
    CProjectProfile* bar = nullptr; // three beams in a row
    int nextAddress = 0;
};

// The main window's part for a 2D window under test: the document's host reading the view's
// settings and item positions, and the window's host keeping the engine's pause; both note
// what they were asked.
class CViewHost : public CDocHost, public CFixturesHost
{
public:
    void SetModified() override { calls << QStringLiteral("modified"); }
    void RefreshView() override { }
    void RefreshPresetsOrChannels() override { }
    void RefreshAll() override { }
    void SetViewEditing(bool) override { }
    bool ReadViewSettings(C2DViewSettings& settings) override
    {
        if (!window)
            return false;
        window->ReadViewSettings(settings);
        return true;
    }

    bool EngineSuspended() const override { return suspended; }
    void SetEngineSuspended(bool on) override
    {
        suspended = on;
        calls << (on ? QStringLiteral("suspended") : QStringLiteral("resumed"));
    }
    void PatchReduced() override { calls << QStringLiteral("reduced"); }
    void ResetSaChannelCounts() override { }
    void RefreshItemList() override { calls << QStringLiteral("rewritten"); }

    CFixturesWnd* window = nullptr; // not owned
    bool suspended = false;
    QStringList calls;
};

// A 2D window on the rig's document, with the main window's part standing behind both.
struct CWindowRig : CDocRig
{
    CWindowRig() { doc.SetHost(&host); }
    ~CWindowRig()
    {
        window.reset();
        doc.SetHost(nullptr);
    }
    // The window, its items built from the document as after opening a show.
    CFixturesWnd& Open()
    {
        window = std::make_unique<CFixturesWnd>(doc, settings, &host);
        window->Canvas()->SetPictureReader(&reader);
        host.window = window.get();
        window->LoadProject();
        return *window;
    }
    // A point inside the first beam of a fixture's item, in scene units.
    QPoint Centre(const CPatchFixture* fixture) const
    {
        return window->FixtureRect(*fixture).topLeft() + QPoint(5, 5);
    }

    CViewHost host;
    CSettings settings;
    CTestPictureReader reader;
    std::unique_ptr<CFixturesWnd> window;
};

// Answers dialogs from the script after letting the test look at them or fill them in.
class CHookedDialogs : public CScriptedDialogs
{
public:
    int Exec(QDialog* dialog) override
    {
        if (hook)
            hook(dialog);
        return CScriptedDialogs::Exec(dialog);
    }
    std::function<void(QDialog*)> hook;
};

}
