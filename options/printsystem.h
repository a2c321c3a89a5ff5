#pragma once
// The print system that printer queues hand their jobs to, as the patch printout asks it: which
// queue a printer prints on, and whether that queue took the job just handed over. Qt's printer
// hands the job over when its painting ends and drops the answer, so a refused job would
// otherwise be lost without a word. The program asks CUPS; tests install a system that answers
// as they script it.

#include <QString>

class QPrinter;

class CPrintSystem
{
public:
    virtual ~CPrintSystem() = default;
    // The queue the printer hands its job to once painted; empty for a printer that writes a
    // file of its own.
    virtual QString Queue(const QPrinter& printer) const;
    // Asked right after a job was handed to a queue: the system's reason for refusing it (the
    // queue does not accept jobs, the server is gone), empty when the system took the job to
    // print it or to hold it.
    virtual QString Refusal() const;
};

// The process-wide print system.
CPrintSystem& PrintSystem();
// Installs a print system (not owned), or CUPS for nullptr.
void SetPrintSystem(CPrintSystem* system);

// The reason that a CUPS answer (an IPP status code with the system's message) gives for a
// refused job, with a server that could not be reached said in the UI language; empty when the
// answer is a success.
QString CupsRefusal(int status, const QString& message, bool serverUnreachable);
