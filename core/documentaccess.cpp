/*
 * Keeps a bare pointer that nothing here deletes, null until published.
 */
#include "core/documentaccess.h"

namespace {
CProjectDoc* g_document = nullptr;
}

CProjectDoc* TheDocument()
{
    return g_document;
}

void PublishDocument(CProjectDoc* document)
{
    g_document = document;
}
