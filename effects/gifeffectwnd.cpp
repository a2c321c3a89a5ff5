/*
 * Builds the editor page with a tab for each GIF folder, and carries a clicked file from its
 * thumbnail to the matrix effect. A grid's selChanged arrives in OnSelChanged, which either
 * computes the file at once or hands ComputeFile to ReadAheadOnWorker as the callback. Both ways
 * rely on the file name held in the effect, so it must be set before ComputeFile runs.
 */
#include "effects/gifeffectwnd.h"

#include "base/bvpaths.h"
#include "base/bvverify.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/gifeffectstab.h"
#include "effects/gifplayer.h"
#include "effects/matrixeffects.h"
#include "effects/trichropreviewwnd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by every editor and empty for the default place. BuildPage reads it once, so a change
// reaches only the editors built afterwards.
QString g_effectsFolder;

// The three folders and the titles of their tabs.
struct CGifFolder
{
    const char* name;
    int title;
};
const CGifFolder kFolders[] = { { "Particles", 228 }, { "Spirals", 229 }, { "Others", 231 } };

}

void CGifEffectWnd::SetEffectsFolder(const QString& folder)
{
    g_effectsFolder = folder;
}

QString CGifEffectWnd::EffectsFolder()
{
    return g_effectsFolder.isEmpty() ? BVPaths::DataFolder() + QStringLiteral("/System/Effects")
                                     : g_effectsFolder;
}

CGifEffectWnd::CGifEffectWnd(const CEffectContext& context, QWidget* parent)
    : CMatrixEditorBase(context, SpeedSteps, parent)
{
    m_effect = BindEffect<CMatrixGifEffect>();
    // Without an effect the page stays unbuilt and the document does not enter effect mode.
    if (!m_effect)
        return;
    BuildPage();
    if (context.document)
        context.document->EnterEffectMode();
}

CGifEffectsTab* CGifEffectWnd::Tab(int index) const
{
    // An index outside the list, such as the -1 of a tab widget without tabs, gives null.
    return m_folderTabs.value(index);
}

void CGifEffectWnd::BuildPage()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setFixedWidth(382);
    const QString root = EffectsFolder();
    // Tabs enter the widget and m_folderTabs in the same order, which lets PreviewTick use the
    // widget's current index to find the grid.
    for (const CGifFolder& folder : kFolders) {
        auto* tab = new CGifEffectsTab(root + QLatin1Char('/') + QLatin1String(folder.name));
        connect(tab->Grid(), &CGifEffectsWnd::selChanged, this, &CGifEffectWnd::OnSelChanged);
        m_tabs->addTab(tab, UiText(folder.title));
        m_folderTabs << tab;
    }

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(PreviewGroup(), 1);
    column->addWidget(ControlsGroup(), 0);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addWidget(m_tabs);
    page->addLayout(column, 1);
}

QWidget* CGifEffectWnd::ControlsGroup()
{
    // These calls fill the control members that the loop below puts in the layout, so they come
    // first.
    MakeSpeedControl(UiText(Txt::Speed));
    MakeIntensityControl();
    MakeSaturationControl();
    auto* layout = new QHBoxLayout;
    layout->setSpacing(2);
    for (CSliderCtrl* control : { m_speedControl, m_intensityControl, m_saturationControl })
        layout->addWidget(control);
    layout->addStretch();
    const QString slash = QStringLiteral(" / ");
    QGroupBox* group = Group(
        UiText(Txt::Speed) + slash + UiText(Txt::Intensity) + slash + UiText(Txt::Saturation),
        layout);
    group->setFixedHeight(140);
    return group;
}

void CGifEffectWnd::PreviewTick(int ms)
{
    // The thumbnails and their frames only: the tab's scroll bar and frame never change, and
    // painting them on every tick was a sixth of the window's work while thumbnails play.
    Tab(m_tabs->currentIndex())->Grid()->update();
    CMatrixEditorBase::PreviewTick(ms);
}

CGifPlayer* CGifEffectWnd::ThumbnailStillReading(const QString& file) const
{
    // Each grid keeps its own choice, so a tab may still hold an older one; comparing the file
    // name finds the thumbnail that was just clicked.
    for (CGifEffectsTab* tab : m_folderTabs) {
        const CGifViewerCtrl* viewer = tab->Grid()->CurrentViewer();
        if (viewer && viewer->Player()->FileName() == file && viewer->Player()->Reading())
            return viewer->Player();
    }
    return nullptr;
}

void CGifEffectWnd::OnSelChanged(const QString& file)
{
    m_preview->Stop();
    const bool later = ReadAheadOnWorker(
        file, [this, file] { ComputeFile(file); }, ThumbnailStillReading(file));
    if (later) {
        // Until the frames are read, the previous file's do not play.
        m_effect->file.clear();
        Context().generator->Compute();
        // The name goes back only after the empty compute: ComputeFile does not set it and would
        // otherwise find no file when the worker's reading is done.
        m_effect->file = file;
        return;
    }
    m_effect->file = file;
    ComputeFile(file);
}

void CGifEffectWnd::ComputeFile(const QString& file)
{
    m_preview->Stop();
    Context().generator->Compute();
    m_preview->Start(false);
    ReportSource(file, UiText(Txt::Animated));
}

bool CGifEffectWnd::NeedsCompute() const
{
    return ReadPending();
}
