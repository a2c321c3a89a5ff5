#include "app/bvproject.h"

BVProject::BVProject(const QString& fileName, QWidget* parent)
    : QMainWindow(parent), m_currentFile(fileName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Brivane");
    resize(1024, 700);
}

void BVProject::handleMessage(const QString& message)
{
    m_currentFile = message;
}
