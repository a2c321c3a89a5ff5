/*
 * Runs the media page of a matrix effect: the chosen file's suffix sets the effect's kind, and
 * that kind decides which viewer shows, which buttons work and how frames are made. LoadMedia
 * takes down the old viewer, then has a picture or GIF computed at once or when a worker hands it
 * back, while a video leaves the effect without frames until Record. PreviewTick drives the rest:
 * it pulls the video's latest picture, shows it and, during a recording, stores it. Stop turns the
 * stored frames into the effect and is shared by the button, the source's end, a failure and the
 * frame limit.
 */
#include "effects/mediaeffectwnd.h"

#include "base/bvpaths.h"
#include "base/bvverify.h"
#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/gifplayer.h"
#include "effects/matrixeffects.h"
#include "effects/matrixframes.h"
#include "effects/pictureviewer.h"
#include "effects/trichropreviewwnd.h"
#include "effects/videoframesource.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int ViewerWidth = 382;
// A recording stores one picture per preview tick, so it plays at its own pace when each frame
// lasts one tick.
constexpr int RecordStepTime = TickMs;

constexpr int TextVideoFailed = 683;
constexpr int TextRecordingLimit = 684;
constexpr int TextNothingRecorded = 685;
constexpr int TextVideoNotAvi = 773;

}

CMediaEffectWnd::CMediaEffectWnd(const CEffectContext& context, QWidget* parent)
    : CMatrixEditorBase(context, SpeedSteps, parent)
{
    m_effect = BindEffect<CMatrixMediaEffect>();
    // Without an effect the page is never built and the widget pointers stay null, which is why
    // PreviewTick, NeedsCompute and ReadingPicture test m_effect first.
    if (!m_effect)
        return;
    BuildPage();
    if (context.document)
        context.document->EnterEffectMode();
}

CMediaEffectWnd::~CMediaEffectWnd()
{
    // Only the source is stopped here: the slot Stop() would also compute a recording and could
    // open a message while the window is going away.
    if (m_source)
        m_source->Stop();
}

int CMediaEffectWnd::KindOfFile(const QString& file)
{
    // Only the name counts, in either case: "CLIP.AVI" is a video and "a.gif" a GIF, while
    // "clip.mp4" or a name without a suffix falls through to Picture.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("avi"))
        return CMatrixMediaEffect::Video;
    if (suffix == QLatin1String("gif"))
        return CMatrixMediaEffect::Gif;
    return CMatrixMediaEffect::Picture;
}

bool CMediaEffectWnd::IsOtherVideo(const QString& file)
{
    if (KindOfFile(file) != CMatrixMediaEffect::Picture)
        return false;
    // MatchExtension goes by the name alone, so the file is not opened. "clip.mp4" has kind
    // Picture but a video/ type and gives true; an .avi has left above already.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    return type.name().startsWith(QLatin1String("video/"));
}

int CMediaEffectWnd::RecordLimit() const
{
    // The product is made in 64 bits so that it can't overflow, and is at least 1 so that an empty
    // matrix doesn't divide by zero. The quotient is then held to 1..1500: 4000 gives 1500, and 0,
    // on a matrix larger than the whole bound, still allows one frame.
    const qint64 pixels = std::max(qint64(m_effect->rows) * m_effect->columns, qint64(1));
    return int(std::clamp(CMatrixFrames::MaxPixels / pixels, qint64(1), qint64(MaxRecordedFrames)));
}

void CMediaEffectWnd::SetFrameSource(std::unique_ptr<CVideoFrameSource> source)
{
    // The old source is stopped before the assignment below destroys it; its connections go with
    // it. A null source is accepted, and Source() then makes the default one when next asked.
    if (m_source)
        m_source->Stop();
    m_source = std::move(source);
    if (!m_source)
        return;
    connect(m_source.get(), &CVideoFrameSource::finished, this, &CMediaEffectWnd::Stop);
    connect(m_source.get(), &CVideoFrameSource::failed, this, &CMediaEffectWnd::OnVideoFailed);
}

CVideoFrameSource& CMediaEffectWnd::Source()
{
    // The player is made on first use, so a window that only shows pictures never creates one. The
    // reference holds until SetFrameSource replaces the source.
    if (!m_source)
        SetFrameSource(std::make_unique<CMediaPlayerSource>());
    return *m_source;
}

QAction* CMediaEffectWnd::MakeAction(const QString& icon, int text)
{
    auto* action = new QAction(
        QIcon(QStringLiteral(":/BVProject/Images/Icons/") + icon), UiText(text), this);
    m_toolBar->addAction(action);
    return action;
}

