#pragma once
// The "Live Board" page of the options dialog: whether the live board stays on top, opens at
// start, is locked behind a password, which panels it shows and how it starts playing.

#include <QWidget>

class CSettings;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CLivePage : public QWidget
{
    Q_OBJECT

public:
    // Opening the page while the board is locked keeps it on top at once.
    CLivePage(CSettings& settings, QWidget* parent);

    // Writes the page into the settings.
    void Apply();
    void RetranslateUi();

public slots:
    void OnCheckLock(int state);

private:
    QGroupBox* BuildOptionsGroup();
    QGroupBox* BuildDisplayGroup();
    QGroupBox* BuildStartingGroup();

    CSettings& m_settings;
    // Owned through Qt parenthood.
    QGroupBox* m_groups[3] = {}; // Options, Display, Starting
    QCheckBox* m_onTop = nullptr;
    QCheckBox* m_launch = nullptr;
    QCheckBox* m_lock = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_panels[4] = {}; // colour, bar, dimmer, speed
    QRadioButton* m_start[3] = {}; // default, first scene, last scene
};
