#pragma once
// The program's one main window.

#include <QMainWindow>

class BVProject : public QMainWindow
{
    Q_OBJECT

public:
    explicit BVProject(const QString& fileName, QWidget* parent = nullptr);

public slots:
    // A file handed over by a second launch of the program.
    void handleMessage(const QString& message);

private:
    QString m_currentFile;
};
