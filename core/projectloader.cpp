#include "core/projectloader.h"

#include "core/projectdoc.h"

#include <QIODevice>

CProjectLoader::CProjectLoader()
    : m_show(std::make_unique<CProjectDoc>())
{
}

CProjectLoader::~CProjectLoader() = default;

bool CProjectLoader::ReadFile(const QString& path)
{
    QByteArray xml;
    if (!CXmlFile::ReadXmlFromPath(path, CProjectDoc::MaxFileBytes, xml, &m_errorText, &m_control))
        return false;
    return ReadXml(xml);
}

bool CProjectLoader::ReadDevice(QIODevice* device, int coding)
{
    QByteArray xml;
    if (!CXmlFile::DecodeContainer(device->readAll(), coding, xml, &m_errorText))
        return false;
    return ReadXml(xml);
}

bool CProjectLoader::ReadXml(const QByteArray& xml)
{
    if (m_control.Cancelled() || !CXmlFile::CheckMarkup(xml, &m_errorText, &m_control))
        return false;
    m_succeeded = m_show->ReadProject(xml, m_control, &m_errorText);
    return m_succeeded;
}
