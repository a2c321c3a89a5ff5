/*
 * Creates the pages first, then puts each catalogue entry on the page it names, in catalogue
 * order.
 */
#include "profileeditor/othertab.h"

#include "base/uitext.h"
#include "controls/presetslist.h"
#include "controls/presetslistwnd.h"
#include "profileeditor/othercatalogue.h"

COtherTab::COtherTab(QWidget* parent)
    : CPresetPagesTab(parent)
{
    // Text numbers in the order of COtherPreset::page, since that field indexes the lists.
    const int titles[OtherPageCount] = { 232, 233, 234, 112, 231 };
    CPresetsListWnd* lists[OtherPageCount];
    for (int page = 0; page < OtherPageCount; ++page)
        lists[page] = AddPage(UiText(titles[page]), false);
    for (const COtherPreset& item : OtherCatalogue())
        lists[item.page]->List()->AddPreset(item.kind, item.name, item.picture, item.variant);
}