void CMediaEffectWnd::BuildPage()
{
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(PreviewGroup(), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(MediaColumn());
    side->addWidget(ControlsGroup());
    side->addStretch();
    page->addLayout(side);
}

QWidget* CMediaEffectWnd::MediaColumn()
{
    // The tool bar must exist before MakeAction, which adds to it, and all the actions before
    // SetActions, which uses three of them.
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setFixedWidth(ViewerWidth);
    m_openAction = MakeAction(QStringLiteral("Open.png"), 6);
    m_playAction = MakeAction(QStringLiteral("Play.png"), 50);
    m_recordAction = MakeAction(QStringLiteral("Record.png"), 133);
    m_stopAction = MakeAction(QStringLiteral("Stop.png"), 134);
    m_recordAction->setCheckable(true);
    SetActions(false, false, false);
    connect(m_openAction, &QAction::triggered, this, &CMediaEffectWnd::Open);
    connect(m_playAction, &QAction::triggered, this, &CMediaEffectWnd::Play);
    connect(m_recordAction, &QAction::triggered, this, &CMediaEffectWnd::Record);
    connect(m_stopAction, &QAction::triggered, this, &CMediaEffectWnd::Stop);

    auto* column = new QWidget(this);
    m_pictureViewer = new CPictureViewer(column);
    m_gifPlayer = new CGifPlayer(column);
    m_videoViewer = new CPictureViewer(column);
    // All three viewers share one fixed size and start hidden outside the layout; ShowViewer adds
    // the one in use, so changing the kind doesn't change the size of the column.
    for (QWidget* viewer : { static_cast<QWidget*>(m_pictureViewer),
             static_cast<QWidget*>(m_gifPlayer), static_cast<QWidget*>(m_videoViewer) }) {
        viewer->setFixedSize(ViewerWidth, 240);
        viewer->hide();
    }
    m_viewerLayout = new QVBoxLayout(column);
    m_viewerLayout->setContentsMargins(0, 0, 0, 0);
    m_viewerLayout->setSpacing(0);
    m_viewerLayout->addWidget(m_toolBar);
    ShowViewer(m_pictureViewer);
    return column;
}

QWidget* CMediaEffectWnd::ControlsGroup()
{
    // The three controls must be made before the loop below, which reads their pointers.
    MakeSaturationControl();
    MakeIntensityControl();
    MakeSpeedControl(UiText(Txt::Speed));
    auto* layout = new QHBoxLayout;
    for (CSliderCtrl* control : { m_saturationControl, m_intensityControl, m_speedControl })
        layout->addWidget(control);
    layout->addStretch();
    const QString slash = QStringLiteral(" / ");
    QGroupBox* group = Group(
        UiText(Txt::Saturation) + slash + UiText(Txt::Intensity) + slash + UiText(Txt::Speed),
        layout);
    group->setFixedHeight(140);
    return group;
}

void CMediaEffectWnd::SetActions(bool play, bool record, bool stop)
{
    m_playAction->setEnabled(play);
    m_recordAction->setEnabled(record);
    m_stopAction->setEnabled(stop);
}

void CMediaEffectWnd::ShowViewer(QWidget* viewer)
{
    m_viewerLayout->addWidget(viewer);
    viewer->show();
}

void CMediaEffectWnd::TakeDownViewer()
{
    // The viewer is found by the effect's current kind, so this must run before LoadMedia sets the
    // new one. The emptied file name makes the GIF player let go of its file, and Stop() ends a
    // video.
    QWidget* viewer = m_pictureViewer;
    if (m_effect->kind == CMatrixMediaEffect::Gif) {
        m_gifPlayer->SetFileName(QString());
        viewer = m_gifPlayer;
    } else if (m_effect->kind == CMatrixMediaEffect::Video) {
        Stop();
        viewer = m_videoViewer;
    }
    m_viewerLayout->removeWidget(viewer);
    viewer->hide();
}

void CMediaEffectWnd::Open()
{
    const QString file = Dialogs().OpenFileName(this, tr("Open media"),
        BVPaths::DataFolder() + QStringLiteral("/Media"),
        tr("Images (*.jpg *.bmp *.png);;GIF files (*.gif);;Videos (*.avi)"));
    // A cancelled dialog gives an empty name and leaves the present media as it is.
    if (file.isEmpty())
        return;
    m_effect->file = file;
    LoadMedia();
}

void CMediaEffectWnd::LoadMedia()
{
    TakeDownViewer();
    // What is still read for the previous file stops, and is dropped.
    DropRead();
    const QString file = m_effect->file;
    m_effect->kind = KindOfFile(file);
    switch (m_effect->kind) {
    case CMatrixMediaEffect::Video:
        ShowViewer(m_videoViewer);
        SetActions(true, true, false);
        m_videoViewer->SetPicture(file, QImage());
        // The kind is Video again when this returns, which Play and Record require.
        DropFrames();
        // The player opens what it is given: a pipe would hold the window for good. A missing
        // file is the player's to report.
        if (QFileInfo::exists(file) && !QFileInfo(file).isFile()) {
            SetActions(false, false, false);
            ReportFileProblem(file, MediaSource::Unreadable, UiText(Txt::Media));
            break;
        }
        Source().Load(file);
        break;
    case CMatrixMediaEffect::Gif:
        ShowViewer(m_gifPlayer);
        SetActions(false, false, false);
        // When a worker takes the file, ComputeFile runs as its callback, and the old frames are
        // cleared for the meantime. Otherwise the file is computed before this case ends.
        if (ReadAheadOnWorker(
                file, [this] { ComputeFile(); }, m_gifPlayer)) {
            ClearFrames();
            break;
        }
        // A cheap file is read for the matrix at once, here; the player reads it on a worker,
        // as bringing every frame to its box is not cheap.
        m_gifPlayer->SetFileName(file);
        ComputeFile();
        break;
    default:
        ShowViewer(m_pictureViewer);
        SetActions(false, false, false);
        m_pictureViewer->SetPicture(file, QImage());
        // Such a file got kind Picture from its suffix, but no image reader is started for it: the
        // old frames go and the user is told.
        if (IsOtherVideo(file)) {
            ClearFrames();
            Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Media),
                UiText(TextVideoNotAvi).arg(QDir::toNativeSeparators(file)));
            break;
        }
        ReadPictureOnWorker(file);
        break;
    }
}

