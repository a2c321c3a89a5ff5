#pragma once
// The project file behind the main window's Open and Save: the document's own reader and
// writer, the coding chosen by the file's suffix.

#include "app/mainseams.h"

class CProjectFiles : public CProjectFileIO
{
public:
    bool Read(
        CProjectDoc& document, QIODevice& file, const QString& fileName, QString* error) override;
    bool Write(
        CProjectDoc& document, QIODevice& file, const QString& fileName, QString* error) override;
};

// The one the program uses.
CProjectFiles& ProjectFiles();
