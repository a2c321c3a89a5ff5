#pragma once
// The modes of the show's tick and what one tick does in each, for the tick's own tests and
// the main window's: the columns and the rows both share; each adds the modes of its own.

#include <QStringList>
#include <QTest>

// mode, whether the engine advances, whether the edit bank is mixed into the output, the
// hooks called in their order, and whether frames go out.
inline void AddTickModeRows(const char* playing)
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("engineRuns");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("framesSent");
    QTest::newRow(playing) << QString(playing) << true << true << QStringList { "view" } << true;
    QTest::newRow("levels shown") << "levels" << true << true << QStringList { "view", "levels" }
                                  << true;
    QTest::newRow("effect preview replaces the engine")
        << "preview" << false << true << QStringList { "preview 40", "view" } << true;
    // The add-fixtures dialog pauses the engine, but the monitor and frames go on.
    QTest::newRow("engine suspended")
        << "suspended" << false << false << QStringList { "levels" } << true;
    QTest::newRow("stand-alone does nothing")
        << "standalone" << false << false << QStringList {} << false;
}
