#pragma once
// The stand-alone page, shown instead of the central windows while the main window is in
// stand-alone mode. It composes its parts, which talk through it by signals: the interfaces
// with their configuration, memory gauge and clock (CSaDevicePanel), the scenes available and
// those to load in memory (CSaScenePanel), the triggers and clock schedule of the selected
// scene (CSaTriggerPanel), the writing of the show into every stand-alone interface
// (CSaWritePanel), and the time line of the memory scenes across the page.

#include <QList>
#include <QSize>
#include <QWidget>
#include <memory>

class CDeviceManager;
class CProjectDoc;
class CSaButtons;
class CSaDevicePanel;
class CSaPageHost;
class CSaPageState;
class CSaScenePanel;
class CSaTimeLine;
class CSaTriggerPanel;
class CSaWritePanel;
class CScene;
class CSettings;
class CTitleWnd;
class QGridLayout;
class QVBoxLayout;

class CStandAloneWnd : public QWidget
{
    Q_OBJECT

public:
    enum EDragSource { DragNone = 0, DragScenes = 1, DragMemory = 2 };

    CStandAloneWnd(CDeviceManager* devices, CProjectDoc* doc, CSettings& settings,
        CSaPageHost* host, QWidget* parent = nullptr);
    ~CStandAloneWnd() override;

    void RetranslateUi();
    // Lays the page out for the room its scroll area has: with the sizes and places it is
    // given where they fit, else compact, so that a small screen needs no scroll bar.
    void FitTo(const QSize& room);
    bool Compact() const;
    // True while "Save in Memory" writes the interfaces: the page must outlive the write, so
    // the main window keeps it (and the mode) meanwhile.
    bool IsWriting() const;

    CProjectDoc& Document() const;
    // The scene selected in either table, none when no row is.
    CScene* CurrentScene() const;
    // The interface shown (its index in the device manager's list), -1 for none.
    int CurrentDevice() const;
    // The scene a row of a table stands for.
    CScene* SceneOfRow(bool memory, int row) const;
    // The current scene goes into the memory (true) or out of it: a row dropped on a table.
    void SetSceneInMemory(bool inMemory);

    // Where a drag of a scene row started (the tables and the buttons picture take drops only
    // from the page's own tables).
    int DragSource() const { return m_dragSource; }
    void SetDragSource(int source) { m_dragSource = source; }

    // Presence flags of the interfaces listed.
    bool NoDeviceOpen() const;
    bool ClockKindPresent() const;
    bool SmallKindPresent() const;
    bool DmxInAvailable() const;

    // The buttons picture (305 x 120, top left of the "Triggers" group) and the time line
    // (across the page, at most 200 pixels high), each in a cell of its own.
    QWidget* ButtonsCell() const;
    QWidget* TimeLineCell() const;
    CSaButtons* Buttons() const;
    CSaTimeLine* TimeLine() const { return m_timeLine; }

    // The buttons picture's requests: the current scene takes button 0..9 (taken from any
    // other scene, the scene goes into memory), or a scene gives its button back. Both set the
    // project's modified flag.
    void SetSceneButton(int button);
    void ClearSceneButton(CScene* scene);

private:
    QWidget* BuildLeftColumn();
    void ConnectParts();
    void OnLinksChanged();
    void FollowDevices();
    // The fixed widths and heights, widened where the current texts need more (FitToTexts
    // also has the page's layout chosen again at the next fitting); tighter while compact.
    void FitToTexts();
    void FitParts();
    // The compact layout for a small screen, or the one the page is given.
    void SetCompact(bool compact);
    void ShowSceneTriggers();
    void UpdateTimeLine();
    void AfterMemoryChange();
    void SetWriting(bool writing);

    std::unique_ptr<CSaPageState> m_state;
    CSaDevicePanel* m_devicePanel; // owned: Qt children of the page
    CSaScenePanel* m_scenePanel;
    CSaTriggerPanel* m_triggerPanel;
    CSaWritePanel* m_writePanel;
    int m_dragSource = DragNone;
    bool m_followPending = false; // the interfaces' news waits for the tick's end

    QWidget* m_content = nullptr; // everything above the time line
    QGridLayout* m_right = nullptr; // the groups right of the left column
    QVBoxLayout* m_lower = nullptr; // the "Triggers" group, the memory row as set, a stretch
    QVBoxLayout* m_memoryPane = nullptr; // the memory tool bar and table, the compact memory row
    QWidget* m_memoryRow = nullptr;
    QList<QWidget*> m_columnParts; // the left column's titles, bars, list and tables
    QSize m_fullSize; // what the layout as set needs, none while unknown
    CTitleWnd* m_devicesTitle = nullptr;
    CSaTimeLine* m_timeLine = nullptr;
};
