#pragma once
// The options of the 2D scene: its size (never smaller than the items on it), the grid and its
// magnetic pull, the background colour and the background picture with the way it is fitted.
// The 2D window opens it on its canvas and applies it on OK (CFixturesWnd::Options).

#include <QColor>
#include <QDialog>
#include <QSize>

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

    // The choices as they stand; the controls carry object names for tests.
    QSize SceneSize() const;
    bool GridShown() const;
    bool MagneticGrid() const;
    QColor Color() const { return m_color; }
    bool ImageShown() const;
    int ImageMode() const;
    QString ImageFile() const;

public slots:
    void OnCheckGrid(int state);
    void OnCheckImage(int state);
    void OnColor();
    void OnBrowseImage();

private:
    void ShowColor();

    QColor m_color;
    QSpinBox* m_widthSpin;
    QSpinBox* m_heightSpin;
    QCheckBox* m_gridCheck;
    QCheckBox* m_magneticCheck;
    QPushButton* m_colorButton;
    QLabel* m_swatch;
    QCheckBox* m_imageCheck;
    QComboBox* m_modeCombo;
    QPushButton* m_browseButton;
    QLineEdit* m_imageEdit;
};
