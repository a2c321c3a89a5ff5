#include "core/projectloader.h"

#include "core/projectdoc.h"

#include <QIODevice>

namespace {
// Where each part of an opening ends on the progress bar, per mille, as a large show's
// opening spends its time: the read and decoding of the file, then the checks of its markup,
// then the reading of its records.
constexpr int ReadEnd = 300;
constexpr int CheckEnd = 450;
}

CProjectLoader::CProjectLoader()
    : m_show(std::make_unique<CProjectDoc>())
{
}

CProjectLoader::~CProjectLoader() = default;

bool CProjectLoader::ReadFile(const QString& path)
{
    QByteArray xml;
    m_control.SetSpan(0, ReadEnd);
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
    m_control.SetSpan(ReadEnd, CheckEnd);
    if (m_control.Cancelled() || !CXmlFile::CheckMarkup(xml, &m_errorText, &m_control))
        return false;
    m_control.SetSpan(CheckEnd, 1000);
    m_succeeded = m_show->ReadProject(xml, m_control, &m_errorText);
    return m_succeeded;
}
