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

    QAction* defaultAction;
    QAction* addRemoveAction;
    QAction* selectAction;
    QAction* removeAction;
    QAction* zoomAction;
    QAction* playAction;
    QList<QAction*> orderActions; // H1 .. H8, V1 .. V8
    QToolBar* mainToolBar;
    QList<QToolBar*> orderToolBars;
    CBVSlider* slider;
    QLineEdit* nameEdit;
    QSpinBox* columnsEdit;
    QSpinBox* rowsEdit;
    QScrollArea* scrollArea;
    QTimer* timer = nullptr; // made at the first Play
    int fixtureCount;
    int previewStep = 0;
    CMatrixWnd* grid; // owned through the scroll area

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

    const CPatchOccupancy* m_occupancy = nullptr;
};
