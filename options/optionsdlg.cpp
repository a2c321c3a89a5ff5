/*
 * Builds the dialog's icon column, page stack and buttons, and keeps them in step through one row
 * number. Selecting an icon runs changePage, which stores the row in m_currentPage and shows the
 * page with the same index; Apply then passes the call to that page. The EPage values, the two
 * tables below, the list rows and the stack indexes have to follow one order. Applying the General
 * page also renews the dialog's own palette and texts.
 */
#include "options/optionsdlg.h"

#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "controls/textbuttonbox.h"
#include "options/devicepage.h"
#include "options/generalpage.h"
#include "options/livepage.h"
#include "options/midipage.h"
#include "options/optionshost.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Sized by PageCount, so a page added to EPage without an entry here would get text number 0, and
// a null icon name in the table below.
const int PageTexts[COptionsDlg::PageCount]
    = { OptionsText::General, OptionsText::LiveBoard, OptionsText::Device, OptionsText::Midi };
const char* const PageIcons[COptionsDlg::PageCount] = { "General", "Live", "Device", "Midi" };
}

COptionsDlg::COptionsDlg(
    CDeviceManager* devices, CMidiManager* midi, COptionsHost& host, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_host(host)
    , m_pageList(new QListWidget)
    , m_pages(new QStackedWidget)
{
    setWindowTitle(UiText(OptionsText::Options));
    setPalette(m_host.Palette());
    setAutoFillBackground(true);

    m_pageList->setObjectName("PageList");
    m_pageList->setViewMode(QListView::IconMode);
    m_pageList->setIconSize(QSize(64, 48));
    // Icon mode by itself would let the user move the icons about.
    m_pageList->setMovement(QListView::Static);
    m_pageList->setFixedWidth(82);
    m_pageList->setSpacing(4);
    // A longer page name wraps under its icon rather than widening the column.
    m_pageList->setWordWrap(true);
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_general = new CGeneralPage(m_host, this);
    m_live = new CLivePage(m_host.Settings(), this);
    m_device = new CDevicePage(devices, m_host, this);
    m_midi = new CMidiPage(midi, this);
    for (QWidget* page : std::initializer_list<QWidget*> { m_general, m_live, m_device, m_midi })
        m_pages->addWidget(page);

    m_apply = new QPushButton(UiText(OptionsText::Apply));
    m_apply->setObjectName("Apply");
    connect(m_apply, &QPushButton::pressed, this, &COptionsDlg::Apply);
    m_buttons = new CTextButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK and Cancel only end the dialog with their result; no page is applied from here.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Has to wait for the filled m_pages and for m_apply: selecting the first row in there runs
    // changePage, which uses both.
    CreateIcons();

    auto* top = new QHBoxLayout;
    top->addWidget(m_pageList);
    top->addWidget(m_pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_apply);
    bottom->addWidget(m_buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // 620 x 460, or what the pages need where the system's font is larger.
    setFixedSize(QSize(620, 460).expandedTo(sizeHint()));
}

void COptionsDlg::CreateIcons()
{
    for (int row = 0; row < PageCount; ++row) {
        m_items[row] = new QListWidgetItem(
            QIcon(QStringLiteral(":/BVProject/Images/Options/%1.png").arg(PageIcons[row])),
            UiText(PageTexts[row]), m_pageList);
        m_items[row]->setTextAlignment(Qt::AlignHCenter);
        m_items[row]->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Connected before the row is set, so that the first selection goes through changePage too.
    connect(m_pageList, &QListWidget::currentItemChanged, this, &COptionsDlg::changePage);
    m_pageList->setCurrentRow(GeneralPage);
}

int COptionsDlg::Exec()
{
    return Dialogs().Exec(this);
}

void COptionsDlg::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // Qt passes a null current when no item is current any more; the page of the previous item
    // then stays.
    QListWidgetItem* item = current ? current : previous;
    const int row = item ? m_pageList->row(item) : -1;
    if (row < 0 || row >= PageCount)
        return;
    m_currentPage = row;
    m_pages->setCurrentIndex(row);
    m_apply->setEnabled(row != DevicePage);
}

void COptionsDlg::Apply()
{
    switch (m_currentPage) {
    case GeneralPage:
        // The page applies first, because the palette and the texts are read again below to pick
        // up what it changed.
        m_general->Apply();
        // A new theme shows at once in the dialog too.
        setPalette(m_host.Palette());
        RetranslateUi();
        break;
    case LivePage:
        m_live->Apply();
        break;
    case MidiPage:
        m_midi->Apply();
        break;
    // Reached when the slot is called directly with the Device page shown, as the button is
    // disabled there.
    default:
        break;
    }
}

void COptionsDlg::RetranslateUi()
{
    setWindowTitle(UiText(OptionsText::Options));
    m_apply->setText(UiText(OptionsText::Apply));
    m_buttons->Retranslate();
    for (int row = 0; row < PageCount; ++row)
        m_items[row]->setText(UiText(PageTexts[row]));
    m_general->RetranslateUi();
    m_live->RetranslateUi();
    m_device->RetranslateUi();
    m_midi->RetranslateUi();
}
