#pragma once
// The Presets tab over the palettes' show without a main window: a host that hands the
// document's selection analysis to the presets window, as the main window does, and says
// whether the programs tab is current. The palettes keep what they remember in the rig's settings.

#include "base/settings.h"
#include "controls/colorpicker.h"
#include "core/dochost.h"
#include "effects/pantiltwnd.h"
#include "live/dmxpresetswnd.h"
#include "live/docediteditemstate.h"
#include "live/paletteshow.h"
#include "live/presetswnd.h"
#include "live/selpresetswnd.h"
#include "live/selpresetwnd.h"

#include <QStringList>

class CPalettesHost : public CDocHost
{
public:
    void SetModified() override { ++modified; }
    void RefreshView() override { }
    void RefreshPresetsOrChannels() override { }
    void RefreshAll() override { }
    void SetViewEditing(bool) override { }
    bool ReadViewSettings(C2DViewSettings&) override { return false; }
    void SyncTouchedAndEffects() override
    {
        busyWhileSynced = document && document->busy();
        if (presets)
            presets->SyncTouched();
    }
    bool ProgramsTabCurrent() const override { return programsTab; }

    CProjectDoc* document = nullptr;
    CPresetsWnd* presets = nullptr;
    bool programsTab = false;
    bool busyWhileSynced = false;
    int modified = 0;
};

struct CPalettesRig
{
    CPalettesRig()
        : show(PaletteShow::Build(doc))
        , state(doc)
        , presets(doc, &settings)
    {
        host.document = &doc;
        host.presets = &presets;
        doc.SetHost(&host);
    }
    ~CPalettesRig() { doc.SetHost(nullptr); }

    CDmxPresetsWnd& Strip() { return *presets.Strip(); }
    QList<CPatchFixture*> Fixtures(CProjectProfile* profile, int count = 2)
    {
        return show.fixtures.value(profile).mid(0, count);
    }
    // The panels of the strip, left to right: "colour<n>" (the picker's number), "pantilt8" or
    // "pantilt16", "dimmer", "master", or "row(...)" with a letter per picker: D a dimmer
    // channel, X a gobo channel, * after a picker that drives a whole dimmer group.
    QString Panels()
    {
        QStringList names;
        for (QWidget* panel : Strip().Panels()) {
            if (auto* picker = qobject_cast<CColorPicker*>(panel)) {
                for (int i = 0; i < 4; ++i) {
                    if (Strip().Picker(i) == picker)
                        names << QStringLiteral("colour%1").arg(i);
                }
            } else if (qobject_cast<CPanTiltWnd*>(panel)) {
                names << (panel == Strip().PanTiltPalette(true) ? "pantilt16" : "pantilt8");
            } else if (panel == Strip().DimmerPanel()) {
                names << "dimmer";
            } else if (panel == Strip().MasterPanel()) {
                names << "master";
            } else if (auto* row = qobject_cast<CSelPresetsWnd*>(panel)) {
                QStringList pickers;
                for (CSelPresetWnd* picker : row->Pickers()) {
                    QString name = picker->Channel()->Type() == ChannelDimmer ? "D" : "X";
                    if (qobject_cast<CDimmerPresetWnd*>(picker))
                        name += '*';
                    pickers << name;
                }
                names << QStringLiteral("row(%1)").arg(pickers.join(' '));
            } else {
                names << "?";
            }
        }
        return names.join(' ');
    }

    CProjectDoc doc;
    PaletteShow::CShow show;
    CPalettesHost host;
    CDocEditedItemState state;
    CSettings settings; // what the palettes remember, as the main window's settings do
    CPresetsWnd presets;
};
