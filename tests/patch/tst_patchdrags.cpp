// The patch page's drags as a desktop delivers them, on an X display of the test's own: the
// mouse events go to the page's window and Qt routes them, a drag from the library list runs
// its own loop and reaches the universe grid through the X server.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "common/xvfbdisplay.h"
#include "core/projectdoc.h"
#include "patch/patchtab.h"
#include "patch/patchwnd.h"
#include "patchlibrary.h"

#include <QCursor>
#include <QDrag>
#include <QListWidget>
#include <QTabWidget>
#include <QWindow>

namespace {
// A window well inside the display; the real pointer waits outside it, in the display's
// corner, so that nothing but the test's own events reaches the window.
const QRect PageGeometry(0, 0, 1200, 700);
const QPoint Corner(BVTest::CXvfbDisplay::Width - 1, BVTest::CXvfbDisplay::Height - 1);
// Showing a window takes the server's answers: generous on a loaded machine.
constexpr int ExposeTimeoutMs = 30000;
}

class TestPatchDrags : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void profileDraggedFromTheList();

private:
    std::unique_ptr<CScriptedDialogs> m_dialogs;
};

void TestPatchDrags::initTestCase()
{
    if (!BVTest::OnXvfb())
        QSKIP("Xvfb is not installed");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    SetLanguage(LangEnglish);
    QCursor::setPos(Corner);
}

void TestPatchDrags::init()
{
    m_dialogs = std::make_unique<CScriptedDialogs>();
    QDir("Profiles").removeRecursively();
    QVERIFY(PatchLibrary::Write());
}

// An entry of the list pressed and dragged onto the grid of universe 1, first over channel 41,
// then released over channel 45: a wash is patched on channels 45 to 50, as the drop left it.
void TestPatchDrags::profileDraggedFromTheList()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    tab.setGeometry(PageGeometry);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab, ExposeTimeoutMs));
    QVERIFY(PatchLibrary::Choose(tab.ManufacturerCombo(), QStringLiteral("Acme")));
    QListWidget* list = tab.ProfileList();
    const QList<QListWidgetItem*> found = list->findItems("Wash", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QWindow* window = tab.windowHandle();
    const QPoint entry
        = list->viewport()->mapTo(&tab, list->visualItemRect(found.first()).center());
    CPatchWnd* grid = tab.Grid(0);
    const auto cell
        = [&](int channel) { return grid->mapTo(&tab, grid->CellRect(channel).center()); };

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, entry);
    QTest::mouseMove(window, entry + QPoint(2, 0));
    // The move that goes further than a click's jitter starts the drag, whose loop runs until
    // the drop: the rest of the gesture comes from that loop.
    bool released = false;
    bool inDrag = false;
    QTimer::singleShot(0, this, [&] {
        inDrag = list->findChild<QDrag*>() != nullptr;
        QTest::mouseMove(window, cell(40));
        QTest::mouseMove(window, cell(44));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, cell(44));
        released = true;
    });
    QTest::mouseMove(window, entry + QPoint(2 + 3 * QApplication::startDragDistance(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
    QVERIFY2(inDrag, "the list started no drag");

    QCOMPARE(tab.Working().items.size(), size_t(1));
    const CPatchItem& placed = *tab.Working().items.front();
    QCOMPARE(QPoint(placed.universe, placed.firstChannel), QPoint(0, 44));
    QCOMPARE(placed.lastChannel, 44 + PatchLibrary::WashChannels - 1);
    QCOMPARE(placed.name, QStringLiteral("Wash.1"));
    QVERIFY(doc.newProfiles().contains(placed.profile));
    QVERIFY(!grid->PendingItem());
    // The list lost nothing by the drag.
    QCOMPARE(list->findItems("Wash", Qt::MatchExactly).size(), 1);
}

BV_TEST_MAIN_ON_XVFB(TestPatchDrags)
#include "tst_patchdrags.moc"
