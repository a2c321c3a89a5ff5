/*
 * Shows the general settings and holds the user's edits until Apply() is called, as none of its
 * widgets is connected to a slot. The constructor builds five groups from top to bottom, filled
 * from the host's settings and the current language. Apply() handles the language first, then the
 * theme, then the remaining settings, while the stay-on-top box is left for the caller to read
 * through StayOnTop(). The text tables run parallel to the widget arrays, which lets
 * RetranslateUi() relabel the page by index.
 */
#include "options/generalpage.h"

#include "base/clock.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "options/optionshost.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// In the order of m_groups, since RetranslateUi() pairs the two by index; a group that moves in
// one has to move in the other.
const int GroupTexts[5] = { OptionsText::Version, OptionsText::Language, OptionsText::Theme,
    OptionsText::Options, OptionsText::Refresh2DView };
const int ThemeTexts[CGeneralPage::ThemeCount]
    = { OptionsText::Default, OptionsText::Medium, OptionsText::Dark };
// Object names, parallel to ThemeTexts. They are not translated, so a widget keeps its name in
// whatever language the page is shown.
const char* const ThemeNames[CGeneralPage::ThemeCount]
    = { "ThemeDefault", "ThemeMedium", "ThemeDark" };

}

QColor CGeneralPage::ThemeColor(int theme)
{
    static const QColor colors[ThemeCount]
        = { QColor(240, 240, 255), QColor(200, 200, 215), QColor(160, 160, 175) };
    // An index outside 0 to 2 gives an invalid QColor, which equals none of the three theme
    // colours.
    return theme >= 0 && theme < ThemeCount ? colors[theme] : QColor();
}

CGeneralPage::CGeneralPage(COptionsHost& host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    QVBoxLayout* layout = PageColumn(this);
    layout->addWidget(BuildVersionGroup());
    layout->addWidget(BuildLanguageGroup());
    layout->addWidget(BuildThemeGroup());
    layout->addWidget(BuildOptionsGroup());
    layout->addWidget(BuildRefreshGroup());
    // Takes up the spare height, so the groups stay together at the top of the page.
    layout->addStretch();
}

QGroupBox* CGeneralPage::BuildVersionGroup()
{
    m_groups[0] = new QGroupBox(UiText(OptionsText::Version));
    m_groups[0]->setFixedHeight(140);
    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/BVProject/Images/OEM/IconVorthemix.png")));
    auto* label = new QLabel(
        QStringLiteral("<b>%1</b><br>").arg(QStringLiteral("Brivane")) + m_host.VersionText());
    label->setObjectName("VersionText");
    label->setAlignment(Qt::AlignCenter);
    auto* row = GroupRow(m_groups[0]);
    row->addStretch();
    row->addWidget(icon);
    row->addSpacing(20);
    row->addWidget(label);
    row->addStretch();
    return m_groups[0];
}

QGroupBox* CGeneralPage::BuildLanguageGroup()
{
    m_groups[1] = new QGroupBox(UiText(OptionsText::Language));
    m_language = new QComboBox;
    m_language->setObjectName("Language");
    m_language->setFixedWidth(160);
    for (int language = 0; language < LanguageCount; ++language)
        m_language->addItem(LanguageName(language));
    // The items were added in language order from 0, so a list index is also a language number.
    // Apply() relies on this when it reads the index back.
    m_language->setCurrentIndex(CurrentLanguage());
    GroupColumn(m_groups[1])->addWidget(m_language);
    return m_groups[1];
}

QGroupBox* CGeneralPage::BuildThemeGroup()
{
    m_groups[2] = new QGroupBox(UiText(OptionsText::Theme));
    auto* column = GroupColumn(m_groups[2]);
    // A colour chosen from the main window's theme menu selects none of the three.
    const QColor current = m_host.Settings().themeColor;
    for (int i = 0; i < ThemeCount; ++i) {
        m_themes[i] = new QRadioButton(UiText(ThemeTexts[i]));
        m_themes[i]->setObjectName(ThemeNames[i]);
        // The three colours differ, so at most one button is checked: a stored 200, 200, 215
        // checks the second, as ThemeColor(1).
        m_themes[i]->setChecked(ThemeColor(i) == current);
        column->addWidget(m_themes[i]);
    }
    return m_groups[2];
}

