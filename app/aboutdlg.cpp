/*
 * Builds the about box once, in its constructor, as a column: icon and title, web link, interface
 * report, then notice and Close button, with a line on either side of the report. The report is
 * text taken from the device manager at that moment, so an open box does not follow interfaces
 * that come or go. Afterwards only the clicks act: the link opens WebAddress, the icon toggles the
 * notice.
 */
#include "app/aboutdlg.h"

#include "app/versiontext.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "devices/devicemanager.h"

#include <QCommandLinkButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

const char* const CAboutDlg::WebAddress = "https://www.brivane.example/";

QString AboutDeviceText(const CDeviceManager& devices)
{
    QString text;
    // Numbers follow the manager's index, so a closed interface that is not marked unresponsive
    // leaves a gap: with the second of three skipped, the lines read #1 and #3.
    for (int i = 0; i < devices.DeviceCount(); ++i) {
        const CDeviceRecord* record = devices.Device(i);
        if (record->IsOpen())
            text += QStringLiteral("- Device #%1 : %2\n").arg(i + 1).arg(record->longName);
        else if (record->unresponsive)
            text
                += QStringLiteral("- Device #%1 : %2\n").arg(i + 1).arg(UiText(Txt::NotResponding));
    }
    // Tests the count, not the text: when every interface is skipped, only the line breaks are
    // returned.
    if (devices.DeviceCount() == 0)
        text = UiText(Txt::NoConnectedDevice);
    return text + "\n\n";
}

namespace {

// The frame has no parent, so the caller must put it in a layout; each separator needs its own.
QFrame* Line()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}

CAboutDlg::CAboutDlg(const CDeviceManager& devices, const QPalette& palette, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("%1 %2").arg(UiText(Txt::About), "Brivane"));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* icon = new QToolButton;
    icon->setIcon(QIcon(":/BVProject/Images/OEM/IconVorthemix.png"));
    icon->setIconSize(QSize(64, 64));
    icon->setAutoRaise(true);
    connect(icon, &QToolButton::clicked, this, &CAboutDlg::OnCopyRight);
    auto* title = new QLabel(QStringLiteral("<b>%1</b><br>").arg("Brivane") + VersionText());
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(title, 1);

    auto* web = new QCommandLinkButton(QString::fromLatin1(WebAddress));
    web->setFlat(true);
    connect(web, &QCommandLinkButton::clicked, this, &CAboutDlg::OnWebSite);

    auto* panel = new QLabel(AboutDeviceText(devices));
    panel->setAlignment(Qt::AlignCenter);

    m_notice = new QLabel(
        QStringLiteral("Brivane drives DMX-512 lighting through USB-DMX interfaces.\n"
                       "Use it at your own risk; check rigging and power before every show."));
    QFont small("Arial");
    small.setPointSize(8);
    m_notice->setFont(small);
    auto* close = new QPushButton(UiText(Txt::Close));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_notice);
    bottom->addSpacing(20);
    bottom->addStretch();
    bottom->addWidget(close);

    // Widgets made above without a parent become the dialog's children through this layout, which
    // is what deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addWidget(web);
    layout->addWidget(Line());
    layout->addWidget(panel);
    layout->addWidget(Line());
    layout->addLayout(bottom);
}

void CAboutDlg::OnWebSite()
{
    Dialogs().OpenUrl(QUrl(QString::fromLatin1(WebAddress)));
}

void CAboutDlg::OnCopyRight()
{
    // isHidden() tells the label's own state even before the dialog is shown, when isVisible()
    // would be false regardless.
    m_notice->setVisible(m_notice->isHidden());
}
