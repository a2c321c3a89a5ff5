#pragma once
// The effects pane on an LED matrix of RGB pixels, every member selected and a scene
// current, for the matrix editors' tests: open an editor, tick its preview, read a pixel's
// bytes from the edit bank.

#include "controls/colorpicker.h"
#include "core/scene.h"
#include "effects/effectgenerator.h"
#include "effects/effectshost.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "effectsdoc.h"

namespace MatrixPane {

// The main window and the palettes as far as the pane asks them.
class CHost : public CEffectsHost, public CPalettePanels
{
public:
    void RegisterPreview(CEffectWnd* editor) override { preview = editor; }
    void EnableEditing(bool) override { }
    void RefreshSteps() override { }
    CColorPicker* ColorPanel() const override { return colorShown ? picker.get() : nullptr; }
    void ShowColorPanel() override { colorShown = true; }
    void HideColorPanel() override { colorShown = false; }
    void ShowPanTiltPanel() override { }
    void HidePanTiltPanel() override { }

    CEffectWnd* preview = nullptr; // the open editor
    std::unique_ptr<CColorPicker> picker
        = std::make_unique<CColorPicker>(true, false, true, nullptr);
    bool colorShown = false;
};

// A matrix of columns x rows one-beam RGB members, patched in grid order from address 0.
struct CMatrixShow
{
    explicit CMatrixShow(int columns = 16, int rows = 8)
    {
        scene = doc.CreateScene(0, QStringLiteral("Scene"));
        QList<QPoint> cells;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x)
                cells << QPoint(x, y);
        }
        matrix = EffectsDoc::AddMatrix(
            doc, EffectsDoc::AddProfile(doc, QStringLiteral("R G B")), 1, columns, rows, cells);
        EffectsDoc::Select(doc, matrix->Members(), { matrix });
        window.SetHost(&host);
        window.SetPalettePanels(&host);
        window.UpdateAvailableEffects();
    }

    template <class Editor> Editor* Open(int type)
    {
        window.OnSelChanged(window.Item(type));
        return qobject_cast<Editor*>(window.Editor());
    }
    // The main window's tick while the editor previews.
    void Tick(int ms, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            host.preview->PreviewTick(ms);
    }
    // The red, green and blue bytes the preview wrote for pixel (x, y).
    QRgb Pixel(int x, int y) const
    {
        const int address = matrix->Members()[y * matrix->PixelWidth() + x]->Address();
        return qRgb(doc.edit().At(0, address), doc.edit().At(0, address + 1),
            doc.edit().At(0, address + 2));
    }
    // The colour of pixel (x, y) in frame f of the generator's tracks.
    QRgb TrackPixel(int f, int x, int y)
    {
        const Rgbw color = window.Generator().OutputColor(y * matrix->PixelWidth() + x, f);
        return qRgb(color[RgbwRed], color[RgbwGreen], color[RgbwBlue]);
    }

    CProjectDoc doc;
    CHost host;
    CEffectsWnd window { &doc };
    CScene* scene = nullptr;
    CMatrix* matrix = nullptr;
};

}
