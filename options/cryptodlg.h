#pragma once
// The maintenance tools: six file tools for preparing the data shipped with the program. Four
// transform one text file (byte shift of the old profile container, both ways; a UTF-16 copy;
// the keyed scramble), two walk a folder tree of profiles (converting old ones, listing the
// preset pictures they name that do not exist). Reached from the Tools menu.

#include <QDialog>

struct CToolReport;
class QLabel;

class CCryptoDlg : public QDialog
{
    Q_OBJECT

public:
    CCryptoDlg(const QPalette& palette, QWidget* parent);

    // What the last tool did, in a line.
    QString Status() const;

public slots:
    void OnEncode();
    void OnDecode();
    void OnCopy();
    void OnAraCrypt();
    void OnConvertProfiles();
    void OnSearchPresets();

private:
    using FileTool = CToolReport (*)(const QString& path);
    void RunFileTool(const QString& caption, FileTool tool);
    using FolderTool = CToolReport (*)(const QString& folder, const QString& workFolder);
    void RunFolderTool(const QString& caption, const QString& title, FolderTool tool);
    // A tool that failed somewhere is shown its problems.
    void ShowReport(const QString& title, const CToolReport& report, bool always);

    QLabel* m_status; // owned through the layout
};
