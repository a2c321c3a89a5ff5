#include "options/printsystem.h"

#include "base/uitext.h"
#include "options/optionstexts.h"

#include <QPrinter>

#include <cups/cups.h>

namespace {
// Whether the print server takes a connection (waiting a second at most). libcups says a server
// it could not reach under a status that a server's own failure gives too.
bool ServerAnswers()
{
    http_t* http = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 1000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

CPrintSystem g_cups;
CPrintSystem* g_printSystem = &g_cups;
}

QString CPrintSystem::Queue(const QPrinter& printer) const
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return QString();
    return printer.printerName();
}

QString CPrintSystem::Refusal() const
{
    // libcups keeps the answer to the thread's last request; Qt's printer made the requests that
    // hand the job over on this thread when its painting ended.
    const int status = cupsLastError();
    const QString message = QString::fromUtf8(cupsLastErrorString());
    const bool unreachable
        = (status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        && !ServerAnswers();
    return CupsRefusal(status, message, unreachable);
}

QString CupsRefusal(int status, const QString& message, bool serverUnreachable)
{
    // IPP's successful statuses (0x0000 to 0x00ff) all come before its first redirection: the
    // job exists.
    if (status < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return QString();
    const QString said = message.trimmed().isEmpty()
        ? QString::fromUtf8(ippErrorString(static_cast<ipp_status_t>(status)))
        : message.trimmed();
    // The system's reason alone (a socket file missing, a connection refused) would not say
    // what failed.
    if (serverUnreachable)
        return UiText(OptionsText::PrintServerGone).arg(said);
    return said;
}

CPrintSystem& PrintSystem()
{
    return *g_printSystem;
}

void SetPrintSystem(CPrintSystem* system)
{
    g_printSystem = system ? system : &g_cups;
}
