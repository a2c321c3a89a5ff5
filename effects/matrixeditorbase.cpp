/*
 * Keeps a matrix effect, its preview and its sliders in step, and reads costly animation files
 * without blocking the window. Effect and preview hang on the one generator of the context, so a
 * change to its frames runs as stop, change, start. A file reading goes to the reading pool with a
 * serial and a shared stop flag; its result is posted back to the application's thread and taken
 * only while the editor exists and still waits for that serial. A subclass binds its effect before
 * making the speed, intensity and saturation sliders or the preview's group, which read what the
 * binding sets.
 */
#include "effects/matrixeditorbase.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/sliderctrl.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/coloreffect.h"
#include "effects/effectgenerator.h"
#include "effects/gifplayer.h"
#include "effects/matrixframes.h"
#include "effects/readingpool.h"
#include "effects/trichropreviewwnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A speed step changes the frame time by one tick, so the times the speed control gives are whole
// numbers of ticks.
constexpr int SpeedUnitMs = TickMs;

// The notices of the sources that give no frames.
constexpr int TextFileNotFound = 680;
constexpr int TextFileUnreadable = 681;
constexpr int TextFileTooLarge = 682;
constexpr int TextFileTooCostly = 770;
constexpr int TextPictureTooLarge = 772;
constexpr int TextFileTooSlow = 806;

// A bound in pixels as the notices give it.
QString Millions(qint64 pixels)
{
    // Whole millions, rounded down: 2,500,000 pixels read as "2".
    return QString::number(pixels / 1000000);
}

// The frames of the file on the matrix; with a reel, the same reading fills it for a player.
MediaSource::CFrames ReadForMatrix(
    const QString& file, QSize size, const std::atomic<bool>* stop, CGifPlayer::CReel* reel)
{
    if (!reel)
        return MediaSource::ReadAnimation(file, size, CMatrixFrames::MaxPixels, stop);
    const MediaSource::CFrames frames
        = MediaSource::ReadAnimation(file, size, CMatrixFrames::MaxPixels, stop,
            [reel](const QImage& frame, int delayMs) { return reel->Take(frame, delayMs); });
    // The reel learns how the reading ended, a stopped or failed one included, before it is handed
    // on.
    reel->End(frames.status);
    return frames;
}

}

CMatrixEditorBase::CMatrixEditorBase(const CEffectContext& context, int speedSteps, QWidget* parent)
    : CEffectWnd(context, parent)
    , m_speedSteps(speedSteps)
{
}

// Nothing waits for the worker here: it holds its own share of the flag, and its result is dropped
// once the QPointer is null.
CMatrixEditorBase::~CMatrixEditorBase()
{
    StopRead();
}

// Raises the flag and lets go of it; a worker still running keeps it alive. The pending serial is
// not touched, so a caller that wants a finished result dropped must change m_pendingRead too.
void CMatrixEditorBase::StopRead()
{
    if (m_readStop)
        m_readStop->store(true);
    m_readStop.reset();
}

// Needs steps of at least 1, as std::clamp wants its bounds in order. With 10 steps, speed 10
// gives 1 unit, speed 8 gives 3 and speed 1 gives 10.
int CMatrixEditorBase::StepTimeOfSpeed(int speed, int steps)
{
    return (steps + 1 - std::clamp(speed, 1, steps)) * SpeedUnitMs;
}

// The division drops the remainder, so a time between two steps takes the faster speed. With 10
// steps of 40 ms units, 120 ms gives 11 - 3 = 8, and 119 ms gives 11 - 2 = 9.
int CMatrixEditorBase::SpeedOfStepTime(int stepTime, int steps)
{
    return std::clamp(steps + 1 - stepTime / SpeedUnitMs, 1, steps);
}

// A negative height counts as 0, like a missing matrix, so the effect is never built with a
// negative grid.
int CMatrixEditorBase::GridRows(const CEffectContext& context)
{
    return context.matrix ? std::max(context.matrix->PixelHeight(), 0) : 0;
}

int CMatrixEditorBase::GridColumns(const CEffectContext& context)
{
    return context.matrix ? std::max(context.matrix->PixelWidth(), 0) : 0;
}

bool CMatrixEditorBase::SelectionCmy(const CEffectContext& context)
{
    return context.document && context.document->selectionGroups()[CProjectDoc::SelCmy];
}

bool CMatrixEditorBase::SelectionWhite(const CEffectContext& context)
{
    return context.document && context.document->selectionGroups()[CProjectDoc::SelWhite];
}

