/*
 * Supplies one shared fallback reader, which answers at once with a null picture and the reason.
 */
#include "patch/picturereader.h"

namespace {

class CNoPictureReader : public CPictureReader
{
public:
    void Read(const QString&, const Stop&, Done done) override
    {
        done(QImage(), QStringLiteral("no picture reader is plugged in"));
    }
};

}

CPictureReader& NoPictureReader()
{
    static CNoPictureReader reader;
    return reader;
}
