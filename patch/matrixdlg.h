#pragma once
// The LED-matrix editor: the matrix's size in columns x rows, which positions hold a fixture,
// the wiring order of the fixtures with their DMX addresses and universes, and a preview that
// lights the fixtures one after another on the real output every 120 ms. The patch tab opens it
// for a new matrix of at most N fixtures of one profile from a universe and address (or to
// re-lay an existing matrix) and reads the cells back after OK. OK is refused, with a message,
// while a fixture would fall outside the ten universes or onto channels that other fixtures
// hold.

#include <QDialog>
#include <QWidget>

#include "patch/fixturepicture.h"

class CBVSlider;
class CDmxBank;
class CMatrixWnd;
class CPatchOccupancy;
class CProjectProfile;
class QAction;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolBar;

// The profile's pictogram at 30 x 30 pixels per beam.
class C2DFixtureWnd : public QWidget
{
public:
    C2DFixtureWnd(const CProjectProfile* profile, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CFixturePicture m_picture;
};

class CMatrixDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PreviewMs = 120;

    // fixtureCount is N, the most fixtures the matrix may hold; output is the document's output
    // bank, which the preview lights (not owned).
    CMatrixDlg(const CProjectProfile* profile, int universe, int address, int columns, int rows,
        int fixtureCount, CDmxBank& output, QWidget* parent = nullptr);
    ~CMatrixDlg() override;

    // The channels that other fixtures hold, checked on OK (not owned; none checks only the
    // universes' ends).
    void SetOccupancy(const CPatchOccupancy* occupancy) { m_occupancy = occupancy; }
    // After the grid was loaded from an existing matrix: the size fields allow its own size.
    void UpdateSizeRanges();

    bool IsCellUsed(int cell) const;
    int CellUniverse(int cell) const;
    int CellAddress(int cell) const;
    int CellNumber(int cell) const;
    // Whether every fixture lies inside the universes on channels nobody else holds.
    bool CheckRoom() const;

    // The most fixtures the matrix may hold.
    int FixtureCount() const { return m_fixtureCount; }
    // The preview's timer; null before the first Play.
    QTimer* Timer() const { return m_timer; }
    CMatrixWnd* Grid() const { return m_grid; }

    // The editor's controls, for tests and the manual's pictures to drive as a user would.
    QAction* RemoveAction() const { return m_removeAction; }
    QAction* ZoomAction() const { return m_zoomAction; }
    // H1 .. H8, V1 .. V8.
    const QList<QAction*>& OrderActions() const { return m_orderActions; }
    CBVSlider* Slider() const { return m_slider; }
    QSpinBox* ColumnsEdit() const { return m_columnsEdit; }
    QSpinBox* RowsEdit() const { return m_rowsEdit; }

public slots:
    void DefaultMode();
    void AddRemoveMode();
    void SelectMode();
    void Remove();
    void Zoom();
    void Play();
    void OnTimer();
    void OnSliderMoved(int value);
    void OnXValueChanged(int x);
    void OnYValueChanged(int y);
    void OnMatrixSelChanged();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateToolBars();
    QWidget* BuildFields();
    void SetEditMode(int mode);
    void Resize(int columns, int rows);
    void SetSizeRange(int maximum);

    QAction* m_defaultAction;
    QAction* m_addRemoveAction;
    QAction* m_selectAction;
    QAction* m_removeAction;
    QAction* m_zoomAction;
    QAction* m_playAction;
    QList<QAction*> m_orderActions; // H1 .. H8, V1 .. V8
    QToolBar* m_mainToolBar;
    QList<QToolBar*> m_orderToolBars;
    CBVSlider* m_slider;
    QLineEdit* m_nameEdit;
    QSpinBox* m_columnsEdit;
    QSpinBox* m_rowsEdit;
    QScrollArea* m_scrollArea;
    QTimer* m_timer = nullptr; // made at the first Play
    int m_fixtureCount;
    int m_previewStep = 0;
    CMatrixWnd* m_grid; // owned through the scroll area

    const CPatchOccupancy* m_occupancy = nullptr;
};
