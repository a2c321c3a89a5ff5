#pragma once
// The strip of palette panels under the Presets tab, following the fixtures selected in the 2D
// view: a colour picker (one of four: with or without CMY, with or without white), a pan/tilt
// palette (8- or 16-bit) and either the selection palette of the selection's common profile or
// the dimmer and master dimmer pickers. A change in a panel is written at once into the edit
// bank of every selected fixture and into the edited steps; in program editing the panels'
// toggles switch their channels' part in the program. The effects window borrows the colour
// panel and hides the pan/tilt panel while its editors are open. Where the room is short of
// the panels' set sizes, they are laid out compact.

#include "effects/effectshost.h"

#include <QList>
#include <QWidget>
#include <array>
#include <memory>

class CColorPicker;
class CDimmerPresetWnd;
class CPanTiltWnd;
class CProfileChannel;
class CProjectDoc;
class CSelPresetsWnd;
class CSettings;
class QHBoxLayout;

class CDmxPresetsWnd : public QWidget, public CPalettePanels
{
    Q_OBJECT

public:
    // settings keeps the pickers' saved colours and automatic-white choice and the pan/tilt
    // palettes' stored positions (not owned; may be null: nothing is kept).
    CDmxPresetsWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent = nullptr);
    ~CDmxPresetsWnd() override;

    void BuildPanels();
    void ClearPanels();
    void DeleteSelPresets();
    void ReadSelectedValues();
    void ShowActivationModes();
    // The toggles of program editing, with the pan/tilt sliders shortened to make room.
    void ShowPanels();
    void HidePanels();
    bool PanelsShown() const { return m_togglesShown; }
    void RetranslateUi();
    static void SetColorModes(CColorPicker* picker, int r, int g, int b, int w);

    // CPalettePanels, for the effects window.
    CColorPicker* ColorPanel() const override { return m_colorPanel; }
    void ShowColorPanel() override;
    void HideColorPanel() override;
    void ShowPanTiltPanel() override;
    void HidePanTiltPanel() override;

    // What stands in the strip, left to right.
    QList<QWidget*> Panels() const;
    // The least size of the panels laid out as set.
    QSize FullSize();
    // The least width of the panels in a room `height` pixels high: as set where they are no
    // higher, else compact with the pan/tilt pad as high as that room leaves it. It lays the
    // panels out so to measure them: FitTo lays them out for the room after.
    int WidthFor(int height);
    // Lays the panels out for the room: as set where they fit it, else compact.
    void FitTo(const QSize& room);
    bool Compact() const { return m_compact; }
    CColorPicker* Picker(int index) const { return m_pickers[size_t(index)]; }
    CPanTiltWnd* PanTiltPalette(bool sixteenBit) const { return m_panTilt[sixteenBit ? 1 : 0]; }
    // The pan/tilt panel standing in the strip; null while none is, or the effects window
    // has it hidden.
    CPanTiltWnd* PanTiltPanel() const;
    CDimmerPresetWnd* DimmerPanel() const { return m_dimmerPanel; }
    CDimmerPresetWnd* MasterPanel() const { return m_masterPanel; }
    CSelPresetsWnd* SelPresetsPanel() const;
    const QList<CSelPresetsWnd*>& SelPresetsCache() const { return m_cache; }

signals:
    // A panel was put up or taken down, or the toggles were shown or hidden.
    void panelsChanged();

public slots:
    void OnColorChanged(uchar r, uchar g, uchar b, uchar w);
    void OnPanTiltChanged(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void OnColorModeChanged(int which, bool on);
    void OnPanTiltModeChanged(int which, bool on);

private:
    void PutUp(QWidget* panel, int position = 0);
    void TakeDown(QWidget* panel);
    // The panels' sizes changed: measured again at the next fitting.
    void Changed();
    int LevelOf(const CProfileChannel* channel) const;
    // height: the room's, which a compact pan/tilt palette fits its pad to, narrower by
    // `narrower` pixels.
    void SetCompact(bool compact, int height, int narrower);

    CProjectDoc& m_doc;
    QHBoxLayout* m_layout;
    std::array<CColorPicker*, 4>
        m_pickers {}; // children: (no CMY, no white), (white), (CMY), (both)
    std::array<CPanTiltWnd*, 2> m_panTilt {}; // children: 8-bit, 16-bit
    std::unique_ptr<CProfileChannel> m_dimmerTemplate;
    std::unique_ptr<CProfileChannel> m_masterTemplate;
    CDimmerPresetWnd* m_dimmer = nullptr; // a child
    CDimmerPresetWnd* m_master = nullptr; // a child
    QList<CSelPresetsWnd*> m_cache; // children, one per profile and mode met
    int m_shownSel = -1;
    bool m_togglesShown = false;
    bool m_compact = false;
    std::array<int, 2> m_compactRoom {}; // the height and narrowing it was made for
    QSize m_fullSize; // the panels' least size as set; invalid until measured
    bool m_colorLent = false; // the colour panel was put up for the effects window
    // The panels standing in the strip (children, null when not shown).
    CColorPicker* m_colorPanel = nullptr;
    CPanTiltWnd* m_panTiltPanel = nullptr;
    CDimmerPresetWnd* m_dimmerPanel = nullptr;
    CDimmerPresetWnd* m_masterPanel = nullptr;
};
