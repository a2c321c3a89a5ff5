// The computations of the LED-matrix kinds: frames drawn by the frame buffer (shape animations
// and text) or taken from a GIF, a picture or a recorded video, pixel (x, y) of each frame
// becoming a frame of colour track y x W + x.

#include "effects/effectgenerator.h"

#include "effects/matrixeffects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

// The animation builders take the effect's values as they stand, except: the Fountain's
// particles per frame follow the entry edge, the Headlight's beam width is an angle made from
// the size, and the Rainbow's stride follows the number of pixels as the sequencer's does.
void CEffectGenerator::ComputeMatrixAnim(const CMatrixAnimEffect& anim)
{
    const int h = m_rows;
    const int w = m_columns;
    const bool direction = anim.direction;
    const bool fade = anim.fade;
    const bool loop = anim.loop;
    const bool vertical = anim.vertical;
    // The kinds drawn from size and number as they stand, or the Fountain's particles.
    using CBuilder
        = int (CMatrixFrames::*)(int, int, int, int, bool, bool, bool, bool, const QList<Rgbw>&);
    CBuilder builder = nullptr;
    int number = anim.number;
    int frames = 0;
    switch (anim.kind) {
    case CMatrixAnimEffect::Circles:
        builder = &CMatrixFrames::AnimKind0;
        break;
    case CMatrixAnimEffect::Rhombus:
        builder = &CMatrixFrames::AnimKind1;
        break;
    case CMatrixAnimEffect::Fountain:
        builder = &CMatrixFrames::AnimKind2;
        number = std::max(1, int(qint64(vertical ? w : h) * anim.number / 20));
        break;
    case CMatrixAnimEffect::Headlight: {
        const int side = std::max({ h, w, 1 });
        const float angle = float(anim.size * Pi / (2.0 * side));
        frames = m_frames.AnimKind3(h, w, angle, direction, fade, loop, anim.colors);
        break;
    }
    case CMatrixAnimEffect::BorderLines:
        builder = &CMatrixFrames::AnimKind4;
        break;
    case CMatrixAnimEffect::Rainbow: {
        const int n = m_trackCount;
        int k = anim.size >= 1 ? int(qint64(n) * 10 / anim.size) : 1;
        if (k < 2)
            k = 1;
        const int stride = std::max(n, k) / k;
        frames = m_frames.AnimKind5(
            h, w, anim.size, anim.number, stride, direction, fade, loop, vertical, anim.colors);
        break;
    }
    case CMatrixAnimEffect::Wave:
        builder = &CMatrixFrames::AnimKind6;
        break;
    case CMatrixAnimEffect::Wave2:
        builder = &CMatrixFrames::AnimKind7;
        break;
    default:
        return; // no such animation: nothing is computed
    }
    if (builder)
        frames = (m_frames.*builder)(
            h, w, anim.size, number, direction, fade, loop, vertical, anim.colors);
    if (frames < 1)
        return;
    CopyFrameBuffer();
    ApplyIntensity();
}

// A text that cannot be drawn leaves no frames, so that OK writes nothing the preview does
// not show.
void CEffectGenerator::ComputeText(const CMatrixTextEffect& text)
{
    m_colorsInBuffer = true;
    const int frames
        = m_frames.BuildFromImages(m_rows, m_columns, text.text, text.font, text.horizontalOffset,
            text.verticalOffset, text.direction, text.textColor, text.backgroundColor);
    SetFrameCount(frames);
    ApplyIntensity();
}

void CEffectGenerator::CopyFrameBuffer()
{
    const int frames = m_frames.FrameCount();
    if (frames < 1 || m_frames.Rows() != m_rows || m_frames.Columns() != m_columns)
        return;
    SetFrameCount(frames);
    CopyCellRows(
        0, frames, size_t(m_frames.PixelCount()), [this](int f) { return m_frames.Frame(f); });
}

void CEffectGenerator::ComputeGif(const QString& file)
{
    const MediaSource::CFrames read
        = MediaSource::ReadAnimation(file, QSize(m_columns, m_rows), CMatrixFrames::MaxPixels);
    if (read.status != MediaSource::Read) {
        DropFrames(read.status);
        return;
    }
    CopyPictures(read.frames);
    ApplyIntensity();
}

void CEffectGenerator::ComputeMedia(CMatrixMediaEffect& media)
{
    const QSize size(m_columns, m_rows);
    MediaSource::CFrames read;
    switch (media.kind) {
    case CMatrixMediaEffect::Gif:
        read = MediaSource::ReadAnimation(media.file, size, CMatrixFrames::MaxPixels);
        break;
    case CMatrixMediaEffect::Video:
        if (media.frames.isEmpty()) {
            // The recording was turned into frames already and released: they stay.
            m_sourceStatus = m_frameCount > 0 ? MediaSource::Read : MediaSource::Missing;
            return;
        }
        read = media.framesFitted
            ? MediaSource::FromRecorder(media.frames, size, CMatrixFrames::MaxPixels)
            : MediaSource::FromRecording(media.frames, size, CMatrixFrames::MaxPixels);
        media.frames.clear(); // the tracks hold them now
        break;
    default:
        read = MediaSource::ReadPicture(media.file, size);
        break;
    }
    if (read.status != MediaSource::Read) {
        DropFrames(read.status);
        return;
    }
    CopyPictures(read.frames);
    ApplyIntensity();
}

void CEffectGenerator::DropFrames(MediaSource::Status status)
{
    m_sourceStatus = status;
    SetFrameCount(0);
}

void CEffectGenerator::CopyPictures(const QList<QImage>& pictures)
{
    m_sourceStatus = MediaSource::Read;
    const int frames = int(pictures.size());
    const size_t cells = size_t(m_columns) * size_t(m_rows);
    SetFrameCount(frames);
    // A batch of frames at a time is made cells: a second copy of every frame would be new
    // memory as large as the pictures on every computation.
    constexpr int Batch = 32;
    std::vector<Rgbw> batch(cells * size_t(std::min(frames, Batch)));
    for (int from = 0; from < frames; from += Batch) {
        const int count = std::min(frames - from, Batch);
        for (int f = 0; f < count; ++f)
            PictureCells(pictures[from + f], batch.data() + size_t(f) * cells);
        CopyCellRows(from, count, cells,
            [&batch, from, cells](int f) { return batch.data() + size_t(f - from) * cells; });
    }
}

void CEffectGenerator::PictureCells(const QImage& picture, Rgbw* cells) const
{
    if (picture.width() != m_columns || picture.height() != m_rows
        || picture.format() != QImage::Format_RGB32) {
        std::fill_n(cells, size_t(m_columns) * size_t(m_rows), Rgbw {});
        return;
    }
    for (int y = 0; y < m_rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        Rgbw* row = cells + size_t(y) * size_t(m_columns);
        for (int x = 0; x < m_columns; ++x)
            row[x] = MakeRgbw(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
    }
}
