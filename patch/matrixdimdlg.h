#pragma once
// Asks in how many rows and columns the 2D view lays out N selected fixtures as a rectangle.
// Both lists offer the divisors of N, and choosing one side sets the other, so every fixture
// gets a place and none stays empty. With no fixture there is nothing to choose: no OK.

#include <QDialog>

class QComboBox;
class QPushButton;

class CMatrixDimDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMatrixDimDlg(int count, QWidget* parent = nullptr);

    // Fills both lists with the divisors of N and opens at the middle one.
    void Fill();
    QComboBox* RowsCombo() const { return m_rowsCombo; }
    QComboBox* ColumnsCombo() const { return m_columnsCombo; }
    QPushButton* OkButton() const { return m_ok; }

    // The chosen layout; 0 x 0 with no fixture.
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

public slots:
    void OnNbRowsChanged(int index);
    void OnNbColumnsChanged(int index);

private:
    // Selects in `other` the first value v with chosen x v = N and returns it; when there is
    // none, `other` shows no choice and 0 comes back.
    int Complement(QComboBox* other, int chosen);

    QComboBox* m_rowsCombo;
    QComboBox* m_columnsCombo;
    QPushButton* m_ok = nullptr;
    int m_count;
    int m_rows = 0;
    int m_columns = 0;
};
