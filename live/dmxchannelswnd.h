#pragma once
// The row of 512 fader cells of the channel map, one per DMX channel of the shown universe.
// The cells of each patched fixture are bound to its channels and coloured as a block, the
// colours of consecutive fixtures alternating.

#include <QColor>
#include <QList>
#include <QWidget>

class CDmxSliderCtrl;
class CPatchFixture;
class CProjectDoc;

class CDmxChannelsWnd : public QWidget
{
    Q_OBJECT

public:
    struct CColorPair
    {
        QColor light;
        QColor dark;
    };
    static const CColorPair PairA;
    static const CColorPair PairB;

    explicit CDmxChannelsWnd(CProjectDoc& doc, QWidget* parent = nullptr);

    // Rebuilds every binding from the patch.
    void UpdateChannels();
    // The cells show the edit bank's levels, without writing them back.
    void SyncLevels();
    // The toggles follow the current item's driven channels (only while they are shown).
    void SyncActivation();
    void ShowMarks();
    void HideMarks();
    bool MarksShown() const { return m_marksShown; }
    // The map follows the interface with the fewest channels: cells from n on are hidden for
    // good. n is held to 1..512.
    void SetChannelCount(int n);
    int ChannelCount() const { return m_count; }
    void SetUniverse(int universe);
    int Universe() const { return m_universe; }
    CDmxSliderCtrl* Cell(int address) const { return m_cells.value(address); }
    // How many fixtures the last rebuild bound.
    int BoundFixtures() const { return m_boundFixtures; }

private:
    void BindFixture(CPatchFixture* fixture, const CColorPair& pair);
    void LinkColorGroups(const CPatchFixture& fixture);

    CProjectDoc& m_doc;
    int m_universe = 0;
    int m_count = 512;
    int m_boundFixtures = 0;
    bool m_marksShown = false;
    QList<CDmxSliderCtrl*> m_cells; // children
};
