#include "profileeditor/othertab.h"

#include "core/uitext.h"
#include "live/presetslist.h"
#include "live/presetslistwnd.h"
#include "profileeditor/othercatalogue.h"

COtherTab::COtherTab(QWidget* parent)
    : CPresetPagesTab(parent)
{
    const int titles[OtherPageCount] = { 232, 233, 234, 112, 231 };
    CPresetsListWnd* lists[OtherPageCount];
    for (int page = 0; page < OtherPageCount; ++page)
        lists[page] = AddPage(UiText(titles[page]), false);
    for (const COtherPreset& item : OtherCatalogue())
        lists[item.page]->list->AddPreset(item.kind, item.name, item.picture, item.variant);
}
