#pragma once
// The main window's view of the stage, read-only: every patched fixture as its pictogram where
// the show placed it, every LED matrix with its members in their cells, at the show's zoom and on
// its scene. While a scene plays (or an effect editor previews) the pictograms take the colours
// that the live DMX levels make, repainted every few ticks; otherwise they show the beams'
// selection or the profiles' pictures as the show asks.
//
// The main window calls RefreshAll after a project was opened or created, RefreshView after
// levels changed, SetPlaying when playback or an effect preview starts and ends, and OnTimer on
// every tick.

#include "core/showhooks.h"

#include <QScrollArea>

class CProjectDoc;
class CSettings;
class CStageCanvas;

class CStageWnd : public QScrollArea, public CViewTimer
{
    Q_OBJECT

public:
    static constexpr int DefaultSceneWidth = 600;
    static constexpr int DefaultSceneHeight = 400;

    // The document and the settings are the main window's; they outlive the view.
    CStageWnd(CProjectDoc& doc, const CSettings& settings, QWidget* parent = nullptr);
    ~CStageWnd() override;

    // Takes zoom, scene, background and grid from the document's view settings, drops every
    // pictogram built for the previous project and repaints.
    void RefreshAll();
    // Repaints when the settings ask for live colours (levels of the edit bank changed).
    void RefreshView();
    // Live colours on every divider-th tick while playing, the pictograms' own colours otherwise.
    void SetPlaying(bool playing);
    bool IsPlaying() const;
    // The tick: while playing, repaints every refresh-divider-th call.
    void OnTimer() override;

    // The widget the stage is painted on: its pixel (x, y) shows scene point (x, y) / Zoom().
    QWidget* Canvas() const;
    float Zoom() const;

private:
    CStageCanvas* m_canvas = nullptr; // owned through the scroll area
    const CSettings& m_settings;
    int m_ticks = 0;
};
