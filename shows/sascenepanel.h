#pragma once
// The scenes' part of the stand-alone page: the table of the scenes available and the table of
// those to load in memory, the memory bar whose actions move scenes between them or deal them
// triggers, and the limits of the interfaces the memory scenes have to fit.

#include <QObject>

class CDeviceManager;
class CProjectDoc;
class CSaMemSceneColorDelegate;
class CSaMemScenePropertiesDelegate;
class CSaNoMemSceneColorDelegate;
class CSaNoMemScenePropertiesDelegate;
class CSaPageState;
class CSaTableWnd;
class CScene;
class CStandAloneWnd;
class CTitleWnd;
class QAction;
class QToolBar;

class CSaScenePanel : public QObject
{
    Q_OBJECT
    // The signals name scenes: their meta-type needs the whole class.
    Q_MOC_INCLUDE("core/scene.h")

public:
    CSaScenePanel(CSaPageState& state, CStandAloneWnd* page);

    // The widgets, made children of the page in the order the page lays them out.
    CTitleWnd* BuildAvailableTitle();
    QToolBar* BuildMemoryBar();
    CSaTableWnd* BuildTable(bool memory);
    void ConnectControls();
    void RetranslateUi();
    // The tables' columns for the page's layout, as set or compact.
    void FitToScreen();

    // The scene a row of a table stands for.
    CScene* SceneOfRow(bool memory, int row) const;
    void FillSceneTables(bool selectInMemory, bool warn, bool selectFirst);
    // The current scene goes into the memory (true) or out of it.
    void SetSceneInMemory(bool inMemory);
    void PutSceneInMemory();
    // The properties cell of a scene's row is drawn again.
    void RefreshSceneRow(CScene* scene);
    void UpdateActions();

signals:
    // Another scene, or none, is current.
    void sceneSelected();
    // The memory scenes changed (the project is modified after this).
    void memoryChanged();
    // The memory scenes are about to move: the start scene is to be kept by its place first.
    void memoryAboutToMove();
    // The tables show this many memory scenes.
    void memoryRowsShown(int rows);
    // A scene left the memory, the memory was emptied, or triggers were dealt to buttons.
    void sceneLeftMemory(CScene* scene);
    void memoryCleared();
    void buttonsDealt();

private slots:
    void OnSelSceneChanged();
    void OnSelMemoryChanged();
    void OnClearMemory();

private:
    int MemoryRowOf(const CScene* scene) const;
    int FreeRowOf(const CScene* scene) const;
    void FillTable(CSaTableWnd* table, bool memory, int rows);
    void SelectRow(CSaTableWnd* table, int row);
    void SelectScene(bool memory);
    void WarnSceneCapacity();
    // Says when a scene has more steps than an interface plays; true when it was said.
    bool CheckStepLimit(CScene* scene);
    void AfterMemoryChange();
    void PatchAll(int deal);
    QAction* MakeAction(const char* name, const QString& icon);

    CSaPageState& m_state;
    CDeviceManager* m_devices; // not owned: the main window's
    CProjectDoc* m_doc; // not owned: the main window's
    CStandAloneWnd* m_page; // the parent of the widgets
    CSaMemSceneColorDelegate* m_memColor;
    CSaNoMemSceneColorDelegate* m_noMemColor;
    CSaMemScenePropertiesDelegate* m_memProperties;
    CSaNoMemScenePropertiesDelegate* m_noMemProperties;

    CTitleWnd* m_availableTitle = nullptr;
    CTitleWnd* m_memoryTitle = nullptr;
    QToolBar* m_memoryBar = nullptr;
    QAction* m_clearMemoryAct = nullptr;
    QAction* m_upAct = nullptr;
    QAction* m_downAct = nullptr;
    QAction* m_allDownAct = nullptr;
    QAction* m_patchButtonsAct = nullptr;
    QAction* m_patchRemotesAct = nullptr;
    QAction* m_patchContactsAct = nullptr;
    CSaTableWnd* m_sceneTable = nullptr;
    CSaTableWnd* m_memoryTable = nullptr;
};
