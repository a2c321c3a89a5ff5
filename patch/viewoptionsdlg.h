#pragma once
// The options of the 2D scene: its size (never smaller than the items on it), the grid and its
// magnetic pull, the background colour and the background picture with the way it is fitted.
// The 2D window opens it on its canvas and applies it on OK (CFixturesWnd::Options).

#include <QColor>
#include <QDialog>

class CFixturesView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CViewOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    CViewOptionsDlg(const CFixturesView& canvas, QWidget* parent = nullptr);

    QString ImageFile() const;
    QColor Color() const { return m_color; }

    QSpinBox* widthSpin;
    QSpinBox* heightSpin;
    QCheckBox* gridCheck;
    QCheckBox* magneticCheck;
    QPushButton* colorButton;
    QLabel* swatch;
    QCheckBox* imageCheck;
    QComboBox* modeCombo;
    QPushButton* browseButton;
    QLineEdit* imageEdit;

public slots:
    void OnCheckGrid(int state);
    void OnCheckImage(int state);
    void OnColor();
    void OnBrowseImage();

private:
    void ShowColor();

    QColor m_color;
};