void CMatrixEditorBase::AttachEffect(CMatrixColorEffect* effect)
{
    m_colorEffect = effect;
    // Used without a check: BindEffect has verified the generator before it comes here.
    CEffectGenerator& generator = *Context().generator;
    if (effect)
        generator.SetGridSize(effect->rows, effect->columns);
    // Without a document the preview is made with a null bank.
    CDmxBank* bank = Context().document ? &Context().document->edit() : nullptr;
    m_preview = new CMatrixPreviewWnd(&generator, bank, Context().dimmerMode, this);
    m_preview->SetPeriod(effect ? effect->stepTime : 120);
}

void CMatrixEditorBase::PreviewTick(int ms)
{
    if (m_preview)
        m_preview->Tick(ms);
}

// The preview works on the same generator, so it stands still while the frames are computed.
void CMatrixEditorBase::Regenerate(bool restart)
{
    m_preview->Stop();
    Context().generator->Compute();
    m_preview->Start(restart);
}

// Read and Missing show no notice and rest on the frame count alone: a source that was read but
// gave no frame returns false silently.
bool CMatrixEditorBase::ReportSource(const QString& file, const QString& title)
{
    const MediaSource::Status status = Context().generator->LastSourceStatus();
    if (status == MediaSource::Read || status == MediaSource::Missing)
        return Context().generator->FrameCount() > 0;
    ReportFileProblem(file, status, title);
    return false;
}

void CMatrixEditorBase::ReportFileProblem(
    const QString& file, MediaSource::Status status, const QString& title)
{
    int text = 0;
    QString bound; // the bound a costly file passes, in the notices that name it
    switch (status) {
    case MediaSource::Read:
    case MediaSource::Missing:
    case MediaSource::Stopped:
        return;
    case MediaSource::Unreadable:
        // The status covers a file that is not there as well, so the disk is asked which of the
        // two notices fits.
        text = QFileInfo::exists(file) ? TextFileUnreadable : TextFileNotFound;
        break;
    case MediaSource::TooLarge:
        text = TextFileTooLarge;
        break;
    case MediaSource::TooCostly:
        text = TextFileTooCostly;
        bound = Millions(MediaSource::MaxDecodedPixels);
        break;
    case MediaSource::PictureTooLarge:
        text = TextPictureTooLarge;
        bound = Millions(MediaSource::MaxSourcePixels);
        break;
    case MediaSource::TooSlow:
        text = TextFileTooSlow;
        bound = QString::number(MediaSource::MaxReadMs / 1000);
        break;
    }
    const QString name = QDir::toNativeSeparators(file);
    // The two-argument form of arg fills both places in one pass, so a "%2" within the file name
    // is left as it is.
    Dialogs().Message(this, CDialogService::Warning, title,
        bound.isEmpty() ? UiText(text).arg(name) : UiText(text).arg(name, bound));
}

void CMatrixEditorBase::DropRead()
{
    ++m_readSerial;
    // The flag cannot call back a result already posted to this thread. With 0 here it fails the
    // serial check, since serials start at 1.
    m_pendingRead = 0;
    StopRead();
    if (m_readPlayer)
        m_readPlayer->ReadItself(m_playerWait);
    m_readPlayer = nullptr;
}

void CMatrixEditorBase::ReadOnWorker(std::function<ReadDone(const std::atomic<bool>& stop)> read)
{
    StopRead();
    const int serial = ++m_readSerial;
    m_pendingRead = serial;
    m_readStop = std::make_shared<std::atomic<bool>>(false);
    // The editor is looked for again on this thread, where it may have been closed meanwhile.
    QPointer<CMatrixEditorBase> self(this);
    // The closure holds the stop flag by its own shared pointer, because the editor resets its
    // copy when it asks for another read or closes.
    ReadingPool::Instance().start(
        [self, serial, read = std::move(read), stop = m_readStop] {
            // The reading may have waited in the pool and been called off before its turn.
            if (stop->load())
                return;
            const ReadDone done = read(*stop);
            if (!done)
                return;
            // Posted to the application object and not to the editor, which this thread must not
            // touch: it may be destroyed at that moment.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, serial, done] {
                    if (!self || self->m_pendingRead != serial)
                        return;
                    // Cleared before done() runs, so that a read started from within it keeps its
                    // own serial.
                    self->m_pendingRead = 0;
                    done();
                    // done() may have closed the editor.
                    if (self)
                        emit self->readLanded();
                },
                Qt::QueuedConnection);
        },
        ReadingPool::AwaitedPriority);
}

