#pragma once
// The "General" page of the options dialog: the program's version, the UI language, the
// theme colour, staying on top, opening the last project at start and how often the 2D view
// is redrawn.

#include <QColor>
#include <QWidget>

class COptionsHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

class CGeneralPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ThemeCount = 3;
    static constexpr int RefreshCount = 4;
    // Default, Medium, Dark.
    static QColor ThemeColor(int theme);

    CGeneralPage(COptionsHost& host, QWidget* parent);

    // Writes the page into the settings; a new language retranslates the program and a new
    // theme colour is applied at once. "Always on top" is the main window's to apply.
    void Apply();
    void RetranslateUi();
    bool StayOnTop() const;

private:
    QGroupBox* BuildVersionGroup();
    QGroupBox* BuildLanguageGroup();
    QGroupBox* BuildThemeGroup();
    QGroupBox* BuildOptionsGroup();
    QGroupBox* BuildRefreshGroup();
    void ApplyTheme();

    COptionsHost& m_host;
    // Owned through Qt parenthood.
    QGroupBox* m_groups[5] = {}; // Version, Language, Theme, Options, Refresh
    QComboBox* m_language = nullptr;
    QRadioButton* m_themes[ThemeCount] = {};
    QCheckBox* m_onTop = nullptr;
    QCheckBox* m_lastProject = nullptr;
    QRadioButton* m_refresh[RefreshCount] = {};
};
