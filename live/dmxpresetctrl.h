#pragma once
// The small square of a channel-map cell: the preset that the cell's level selects, or the
// colour that its fixture's colour channels mix, read from the edit bank. A right-click lists
// the channel's presets; choosing one sets the cell to its default level.

#include <QColor>
#include <QWidget>

class CDmxBank;
class CProfileChannel;
class CProjectProfile;
class QMenu;

class CDmxPresetCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Side = 33;
    static const QColor Background;
    static const QColor Frame;

    // `edit` is the document's edit bank the colours are read from.
    CDmxPresetCtrl(const CDmxBank& edit, QWidget* parent = nullptr);

    // A colour shaded by a level: the colour mixed like light with the grey of that level.
    static QColor PresetColor(const QColor& colour, int level);

    // Forgets the bound channel and every address: a free cell shows only its background.
    void Clear();
    // The colour the whole square is filled with for the bound channel; invalid when it shows
    // a preset picture or only its background. Addresses outside 0..511 give no colour.
    QColor FillColor() const;
    // The preset whose picture is shown, -1 for none.
    int ShownPreset() const;
    // The menu a right-click opens: one entry per preset, the last preset first; null when
    // the channel has none. The caller owns it.
    QMenu* MakePresetMenu();

    // The level the shown preset is chosen by; the caller repaints.
    void SetLevel(quint8 level) { m_level = level; }
    int Universe() const { return m_universe; }
    void SetUniverse(int universe) { m_universe = universe; }
    // The channel whose presets the square shows; both are not owned, channel is one of
    // profile's.
    void SetChannel(const CProfileChannel* channel, const CProjectProfile* profile);
    // The addresses of a colour group whose mix fills the square, shaded by the level at
    // levelAddress (-1: unshaded); inverted: the colour channels are cyan, magenta, yellow.
    void SetColorGroup(int red, int green, int blue, int levelAddress, bool inverted);
    // A colour dimmer at address mixes its own two colours.
    void SetDimmerAddress(int address) { m_redAddress = address; }
    int RedAddress() const { return m_redAddress; }
    int LevelAddress() const { return m_levelAddress; }

signals:
    void presetChanged(int value);

public slots:
    // An entry of the preset menu was chosen (the sender's data is the preset's index).
    void OnContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int LevelAt(int address) const;

    const CDmxBank& m_edit;
    quint8 m_level = 0;
    int m_universe = 0;
    int m_redAddress = -1;
    int m_greenAddress = -1;
    int m_blueAddress = -1;
    int m_levelAddress = -1; // -1: the mixed colour is shown unshaded
    bool m_inverted = false; // the colour channels are cyan, magenta, yellow
    const CProfileChannel* m_channel = nullptr; // not owned: a channel of m_profile
    const CProjectProfile* m_profile = nullptr; // not owned: the document's
};
