// Opens the channel-edit dialog on a sample channel, to look at it.
//
//   bv_channeldlgviewer [color|gobo|other]   (the tab the channel's type opens on)

#include "base/uitext.h"
#include "profileeditor/editchanneldlg.h"
#include "profiles/profilechannel.h"

#include <QApplication>

namespace {

// Builds one preset and hands it over to the channel. The colours default to white, so presets
// without a colour leave them out.
void AddPreset(CProfileChannel& channel, int kind, const QString& name, const QString& icon,
    int start, int end, QColor color = Qt::white, QColor color2 = Qt::white)
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(kind);
    preset->SetName(name);
    preset->SetIcon(icon);
    // The casts keep only the low eight bits, so 256 would become 0; levels must lie in 0 to 255.
    preset->SetDmxStart(quint8(start));
    preset->SetDmxEnd(quint8(end));
    preset->SetColor(color);
    preset->SetColor2(color2);
    preset->DefaultLevel();
    channel.AddPreset(std::move(preset));
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetLanguage(LangEnglish);
    // With no argument, or with an unknown word, the last branch below builds the shutter sample.
    const QString tab = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("other");
    CProfileChannel channel;
    if (tab == "color") {
        channel.SetType(5);
        channel.SetName("Color wheel");
        AddPreset(channel, 1, "White", "", 0, 9, Qt::white);
        AddPreset(channel, 1, "Red", "", 10, 19, Qt::red);
        AddPreset(channel, 2, "Red / Blue", "", 20, 29, Qt::red, Qt::blue);
        AddPreset(channel, 1, "Blue", "", 30, 39, Qt::blue);
    } else if (tab == "gobo") {
        channel.SetType(8);
        channel.SetName("Gobo wheel");
        AddPreset(channel, 7, "Open", "System/Presets/Shutter/ShutterOpen.png", 0, 7);
        AddPreset(channel, 7, "Gobo0001", "System/Gobos/Gobo0001.png", 8, 15);
        AddPreset(channel, 7, "Gobo0002", "System/Gobos/Gobo0002.png", 16, 23);
    } else {
        channel.SetType(ChannelDimmer);
        channel.SetName("Shutter");
        AddPreset(channel, 20, "Shutter closed", "System/Presets/Shutter/ShutterClose.png", 0, 7);
        AddPreset(channel, 19, "Shutter open", "System/Presets/Shutter/ShutterOpen.png", 8, 15);
        // The ranges 0-7, 8-15 and 16-255 join without gaps over the whole byte.
        AddPreset(channel, 21, "Strob", "System/Presets/Shutter/ShutterStrob.png", 16, 255);
        // Chosen by position: index 1 is meant for the open shutter, added second, so reordering
        // the calls above needs a new index.
        channel.Presets()[1]->SetDefault(true);
    }
    // The channel is declared earlier and so outlives the dialog. Without a parent the dialog is a
    // window of its own.
    CEditChannelDlg dialog(channel, nullptr);
    dialog.show();
    return app.exec();
}