bool CMatrixEditorBase::ReadAheadOnWorker(
    const QString& file, std::function<void()> ready, CGifPlayer* player)
{
    // Comes before the cheap test, so an older read cannot land after the caller has computed a
    // cheap file.
    DropRead();
    if (MediaSource::CheapToRead(file))
        return false;
    m_readPlayer = player;
    m_playerWait = player ? player->AwaitFrames(file) : 0;
    const QSize box = player ? player->Box() : QSize();
    // The grid size is taken here, on the editor's thread; the worker gets a copy and leaves the
    // generator alone.
    const QSize size(Context().generator->Columns(), Context().generator->Rows());
    // The worker only names the editor in what it gives back, which runs while it is open.
    ReadOnWorker([this, file, size, box, ready = std::move(ready)](
                     const std::atomic<bool>& stop) -> ReadDone {
        // Without a player the box is an invalid QSize, and the reel stays unused.
        CGifPlayer::CReel reel(box);
        const MediaSource::CFrames frames
            = ReadForMatrix(file, size, &stop, box.isValid() ? &reel : nullptr);
        if (frames.status == MediaSource::Stopped)
            return nullptr;
        return [this, file, size, ready, frames, reel] {
            // The frames are put by before ready() runs, as its compute is to find them.
            MediaSource::KeepReadAhead(file, size, CMatrixFrames::MaxPixels, frames);
            if (m_readPlayer)
                m_readPlayer->ShowFrames(m_playerWait, reel);
            // Cleared before ready(): if that starts another read, DropRead would otherwise send
            // this player, already served, to read the file itself.
            m_readPlayer = nullptr;
            ready();
        };
    });
    return true;
}

QGroupBox* CMatrixEditorBase::Group(const QString& title, QLayout* content)
{
    auto* group = new QGroupBox(title, this);
    content->setContentsMargins(6, 2, 6, 6);
    group->setLayout(content);
    return group;
}

QGroupBox* CMatrixEditorBase::PreviewGroup()
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_preview);
    QGroupBox* group = Group(UiText(Txt::Preview), layout);
    group->setMinimumHeight(100);
    return group;
}

// The value is set before the caller connects the slider, so filling it in does not run the
// editor's slots.
CSliderCtrl* CMatrixEditorBase::MakeSlider(
    const QString& title, int minimum, int maximum, int value)
{
    auto* control = new CSliderCtrl(title, this);
    control->SetRange(minimum, maximum);
    control->SetValue(value);
    return control;
}

void CMatrixEditorBase::MakeSpeedControl(const QString& title)
{
    m_speedControl = MakeSlider(
        title, 1, m_speedSteps, SpeedOfStepTime(m_colorEffect->stepTime, m_speedSteps));
    connect(
        m_speedControl, &CSliderCtrl::valueChanged, this, &CMatrixEditorBase::OnSpeedValueChanged);
}

void CMatrixEditorBase::MakeIntensityControl()
{
    m_intensityControl = MakeSlider(QStringLiteral("Int."), 10, 100, m_colorEffect->intensity);
    connect(m_intensityControl, &CSliderCtrl::valueChanged, this,
        &CMatrixEditorBase::OnIntensityChanged);
}

void CMatrixEditorBase::MakeSaturationControl()
{
    m_saturationControl = MakeSlider(QStringLiteral("Sat."), 0, 100, m_colorEffect->saturation);
    connect(m_saturationControl, &CSliderCtrl::valueChanged, this,
        &CMatrixEditorBase::OnSaturationChanged);
}

// The pace only: the frames and the frame shown stay.
void CMatrixEditorBase::OnSpeedValueChanged(int value)
{
    m_colorEffect->stepTime = StepTimeOfSpeed(value, m_speedSteps);
    m_preview->SetPeriod(m_colorEffect->stepTime);
}

// Intensity and saturation go through ApplyIntensity without a full Compute, and the preview goes
// on from where it was.
void CMatrixEditorBase::OnIntensityChanged(int value)
{
    m_preview->Stop();
    m_colorEffect->intensity = value;
    Context().generator->ApplyIntensity();
    m_preview->Start(false);
}

void CMatrixEditorBase::OnSaturationChanged(int value)
{
    m_preview->Stop();
    m_colorEffect->saturation = value;
    Context().generator->ApplyIntensity();
    m_preview->Start(false);
}
