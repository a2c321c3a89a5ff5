// Opens the add-fixtures dialog on its profile page, to look at it: with a profile file, or
// else with a sample profile built in the editor.
//
//   bv_fixturesviewer [PROFILE.vxp] [patch]   ("patch" starts on the patch page)

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "patch/patchtab.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profilechannelparts.h"
#include "profileeditor/profilechannelswnd.h"
#include "profileeditor/profiletab.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextStream>

namespace {

void BuildSample(CAddFixturesDlg& dialog)
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetLibraryPath("Wash.vxp");
    profile->SetKind(FixtureMovingHead);
    profile->SetPictureIndex(1);
    dialog.OpenProfile(std::move(profile));
    CProfileTab* tab = dialog.ProfileTab();
    CProfileChannelsWnd* strip = tab->Strip();
    for (int type :
        { int(ChannelDimmer), 15, int(ChannelPan), int(ChannelRed), int(ChannelRed), 5, 8 })
        strip->AddChannel(-1, type, ChannelPicture(type));
    tab->AutoAssignBeams();
    tab->UpdateCounts();
    strip->SetSixteenBits(strip->Cards()[2], (*strip->Channels())[2].get(), true);
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetLanguage(LangEnglish);
    QStringList arguments = app.arguments().mid(1);
    const bool patch = arguments.removeAll("patch") > 0;
    CProjectDoc doc;
    auto* page = new CPatchTab(doc, PatchFit::UniverseChannels); // the dialog takes it over
    CAddFixturesDlg dialog(doc, nullptr, page);
    page->AttachDialog(&dialog);
    if (arguments.isEmpty()) {
        BuildSample(dialog);
    } else {
        auto profile = std::make_unique<CProjectProfile>();
        if (!profile->LoadFromFile(arguments.front(), false)) {
            QTextStream(stderr) << "cannot read " << arguments.front() << "\n";
            return 1;
        }
        dialog.OpenProfile(std::move(profile));
    }
    dialog.Tabs()->setCurrentIndex(patch ? 0 : 1);
    dialog.resize(1000, 680);
    dialog.show();
    return app.exec();
}
