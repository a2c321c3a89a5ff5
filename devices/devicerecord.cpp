/*
 * Derives an interface's kind, scene capacity and port direction code afresh from the record's
 * fields on each call, so a changed type or direction shows at once.
 */
#include "devices/devicerecord.h"

CDeviceRecord::CDeviceRecord(FtdiHandle handle, int driverIndex, quint32 productId)
    : handle(handle)
    , productId(productId)
    , driverIndex(driverIndex)
{
}

int CDeviceRecord::Kind() const
{
    if (type == 2)
        return 1;
    if (type == 1 && standAlone)
        return 2;
    return 0;
}

int CDeviceRecord::SceneCapacity() const
{
    switch (Kind()) {
    case 1:
        return 255;
    case 2:
        return 64;
    default:
        return 0;
    }
}

bool CDeviceRecord::SetTypeByChoice(int choice)
{
    if (!unresponsive || choice < 1 || choice > 3)
        return false;
    // Choice 2 gives type 1 with standAlone set, so Kind() returns 2 and SceneCapacity() 64.
    type = choice == 3 ? 2 : 1;
    productId = choice == 3 ? FtdiProductTwoFamily : FtdiProductOneFamily;
    standAlone = choice != 1;
    return true;
}

quint8 CDeviceRecord::PortDirectionCode() const
{
    const bool aIn = portADirection == DirectionInput;
    if (!hasPortB)
        return aIn ? 0x31 : 0x30;
    const bool bIn = portBDirection == DirectionInput;
    // Port A as input with B as output gives 0x42; an unset direction counts as output.
    return static_cast<quint8>(0x40 + (aIn ? 2 : 0) + (bIn ? 1 : 0));
}