void CMediaEffectWnd::ComputeFile()
{
    Regenerate(true);
    ReportSource(m_effect->file, UiText(Txt::Media));
}

void CMediaEffectWnd::ClearFrames()
{
    m_preview->Stop();
    // The name is blanked only for this one Compute, which then yields no frames, and is put back
    // because ComputeFile reads it when the worker is done.
    const QString file = m_effect->file;
    m_effect->file.clear();
    Context().generator->Compute();
    m_effect->file = file;
}

void CMediaEffectWnd::ReadPictureOnWorker(const QString& file)
{
    ClearFrames();
    // Both sizes are read here, on the window's thread, and copied into the worker's function,
    // which must not touch widgets. The box is in device pixels: 382 x 240 at a ratio of 2 gives
    // 764 x 480.
    const QSize size(Context().generator->Columns(), Context().generator->Rows());
    const QSize box = m_pictureViewer->size() * m_pictureViewer->devicePixelRatioF();
    // The worker only names the editor in what it gives back, which runs while it is open.
    ReadOnWorker([this, file, size, box](const std::atomic<bool>& stop) -> ReadDone {
        QImage view;
        const MediaSource::CFrames frames = MediaSource::ReadPicture(file, size, box, &view, &stop);
        // A stopped reading hands back nothing to run. Other failures do go back, so that
        // ComputeFile can report them.
        if (frames.status == MediaSource::Stopped)
            return nullptr;
        return [this, file, frames, view] { TakePicture(file, frames, view); };
    });
}

void CMediaEffectWnd::TakePicture(
    const QString& file, const MediaSource::CFrames& frames, const QImage& view)
{
    const QSize size(Context().generator->Columns(), Context().generator->Rows());
    // The frames are kept before ComputeFile so that the next ReadPicture without a view takes
    // them instead of decoding again. File, size and the 0 must match what it asks for, or the
    // frames are dropped and the file is read anew.
    MediaSource::KeepReadAhead(file, size, 0, frames);
    m_pictureViewer->SetPicture(file, view);
    ComputeFile();
}

void CMediaEffectWnd::DropFrames()
{
    // A picture without a file computes to no frames; the video's own frames come later.
    m_preview->Stop();
    const QString file = m_effect->file;
    m_effect->kind = CMatrixMediaEffect::Picture;
    m_effect->file.clear();
    m_effect->frames.clear();
    Context().generator->Compute();
    m_effect->kind = CMatrixMediaEffect::Video;
    m_effect->file = file;
}

void CMediaEffectWnd::Play()
{
    // Record calls this too, so a video already playing goes on undisturbed and the recording
    // begins at its present place.
    if (m_playing || m_effect->file.isEmpty() || m_effect->kind != CMatrixMediaEffect::Video)
        return;
    Source().Play();
    m_playAction->setEnabled(false);
    m_stopAction->setEnabled(true);
    m_playing = true;
}

