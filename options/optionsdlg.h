#pragma once
// The options dialog: a column of page icons beside the page shown, General, Live Board,
// Device and Midi. Apply applies the page shown; OK, through the main window, applies the
// General, Live Board and Midi pages. The Device page acts by its own buttons. Built afresh
// each time the options are opened.

#include <QDialog>

class CDeviceManager;
class CDevicePage;
class CGeneralPage;
class CLivePage;
class CMidiManager;
class CMidiPage;
class COptionsHost;
class CTextButtonBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    enum EPage { GeneralPage, LivePage, DevicePage, MidiPage, PageCount };

    COptionsDlg(CDeviceManager* devices, CMidiManager* midi, COptionsHost& host, QWidget* parent);

    // Runs the dialog modally through the dialog service.
    int Exec();
    int CurrentPage() const { return m_currentPage; }
    CGeneralPage* General() const { return m_general; }
    CLivePage* Live() const { return m_live; }
    CDevicePage* Device() const { return m_device; }
    CMidiPage* Midi() const { return m_midi; }
    QListWidget* PageList() const { return m_pageList; }
    void RetranslateUi();

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void Apply();

private:
    void CreateIcons();

    COptionsHost& m_host;
    // Owned through Qt parenthood.
    QListWidget* m_pageList;
    QStackedWidget* m_pages;
    QListWidgetItem* m_items[PageCount] = {};
    CGeneralPage* m_general;
    CLivePage* m_live;
    CDevicePage* m_device;
    CMidiPage* m_midi;
    QPushButton* m_apply;
    CTextButtonBox* m_buttons;
    int m_currentPage = GeneralPage;
};
