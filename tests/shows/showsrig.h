#pragma once
// The scene and program lists with their steps editors over a document, without the main
// window: a host that keeps the drag source and writes down what it is asked, a dialog service
// that lets a test work a dialog while it is open, and the mouse, key and drop gestures the
// tests use.

#include "common/scripteddialogs.h"
#include "core/docfixtures.h"
#include "shows/itemswnd.h"
#include "shows/programswnd.h"
#include "shows/sceneswnd.h"
#include "shows/showshost.h"
#include "shows/stepswnd.h"

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

class CHostRecorder : public CShowsHost
{
public:
    void SetModified() override { ++modified; }
    int DragSourceKind() const override { return dragKind; }
    int DragSourceRow() const override { return dragRow; }
    void SetDragSource(int kind, int row) override
    {
        dragKind = kind;
        dragRow = row;
    }
    void RegisterKeyDialog(CMidiLearner* dialog) override
    {
        learner = dialog;
        calls << (dialog ? "register" : "unregister");
    }
    void RefreshSelection() override { calls << "selection"; }
    void UpdateAvailableEffects() override { calls << "effects"; }

    int modified = 0;
    int dragKind = 0;
    int dragRow = -1;
    CMidiLearner* learner = nullptr;
    QStringList calls;
};

// Scripted answers, and for the dialogs the program runs itself, a test's hand while the
// dialog is open (its result is the answer).
class CDialogHand : public CScriptedDialogs
{
public:
    int Exec(QDialog* dialog) override
    {
        if (!hand)
            return CScriptedDialogs::Exec(dialog);
        executed << dialog->metaObject()->className();
        return hand(dialog);
    }

    std::function<int(QDialog*)> hand;
};

namespace ShowsRig {

inline void Click(CItemsWnd& list, const QString& action, Qt::KeyboardModifiers keys = {})
{
    QWidget* button = list.ToolBar()->widgetForAction(list.Action(action));
    QTest::mouseClick(button, Qt::LeftButton, keys);
}

inline void Click(CStepsWnd& steps, const QString& action)
{
    QTest::mouseClick(steps.ToolBar()->widgetForAction(steps.Action(action)), Qt::LeftButton);
}

// A click on a cell, as the user selects a row.
inline void ClickCell(QTableWidget& table, int row, int column, Qt::KeyboardModifiers keys = {})
{
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, keys, cell.center());
}

inline void DoubleClickCell(QTableWidget& table, int row, int column)
{
    const QPoint at = table.visualRect(table.model()->index(row, column)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, at);
}

// Drops what a drag from a list carries at a point of the target's table (below the rows
// for a negative row), as the toolkit delivers it: entering, moving, dropping. True when the
// drop was taken.
inline bool Drop(CShowsHost& host, int kind, int sourceRow, CItemsWnd& target, int onRow,
    Qt::KeyboardModifiers keys = {}, bool fromTable = true)
{
    host.SetDragSource(kind, sourceRow);
    QMimeData data;
    if (fromTable)
        data.setData(ShowRowFormat, QByteArray::number(kind));
    else
        data.setText("a file");
    QTableWidget& table = *target.Table();
    const QPoint at = onRow >= 0 ? table.visualRect(table.model()->index(onRow, 0)).center()
                                 : QPoint(5, table.viewport()->height() - 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(table.viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(table.viewport(), &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(table.viewport(), &drop);
    return drop.isAccepted();
}

inline QStringList Column(const QTableWidget& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, column) ? table.item(row, column)->text() : QString());
    return texts;
}

inline QStringList Names(const QList<CScene*>& items)
{
    QStringList names;
    for (const CScene* item : items)
        names << item->Name();
    return names;
}

}

// The two tabs' windows, as the main window lays them out, over a document of two dimmers.
struct CShowsRig
{
    CShowsRig()
    {
        using namespace DocFixtures;
        CProjectProfile* dimmer = AddProfile(doc, "D", "Dim.vxp");
        fixtures = { Patch(doc, dimmer, 0, 0, 1), Patch(doc, dimmer, 0, 1, 2) };
        doc.ResetView(true);
        scenes = new CScenesWnd(doc, host, 4);
        sceneSteps = new CStepsWnd(doc, host, false, 4);
        programs = new CProgramsWnd(doc, host, 4);
        programSteps = new CStepsWnd(doc, host, true, 4);
        scenes->SetPartners(sceneSteps, programs);
        programs->SetPartners(programSteps, scenes);
        auto* layout = new QVBoxLayout(&frame);
        for (QWidget* window : QList<QWidget*> { scenes, sceneSteps, programs, programSteps })
            layout->addWidget(window);
        frame.resize(700, 1400);
        frame.show();
        QApplication::setActiveWindow(&frame);
        if (!QTest::qWaitForWindowActive(&frame))
            qWarning("the lists' window is not active");
    }

    // Levels the next captured step takes: the dimmers selected at these levels.
    void SetLevels(quint8 first, quint8 second)
    {
        doc.SetSelection(fixtures);
        doc.edit().Set(0, 0, first);
        doc.edit().Set(0, 1, second);
    }

    CProjectDoc doc;
    CHostRecorder host;
    CDialogHand dialogs;
    QList<CPatchFixture*> fixtures;
    QWidget frame;
    CScenesWnd* scenes;
    CStepsWnd* sceneSteps;
    CProgramsWnd* programs;
    CStepsWnd* programSteps;
};
