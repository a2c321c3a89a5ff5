/*
 * Builds the programs list by giving the shared items list its colour and column widths.
 */
#include "shows/programswnd.h"

CProgramsWnd::CProgramsWnd(CProjectDoc& doc, CShowsHost& host, int toolBarCode, QWidget* parent)
    : CItemsWnd(doc, host, true, QColor(180, 255, 180), toolBarCode, parent)
{
    SetColumnWidths({ { 1, 117 }, { 3, 174 }, { 4, 60 }, { 5, 20 } });
    SetTexts();
}
