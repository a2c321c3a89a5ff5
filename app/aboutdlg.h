#pragma once
// The about box: the program's icon, name and version, the web address, the connected
// interfaces and a notice that a click on the icon shows or hides.

#include <QDialog>

class CDeviceManager;
class QLabel;

// One line per open interface (and per closed one that does not respond), or the no-device
// text; then two empty lines.
QString AboutDeviceText(const CDeviceManager& devices);

class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    static const char* const WebAddress;

    CAboutDlg(const CDeviceManager& devices, const QPalette& palette, QWidget* parent = nullptr);

    QLabel* NoticeLabel() const { return m_notice; }

public slots:
    void OnWebSite();
    void OnCopyRight();

private:
    QLabel* m_notice; // owned through the layout
};
