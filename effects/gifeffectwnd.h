#pragma once
// The GIF effect editor: an animated GIF picked from the thumbnails of the program's three
// effect folders plays on the selected LED matrix, every frame of the file scaled to the
// matrix's pixels, with its speed, intensity and saturation. Nothing plays until a file is
// chosen; a file that cannot be used is reported and leaves no frames.

#include "effects/matrixeditorbase.h"

class CGifEffectsTab;
class CGifPlayer;
class CMatrixGifEffect;
class QTabWidget;

class CGifEffectWnd : public CMatrixEditorBase
{
    Q_OBJECT

public:
    CGifEffectWnd(const CEffectContext& context, QWidget* parent);

    static constexpr int SpeedSteps = 10;
    // The folder that holds the three folders of GIF files; by default System/Effects of
    // the program's data folder. Tests point it elsewhere (empty restores the default).
    static void SetEffectsFolder(const QString& folder);
    static QString EffectsFolder();

    void PreviewTick(int ms) override;
    // While a large file is read on the worker, OK computes it itself.
    bool NeedsCompute() const override;

    CMatrixGifEffect* Effect() const { return m_effect; }
    QTabWidget* Tabs() const { return m_tabs; }
    CGifEffectsTab* Tab(int index) const;

public slots:
    void OnSelChanged(const QString& file);

private:
    void BuildPage();
    QWidget* ControlsGroup();
    // Computes the chosen file, restarting the preview, and tells why it gives nothing.
    void ComputeFile(const QString& file);
    // The chosen thumbnail of the file while it is still read: the reading for the matrix
    // then gives it its frames too.
    CGifPlayer* ThumbnailStillReading(const QString& file) const;

    CMatrixGifEffect* m_effect = nullptr; // owned by the generator
    QTabWidget* m_tabs = nullptr;
    QList<CGifEffectsTab*> m_folderTabs; // children of the tab widget
};