QGroupBox* CGeneralPage::BuildOptionsGroup()
{
    const CSettings& settings = m_host.Settings();
    m_groups[3] = new QGroupBox(UiText(OptionsText::Options));
    auto* column = GroupColumn(m_groups[3]);
    m_onTop = new QCheckBox(UiText(OptionsText::AlwaysOnTop));
    m_onTop->setObjectName("StayOnTop");
    m_onTop->setChecked(settings.stayOnTop);
    m_lastProject = new QCheckBox(UiText(OptionsText::StartWithLastProject));
    m_lastProject->setObjectName("LastProject");
    m_lastProject->setChecked(settings.openLastShow);
    column->addWidget(m_onTop);
    column->addWidget(m_lastProject);
    return m_groups[3];
}

QGroupBox* CGeneralPage::BuildRefreshGroup()
{
    m_groups[4] = new QGroupBox(UiText(OptionsText::Refresh2DView));
    auto* row = GroupRow(m_groups[4]);
    const int divisor = m_host.Settings().refreshDivisor2D;
    for (int i = 0; i < RefreshCount; ++i) {
        // Button i stands for divisor i + 1, and its label is that many ticks: a divisor of 2
        // checks the second button, labelled with twice TickMs. A stored divisor outside 1 to 4
        // checks none.
        m_refresh[i] = new QRadioButton(QStringLiteral("%1 ms").arg(TickMs * (i + 1)));
        m_refresh[i]->setObjectName(QStringLiteral("Refresh%1").arg(i + 1));
        m_refresh[i]->setChecked(divisor == i + 1);
        row->addWidget(m_refresh[i]);
    }
    return m_groups[4];
}

bool CGeneralPage::StayOnTop() const
{
    return m_onTop->isChecked();
}

void CGeneralPage::Apply()
{
    const int language = m_language->currentIndex();
    // The index is -1 when the list has no selection. An unchanged language is skipped, which
    // spares the program a needless retranslation. The language is chosen before the host
    // retranslates, so that the texts are fetched in the new one.
    if (language >= 0 && language != CurrentLanguage()) {
        ChooseLanguage(language);
        m_host.RetranslateUi();
    }
    ApplyTheme();
    CSettings& settings = m_host.Settings();
    settings.openLastShow = m_lastProject->isChecked();
    // Radio buttons with the same parent exclude each other, so at most one sets the divisor. With
    // none checked the stored value is kept, even one this page doesn't offer.
    for (int i = 0; i < RefreshCount; ++i) {
        if (m_refresh[i]->isChecked())
            settings.refreshDivisor2D = i + 1;
    }
}

// With none of the three selected, the theme stays as it is: a colour from the main window's
// theme menu is not replaced by one of the page's.
void CGeneralPage::ApplyTheme()
{
    for (int i = 0; i < ThemeCount; ++i) {
        if (!m_themes[i]->isChecked())
            continue;
        CSettings& settings = m_host.Settings();
        // Picking the theme already in use does nothing. The colour is stored before the host is
        // called, because ApplyThemeColor() is passed no colour.
        if (settings.themeColor != ThemeColor(i)) {
            settings.themeColor = ThemeColor(i);
            m_host.ApplyThemeColor();
        }
        return;
    }
}

void CGeneralPage::RetranslateUi()
{
    // Sets only captions that come from UiText(). The checks and the selected language are left
    // alone, so edits not yet applied survive a change of language.
    for (int i = 0; i < 5; ++i)
        m_groups[i]->setTitle(UiText(GroupTexts[i]));
    for (int i = 0; i < ThemeCount; ++i)
        m_themes[i]->setText(UiText(ThemeTexts[i]));
    m_onTop->setText(UiText(OptionsText::AlwaysOnTop));
    m_lastProject->setText(UiText(OptionsText::StartWithLastProject));
}
