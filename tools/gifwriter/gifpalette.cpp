/*
 * Counts the colours of a set of pictures, cuts that list into boxes until there is one for each
 * palette entry, and matches pixels to the nearest entry of a table. The boxes are ranges of one
 * shared colour list and together cover it without gap or overlap; a split reorders only its own
 * range, so the others stay valid. A box has to be measured before it is compared, split or asked
 * for its mean. Mapping needs nothing from the cut, so it takes a table from elsewhere just as
 * well.
 */
#include "gifpalette.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace {

struct CColourCount
{
    // Red, green and blue at 0, 1 and 2, so that a box can name its widest primary by number.
    std::array<int, 3> rgb;
    qint64 count;
};

std::array<int, 3> Primaries(QRgb colour)
{
    return { qRed(colour), qGreen(colour), qBlue(colour) };
}

// A run of the colour list standing for one palette entry, with what choosing it needs.
struct CBox
{
    // The range is half open: `end` is one past the last colour.
    qsizetype begin;
    qsizetype end;
    double error = 0; // pixel-weighted squared distance of its colours from their mean
    int channel = 0; // the primary of the widest spread
    QRgb mean = 0;
};

// Needs at least one colour in the box, since it divides by the pixel count. One pass is enough,
// because the squared distance from the mean equals the sum of squares less the squared sum over
// the weight: reds 0 (3 pixels) and 10 (1 pixel) give 100 - 10 * 10 / 4 = 75, with 2.5 rounded to
// a mean of 3.
void Measure(CBox& box, const std::vector<CColourCount>& colours)
{
    std::array<double, 3> sum {};
    std::array<double, 3> squares {};
    std::array<int, 3> low { 255, 255, 255 };
    std::array<int, 3> high {};
    double weight = 0;
    for (qsizetype i = box.begin; i < box.end; ++i) {
        const CColourCount& c = colours[size_t(i)];
        weight += double(c.count);
        for (int k = 0; k < 3; ++k) {
            sum[k] += double(c.rgb[k]) * double(c.count);
            squares[k] += double(c.rgb[k]) * c.rgb[k] * double(c.count);
            low[k] = std::min(low[k], c.rgb[k]);
            high[k] = std::max(high[k], c.rgb[k]);
        }
    }
    box.error = 0;
    std::array<int, 3> mean {};
    for (int k = 0; k < 3; ++k) {
        mean[k] = std::clamp(int(sum[k] / weight + 0.5), 0, 255);
        box.error += squares[k] - sum[k] * sum[k] / weight;
    }
    // Equal spreads keep the earlier primary, red before green before blue.
    box.channel = 0;
    for (int k = 1; k < 3; ++k)
        if (high[k] - low[k] > high[box.channel] - low[box.channel])
            box.channel = k;
    box.mean = qRgb(mean[0], mean[1], mean[2]);
}

// Cuts the box at the pixel-weighted median of its widest primary; never leaves a half empty.
CBox Split(CBox& box, std::vector<CColourCount>& colours)
{
    const int k = box.channel;
    // Stable, so colours equal in this primary keep their order and the cut stays repeatable.
    std::stable_sort(colours.begin() + box.begin, colours.begin() + box.end,
        [k](const CColourCount& a, const CColourCount& b) { return a.rgb[k] < b.rgb[k]; });
    qint64 total = 0;
    for (qsizetype i = box.begin; i < box.end; ++i)
        total += colours[size_t(i)].count;
    qint64 running = 0;
    qsizetype cut = box.begin + 1;
    // Stopping before the last colour leaves it for the upper half, however heavy it is: counts 1,
    // 1, 8 cut after the second. The box must hold two colours or more.
    for (qsizetype i = box.begin; i < box.end - 1; ++i) {
        running += colours[size_t(i)].count;
        cut = i + 1;
        if (2 * running >= total)
            break;
    }
    CBox upper { cut, box.end };
    box.end = cut;
    Measure(box, colours);
    Measure(upper, colours);
    return upper;
}

}

namespace GifPalette {

QVector<QRgb> MedianCut(const QList<QImage>& images, int maxColours)
{
    maxColours = std::clamp(maxColours, 1, 256);
    // An ordered map, so that equal pictures always give the same cut.
    std::map<QRgb, qint64> histogram;
    for (const QImage& image : images) {
        // One 32-bit layout lets the lines be read as QRgb whatever the picture's own format.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                ++histogram[line[x] & RGB_MASK];
        }
    }
    QVector<QRgb> palette;
    if (histogram.empty())
        return { qRgb(0, 0, 0) };
    if (histogram.size() <= size_t(maxColours)) {
        for (const auto& [colour, count] : histogram)
            palette.append(colour | 0xFF000000u);
        return palette;
    }

    std::vector<CColourCount> colours;
    colours.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        colours.push_back({ Primaries(colour), count });
    std::vector<CBox> boxes { CBox { 0, qsizetype(colours.size()) } };
    Measure(boxes.front(), colours);
    while (boxes.size() < size_t(maxColours)) {
        // The list's size stands for "no box found yet".
        size_t worst = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1
                && (worst == boxes.size() || boxes[i].error > boxes[worst].error))
                worst = i;
        if (worst == boxes.size())
            break;
        // The lower half stays in its place in the list; only the upper one is added, so each
        // round gains one box.
        const CBox upper = Split(boxes[worst], colours);
        boxes.push_back(upper);
    }
    for (const CBox& box : boxes)
        palette.append(box.mean);
    return palette;
}

QImage Map(const QImage& image, const QVector<QRgb>& palette)
{
    return MapAll({ image }, palette).front();
}

QList<QImage> MapAll(const QList<QImage>& images, const QVector<QRgb>& colours)
{
    // Indexes are stored in one byte, so entries past the 256th are ignored.
    const QVector<QRgb> palette = colours.mid(0, 256);
    // The nearest entry of each colour met so far: animations repeat most of their colours
    // from one frame to the next.
    QHash<QRgb, uchar> nearest;
    auto indexOf = [&](QRgb colour) {
        auto found = nearest.constFind(colour);
        if (found != nearest.constEnd())
            return *found;
        int best = 0;
        int bestDistance = INT_MAX;
        // An exact match ends the search early.
        for (int i = 0; i < palette.size() && bestDistance > 0; ++i) {
            const int dr = qRed(palette[i]) - qRed(colour);
            const int dg = qGreen(palette[i]) - qGreen(colour);
            const int db = qBlue(palette[i]) - qBlue(colour);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return *nearest.insert(colour, uchar(best));
    };
    QList<QImage> mapped;
    for (const QImage& image : images) {
        QImage indexed(image.size(), QImage::Format_Indexed8);
        indexed.setColorTable(palette);
        if (!palette.isEmpty()) {
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y) {
                const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                uchar* out = indexed.scanLine(y);
                for (int x = 0; x < rgb.width(); ++x)
                    out[x] = indexOf(in[x] & RGB_MASK);
            }
        }
        mapped.append(indexed);
    }
    return mapped;
}

}
