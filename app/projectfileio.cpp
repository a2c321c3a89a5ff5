/*
 * Passes reading and writing on to the document and turns a failed save into an error text.
 */
#include "app/projectfileio.h"

#include "core/projectdoc.h"
#include "core/xmlfile.h"

#include <QIODevice>

bool CProjectFiles::Read(
    CProjectDoc& document, QIODevice& file, const QString& fileName, QString* error)
{
    return document.Load(&file, CXmlFile::CodingForPath(fileName), error);
}

bool CProjectFiles::Write(CProjectDoc& document, QIODevice& file, const QString&, QString* error)
{
    if (document.Save(&file))
        return true;
    // The text comes from the device, and a caller may pass null to go without it.
    if (error)
        *error = file.errorString();
    return false;
}

CProjectFiles& ProjectFiles()
{
    static CProjectFiles files;
    return files;
}
