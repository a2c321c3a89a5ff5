#pragma once
// The frame a JPEG file declares, read from its markers up to its first scan as the decoder
// reads them, every length checked against what the file holds: what decoding it holds in
// memory whatever size of picture is asked.

#include <QString>

namespace JpegFrame {

// The bytes of coefficients the decoder holds for the whole picture while it reads the file:
// a file whose scans each carry part of the picture (progressive, or the first scan holding
// fewer colours than the frame) is decoded whole before a line comes out. 0 for a file decoded
// a band at a time, and for one the decoder refuses before decoding. A frame whose first scan
// is not found is counted whole.
qint64 WholeCoefficientBytes(const QString& file);

}