void CMediaEffectWnd::Record()
{
    // A press while recording keeps the recording, and the button shows it.
    if (m_recording || m_effect->file.isEmpty() || m_effect->kind != CMatrixMediaEffect::Video) {
        // The click has already toggled the checkable button, so it is set back to the true state,
        // whether that is on or off.
        m_recordAction->setChecked(m_recording);
        return;
    }
    Play();
    // Every recording starts with no frames and a new recorder, because a recorder measures the
    // black borders once, on its first picture, and cuts all later ones alike. Its frames come out
    // at the matrix's size, hence framesFitted.
    m_effect->frames.clear();
    m_effect->framesFitted = true;
    m_recorder = MediaSource::CRecorder(
        QSize(Context().generator->Columns(), Context().generator->Rows()));
    m_recordAction->setChecked(true);
    m_recording = true;
}

void CMediaEffectWnd::Stop()
{
    // The flags are cleared before the calls that follow, so a second Stop(), such as one from the
    // source's finished signal, finds nothing left to end and can't compute the recording twice.
    if (m_playing) {
        m_playing = false;
        Source().Stop();
        if (m_recording) {
            m_recording = false;
            // Noted before Regenerate, so that it tells what the recording itself brought; it
            // picks between the notice of an empty recording and the usual report on the file.
            const bool nothing = m_effect->frames.isEmpty();
            // The speed moves to the step for one tick per frame before the recording is computed;
            // a step time that is right already is left alone.
            if (m_effect->stepTime != RecordStepTime)
                m_speedControl->SetValue(SpeedOfStepTime(RecordStepTime, SpeedSteps));
            Regenerate(true);
            if (nothing)
                Dialogs().Message(
                    this, CDialogService::Warning, UiText(Txt::Media), UiText(TextNothingRecorded));
            else
                ReportSource(m_effect->file, UiText(Txt::Media));
        }
    }
    // This part also runs when nothing was playing, to clear a button left pressed.
    m_recordAction->setChecked(false);
    if (m_effect->kind == CMatrixMediaEffect::Video)
        SetActions(true, true, false);
}

void CMediaEffectWnd::OnVideoFailed(const QString& reason)
{
    // A late report of a video the user has left already.
    if (m_effect->kind != CMatrixMediaEffect::Video)
        return;
    // Whatever was recorded before the fault is dropped, without a second notice.
    m_recording = false;
    // With the recording flag down and the frames gone, Stop() only ends the playing. The actions
    // are disabled after it, since Stop() enables Play and Record again for a video.
    m_effect->frames.clear();
    Stop();
    SetActions(false, false, false);
    Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Media),
        UiText(TextVideoFailed).arg(QDir::toNativeSeparators(m_effect->file), reason));
}

void CMediaEffectWnd::RecordFrame(const QImage& frame)
{
    // A tick for which the source has no picture adds no frame, so a recording made only of such
    // ticks ends as nothing recorded.
    if (frame.isNull())
        return;
    // On a matrix of 64 columns and 16 rows the bound is 256 x 64. A 640 x 480 picture is first
    // scaled to that, aspect ignored, and the recorder then fits it to 64 x 16; one of 200 x 50
    // goes to the recorder as it is.
    const QSize small(m_effect->columns * RecordScale, m_effect->rows * RecordScale);
    const bool large = frame.width() > small.width() || frame.height() > small.height();
    m_effect->frames.append(m_recorder.Frame(
        large ? frame.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : frame));
    if (m_effect->frames.size() < RecordLimit())
        return;
    // Stop() comes before the message so that the recording is computed and its flag is down by
    // the time the dialog opens; a tick arriving meanwhile adds no frame past the limit.
    Stop();
    Dialogs().Message(this, CDialogService::Information, UiText(Txt::Media),
        UiText(TextRecordingLimit).arg(RecordLimit()));
}

bool CMediaEffectWnd::NeedsCompute() const
{
    return m_effect && (!m_effect->frames.isEmpty() || ReadPending());
}

bool CMediaEffectWnd::ReadingPicture() const
{
    return m_effect && m_effect->kind == CMatrixMediaEffect::Picture && ReadPending();
}

void CMediaEffectWnd::PreviewTick(int ms)
{
    if (m_effect && m_effect->kind == CMatrixMediaEffect::Gif) {
        m_gifPlayer->update();
    } else if (m_effect && m_effect->kind == CMatrixMediaEffect::Video && m_playing) {
        // The picture is fetched once per tick, so the viewer and the recording get the same one.
        const QImage frame = Source().LatestFrame();
        m_videoViewer->SetPicture(m_effect->file, frame);
        if (m_recording)
            RecordFrame(frame);
    }
    // The base class has its tick last and whatever the kind, after a recording that reached its
    // limit on this tick has been computed.
    CMatrixEditorBase::PreviewTick(ms);
}
