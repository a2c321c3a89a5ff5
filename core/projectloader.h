#pragma once
// Opening a show in two halves: the file is read into a show of its own, which may take a
// worker thread seconds for a large show, and the document then takes it over at once. The
// open show is untouched until then, whether the reading fails or is cancelled.

#include "core/projectxml.h"

#include <QString>
#include <memory>

class CProjectDoc;
class QIODevice;

class CProjectLoader
{
public:
    CProjectLoader();
    CProjectLoader(const CProjectLoader&) = delete;
    CProjectLoader& operator=(const CProjectLoader&) = delete;
    ~CProjectLoader();

    // Reads a show file, or the bytes of a device in a container coding; the reasons of a
    // failure are those of the document's Load. One reading per loader.
    bool ReadFile(const QString& path);
    bool ReadDevice(QIODevice* device, int coding);

    // From any thread while a reading runs, which looks at it at least every quarter megabyte.
    void Cancel() { m_control.cancelled.store(true); }
    int Progress() const { return m_control.progress.load(); } // per mille

    bool Cancelled() const { return m_control.cancelled.load(); }
    bool Succeeded() const { return m_succeeded; }
    const QString& ErrorText() const { return m_errorText; }
    // The show read, for CProjectDoc::TakeLoaded.
    CProjectDoc& Show() { return *m_show; }

private:
    bool ReadXml(const QByteArray& xml);

    CReadControl m_control;
    std::unique_ptr<CProjectDoc> m_show;
    QString m_errorText;
    bool m_succeeded = false;
};
