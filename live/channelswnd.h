#pragma once
// The main window's channel map: the fader cells of one universe in a horizontally scrolling
// row, with the universe selector beside it. It shows the patch as coloured blocks of named
// cells, sets every channel by hand and, in program editing, shows and sets which channels the
// program drives.

#include <QWidget>

class CBVScrollArea;
class CDmxChannelsWnd;
class CProjectDoc;
class CSelUniverseCtrl;

class CChannelsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CChannelsWnd(CProjectDoc& doc, QWidget* parent = nullptr);

    CDmxChannelsWnd* Row() const { return m_row; }
    CSelUniverseCtrl* UniverseSelector() const { return m_universes; }

    void UpdateChannels();
    void SyncLevels();
    void SyncActivation();
    void ShowMarks();
    void HideMarks();
    void SetChannelCount(int n);
    int ScrollPos() const;
    void SetScrollPos(int position);

public slots:
    void OnUniverseChanged(int universe);

private:
    CDmxChannelsWnd* m_row; // a child of the scroll area
    CBVScrollArea* m_scroll;
    CSelUniverseCtrl* m_universes;
};
