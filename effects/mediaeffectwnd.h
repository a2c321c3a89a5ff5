#pragma once
// The media editor: a picture, an animated GIF or a recorded stretch of video shown on the
// selected LED matrix. A picture or GIF is computed as soon as it is read (a picture, and a GIF
// that takes long, on a worker thread, so that the window goes on; the viewer's frames come
// from the same reading); a video plays in the viewer and only what is recorded from it (one
// frame per tick, kept at the matrix's size and bounded) becomes the effect's frames. Videos are
// taken from .avi files only.

#include "effects/matrixeditorbase.h"
#include "effects/mediasource.h"

#include <memory>

class CGifPlayer;
class CMatrixMediaEffect;
class CPictureViewer;
class CVideoFrameSource;
class QAction;
class QToolBar;
class QVBoxLayout;

class CMediaEffectWnd : public CMatrixEditorBase
{
    Q_OBJECT

public:
    CMediaEffectWnd(const CEffectContext& context, QWidget* parent);
    ~CMediaEffectWnd() override;

    static constexpr int SpeedSteps = 10;
    // A recording looks at each picture at most this many times the matrix's pixels on each
    // side (the black borders are found on the first at that size), keeps it at the matrix's
    // size, and stops after this many frames (a minute).
    static constexpr int RecordScale = 4;
    static constexpr int MaxRecordedFrames = 1500;

    // The video back end; the default plays with Qt Multimedia. Tests feed their own.
    void SetFrameSource(std::unique_ptr<CVideoFrameSource> source);
    // The kind a file's suffix gives: video, GIF or picture.
    static int KindOfFile(const QString& file);
    // The frames a recording may hold on this matrix.
    int RecordLimit() const;

    // A file whose name says it is a video in another container than AVI.
    static bool IsOtherVideo(const QString& file);

    void PreviewTick(int ms) override;
    // Frames recorded and not yet computed (OK during a recording), or a picture or a large
    // GIF still read on the worker.
    bool NeedsCompute() const override;
    // A picture is being read on the worker.
    bool ReadingPicture() const;

    CMatrixMediaEffect* Effect() const { return m_effect; }
    QAction* OpenAction() const { return m_openAction; }
    QAction* PlayAction() const { return m_playAction; }
    QAction* RecordAction() const { return m_recordAction; }
    QAction* StopAction() const { return m_stopAction; }
    CPictureViewer* PictureViewer() const { return m_pictureViewer; }
    CPictureViewer* VideoViewer() const { return m_videoViewer; }
    CGifPlayer* GifPlayer() const { return m_gifPlayer; }
    bool Playing() const { return m_playing; }
    bool Recording() const { return m_recording; }

public slots:
    void Open();
    void LoadMedia();
    void Play();
    void Record();
    void Stop();
    void OnVideoFailed(const QString& reason);

private:
    void BuildPage();
    QWidget* MediaColumn();
    QWidget* ControlsGroup();
    QAction* MakeAction(const QString& icon, int text);
    // Takes down the viewer of the current kind (stopping a video or a GIF).
    void TakeDownViewer();
    void ShowViewer(QWidget* viewer);
    void SetActions(bool play, bool record, bool stop);
    // Recomputes from the file, restarting the preview, and reports a file that gives nothing.
    void ComputeFile();
    // The previous file's frames stop playing: none until this file's are read.
    void ClearFrames();
    // Reads the picture once, on a worker: the matrix's frame and the viewer's picture, no
    // larger than the viewer. The frame is computed when it comes back, unless another file
    // was opened since.
    void ReadPictureOnWorker(const QString& file);
    void TakePicture(const QString& file, const MediaSource::CFrames& frames, const QImage& view);
    // The frames of a video come only from a recording: none until one is made.
    void DropFrames();
    // Appends the video's picture of this tick to the recording, ending it at its bound.
    void RecordFrame(const QImage& frame);
    CVideoFrameSource& Source();

    CMatrixMediaEffect* m_effect = nullptr; // owned by the generator
    QAction* m_openAction = nullptr;
    QAction* m_playAction = nullptr;
    QAction* m_recordAction = nullptr;
    QAction* m_stopAction = nullptr;
    QToolBar* m_toolBar = nullptr;
    QVBoxLayout* m_viewerLayout = nullptr;
    CPictureViewer* m_pictureViewer = nullptr;
    CGifPlayer* m_gifPlayer = nullptr;
    CPictureViewer* m_videoViewer = nullptr;
    std::unique_ptr<CVideoFrameSource> m_source;
    MediaSource::CRecorder m_recorder; // of the recording under way
    bool m_playing = false;
    bool m_recording = false;
};
