/*
 * Decides between simulated and real interfaces: a simulated count of 1 or more wins, anything
 * else means USB.
 */
#include "devices/ftdidriver.h"

#include "devices/libftdidriver.h"
#include "devices/protocolsecrets.h"
#include "devices/simulateddriver.h"

std::unique_ptr<CFtdiDriver> CreateFtdiDriver()
{
    if (const int count = SimulatedInterfaceCount(); count > 0)
        return CSimulatedDriver::WithDefaultInterfaces(count, SimulatedClockFamilyOnly());
    return std::make_unique<CLibFtdiDriver>();
}
