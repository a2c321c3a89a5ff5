#pragma once
// "Save in Memory" on the stand-alone page: the button that writes the show into every
// stand-alone interface, and the reports of that write.

#include <QObject>

class CDeviceManager;
class CProjectDoc;
class CSaPageState;
struct CSaWriteOutcome;
class QPushButton;
class QWidget;

class CSaWritePanel : public QObject
{
    Q_OBJECT

public:
    CSaWritePanel(CSaPageState& state, QWidget* page);

    // The button, made a child of the page.
    QPushButton* BuildButton();
    void ConnectControls();
    void RetranslateUi();
    // The set width, wider where the current text needs more.
    void FitToTexts();

    // The tables show this many memory scenes: the button writes only when there is one.
    void SetMemoryRows(int rows);
    // The button follows the interfaces listed: it writes only when a stand-alone one is.
    void UpdateButton();

signals:
    // While the write runs the page takes no edit: its controls are greyed and the main window
    // keeps the page and the mode.
    void writingChanged(bool writing);
    // Lost interfaces were looked for before the write: those found again are read back
    // before the show is checked against their memory.
    void devicesReopened();
    // The write is over (done, refused or failed): the interfaces' memory is shown again.
    void writeEnded();

private slots:
    void ApplyScenes();

private:
    void SetWriting(bool writing);
    void OnWriteError(int index);
    void ReportWrite(const CSaWriteOutcome& outcome);
    void WarnWrappingDates();

    CSaPageState& m_state;
    CDeviceManager* m_devices; // not owned: the main window's
    CProjectDoc* m_doc; // not owned: the main window's
    QWidget* m_page; // the parent of the button
    QPushButton* m_saveButton = nullptr;
    int m_memoryRows = 0;
};
