// Opens the add-fixtures dialog on its profile page with a sample profile built in the
// editor, to look at it.
//
//   bv_fixturesviewer [patch]   (starts on the patch page instead)

#include "core/projectdoc.h"
#include "core/uitext.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profilechannelparts.h"
#include "profileeditor/profilechannelswnd.h"
#include "profileeditor/profiletab.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetLanguage(LangEnglish);
    CProjectDoc doc;
    CAddFixturesDlg dialog(doc);
    auto* profile = new CProjectProfile; // the document's list owns it
    profile->path = "Wash.vxp";
    profile->kind = FixtureMovingHead;
    profile->pictureIndex = 1;
    dialog.OpenProfile(profile);
    CProfileTab* tab = dialog.profileTab;
    CProfileChannelsWnd* strip = tab->strip;
    for (int type : { int(ChannelDimmer), 15, int(ChannelPan), int(ChannelRed), int(ChannelRed), 5, 8 })
        strip->AddChannel(-1, type, ChannelPicture(type));
    tab->AutoAssignBeams();
    tab->UpdateCounts();
    strip->SetSixteenBits(strip->rows[2], (*strip->channels)[2].get(), true);
    dialog.tabs->setCurrentIndex(argc > 1 && QString(argv[1]) == "patch" ? 0 : 1);
    dialog.resize(1000, 680);
    dialog.show();
    return app.exec();
}
