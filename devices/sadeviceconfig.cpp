/*
 * Starts a configuration's time and date from one clock reading, so midnight cannot fall between
 * them.
 */
#include "devices/sadeviceconfig.h"

#include "base/clock.h"

CSaDeviceConfig::CSaDeviceConfig()
{
    const QDateTime now = Clock().Now();
    time = now.time();
    date = now.date();
}
