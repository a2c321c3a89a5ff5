#pragma once
// The main window's Presets tab: the palette strip in a horizontally scrolling area. It keeps
// the selection state it last built the strip for, so that a new selection with the same
// flags and profile only re-reads the levels. While the strip shows panels, the panes above
// give the tab the height the panels need as set, and the effects pane beside it the width they
// need at that height, at whatever size the window has; where the room is still short, the
// strip is laid out compact. Fixtures selected with no panel in common are told so.

#include "controls/paneroom.h"

#include <QWidget>
#include <array>

class CBVScrollArea;
class CDmxPresetsWnd;
class CPatchFixture;
class CProjectDoc;
class CProjectProfile;
class CSettings;
class QLabel;

class CPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    // settings (not owned; may be null) keeps what the palettes remember.
    CPresetsWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent = nullptr);

    CDmxPresetsWnd* Strip() const { return m_strip; }
    // The text in place of the strip; empty while the strip shows.
    QString Hint() const;

    // The document analysed a changed selection.
    void SyncTouched();
    // Forgets the selection state and the cached selection palettes (a project was loaded,
    // fixtures were added or deleted); nothing is rebuilt until the next SyncTouched.
    void ResetTouched();
    void RefreshAll();
    int ScrollPos() const;
    void SetScrollPos(int position);
    bool SelectionDiffers() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitRoom();
    // After the tab was resized, once the layouts have their new sizes.
    void FollowResize();
    // What the panels need beyond the room the tab has without what it took: in height as
    // set, in width at the height the tab has; 0 where the strip shows none.
    int ExtraHeight();
    int ExtraWidth();
    void FitStrip();
    void ShowHint();

    CProjectDoc& m_doc;
    std::array<quint8, 8> m_flags {};
    const CPatchFixture* m_fixture = nullptr; // not owned: the document's
    const CProjectProfile* m_profile = nullptr; // not owned: the document's
    CBVScrollArea* m_scroll;
    CDmxPresetsWnd* m_strip; // a child of the scroll area
    QLabel* m_hint; // a child
    CPaneRoom m_height { this, Qt::Vertical }; // what the panels took from the panes above
    CPaneRoom m_width { this, Qt::Horizontal }; // what they took from the effects pane
    bool m_followPosted = false; // a FollowResize is on its way
    bool m_rebuilding = false; // the strip is being cleared or built for a new selection
};
