#pragma once
// What the editors of the LED-matrix kinds (animation, GIF, media, text) share: the grid
// preview in its "Preview" group, the speed, intensity and saturation rules, the recompute
// that keeps the preview going, and the notice when a picture, GIF or video cannot be used.

#include "base/bvverify.h"
#include "effects/effectgenerator.h"
#include "effects/effectwnd.h"
#include "effects/mediasource.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class CGifPlayer;
class CMatrixColorEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;
class QGroupBox;
class QLayout;

class CMatrixEditorBase : public CEffectWnd
{
    Q_OBJECT

public:
    // speedSteps: the speed control runs 1..speedSteps, speed s giving (speedSteps + 1 - s) x
    // 40 ms per frame.
    CMatrixEditorBase(const CEffectContext& context, int speedSteps, QWidget* parent);
    // A read still going on on the worker stops at its next frame.
    ~CMatrixEditorBase() override;

    void PreviewTick(int ms) override;

    CMatrixPreviewWnd* Preview() const { return m_preview; }
    CSliderCtrl* SpeedControl() const { return m_speedControl; }
    CSliderCtrl* IntensityControl() const { return m_intensityControl; }
    CSliderCtrl* SaturationControl() const { return m_saturationControl; }

    // The step time of a speed and back, for a control of `steps` steps.
    static int StepTimeOfSpeed(int speed, int steps);
    static int SpeedOfStepTime(int stepTime, int steps);
    // The rows and columns of the effect grid of the context's matrix (0 x 0 without one).
    static int GridRows(const CEffectContext& context);
    static int GridColumns(const CEffectContext& context);
    // The selection's flags that the colour kinds take: CMY mixing, a white channel.
    static bool SelectionCmy(const CEffectContext& context);
    static bool SelectionWhite(const CEffectContext& context);
    // Every matrix effect starts at 120 ms per frame.
    static constexpr int StartStepTime = 120;

    // A read on the worker has not come back yet.
    bool ReadPending() const override { return m_pendingRead != 0; }

public slots:
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSaturationChanged(int value);

protected:
    // Makes the effect on the matrix's grid (120 ms per frame, the selection's flags, then
    // the kind's own arguments), binds it to the generator and makes the preview; null when
    // the generator refuses it.
    template <class Effect, class... Arguments> Effect* BindEffect(Arguments&&... arguments)
    {
        const CEffectContext& context = Context();
        BV_VERIFY(context.generator)
        {
            return nullptr;
        }
        Effect* effect = context.generator->SetEffect(
            std::make_unique<Effect>(GridRows(context), GridColumns(context), StartStepTime,
                SelectionCmy(context), SelectionWhite(context), context.dimmerMode,
                std::forward<Arguments>(arguments)...),
            CEffectGenerator::ColorTracks);
        BV_VERIFY(effect)
        {
            return nullptr;
        }
        AttachEffect(effect);
        return effect;
    }
    // Takes the effect just bound to the generator: sets the generator's grid to the
    // effect's and makes the preview, paced by the effect's step time.
    void AttachEffect(CMatrixColorEffect* effect);
    // Stop, compute, start again (from the first frame on restart).
    void Regenerate(bool restart);
    // After a compute of a file or a recording: tells the user why nothing plays; true when
    // the source gave frames.
    bool ReportSource(const QString& file, const QString& title);
    // Tells the user why the file gives nothing (nothing for Read or Missing).
    void ReportFileProblem(const QString& file, MediaSource::Status status, const QString& title);
    // An animation file that takes more than a moment to decode is read on a worker thread,
    // so that the window keeps answering; `ready` then runs on this thread, the frames waiting
    // for the generator's next compute, unless another read was asked for since (which stops
    // this one). False for a file cheap for certain (MediaSource::CheapToRead): nothing is
    // started and the caller computes at once.
    // A `player` that shows the file is given its frames by the same reading, which takes the
    // place of its own: the file's picture is held once at a time.
    bool ReadAheadOnWorker(
        const QString& file, std::function<void()> ready, CGifPlayer* player = nullptr);
    // The read on the worker, if any, stops at its next frame and gives nothing; a player that
    // waited for its frames reads the file itself.
    void DropRead();
    // What a read on the worker gives back to this thread: null when it was stopped.
    using ReadDone = std::function<void()>;
    // Runs `read` on a worker thread of the program's reading pool, ahead of the readings of
    // thumbnails, in place of the read asked for before, which stops; the ReadDone it returns
    // then runs on this thread, unless another read was asked for since or the editor was
    // closed; readLanded() follows. `read` works on copies only: the editor may be gone
    // meanwhile.
    void ReadOnWorker(std::function<ReadDone(const std::atomic<bool>& stop)> read);

    QGroupBox* Group(const QString& title, QLayout* content);
    QGroupBox* PreviewGroup();
    CSliderCtrl* MakeSlider(const QString& title, int minimum, int maximum, int value);
    // The three controls, made with their ranges and values and connected; any left null
    // is not made.
    void MakeSpeedControl(const QString& title);
    void MakeIntensityControl();
    void MakeSaturationControl();

    CMatrixColorEffect* m_colorEffect = nullptr; // owned by the generator
    CMatrixPreviewWnd* m_preview = nullptr;
    CSliderCtrl* m_speedControl = nullptr;
    CSliderCtrl* m_intensityControl = nullptr;
    CSliderCtrl* m_saturationControl = nullptr;

private:
    // Tells the read on the worker, if any, that nobody waits for it any more.
    void StopRead();

    int m_speedSteps;
    int m_readSerial = 0; // counts the reads asked for; a result of an older one is dropped
    int m_pendingRead = 0; // the serial of the read on the worker, 0 when none
    std::shared_ptr<std::atomic<bool>> m_readStop; // shared with the read on the worker
    QPointer<CGifPlayer> m_readPlayer; // the player the read feeds, if any (not owned)
    int m_playerWait = 0; // the number the player awaits the read's frames under
};
