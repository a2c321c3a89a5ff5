#pragma once
// An add-fixtures dialog on a project of its own, with scripted questions and a hand-driven
// clock, and helpers that drive its profile page.

#include "base/clock.h"
#include "base/settings.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/dragpayload.h"
#include "core/projectdoc.h"
#include "patchplaceholder.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/channelslist.h"
#include "profileeditor/profilechannelctrl.h"
#include "profileeditor/profilechannelparts.h"
#include "profileeditor/profilechannelswnd.h"
#include "profileeditor/profiletab.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <functional>
#include <memory>

// Scripted answers, the proposed save names, and a hook that plays the user inside a dialog.
class CEditorDialogs : public CScriptedDialogs
{
public:
    QString SaveFileName(QObject* parent, const QString& caption, const QString& folder,
        const QString& filter) override
    {
        proposed << folder;
        return CScriptedDialogs::SaveFileName(parent, caption, folder, filter);
    }
    int Exec(QDialog* dialog) override
    {
        if (!onExec)
            return CScriptedDialogs::Exec(dialog);
        executed << dialog->metaObject()->className();
        return onExec(dialog);
    }

    QStringList proposed;
    std::function<int(QDialog*)> onExec;
};

struct CEditorFixture
{
    CEditorFixture()
    {
        SetClock(&clock);
        dialog = std::make_unique<CAddFixturesDlg>(
            doc, nullptr, new CPatchPlaceholder, nullptr, &settings);
        dialog->resize(1000, 700);
        dialog->Tabs()->setCurrentIndex(1);
        dialog->show();
        QApplication::processEvents();
    }
    ~CEditorFixture()
    {
        dialogs.buttons.enqueue(CDialogService::Discard);
        dialog.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClock(nullptr);
    }

    CProfileTab* Tab() const { return dialog->ProfileTab(); }
    CProfileChannelsWnd* Strip() const { return dialog->ProfileTab()->Strip(); }
    CPatchPlaceholder* Patch() const
    {
        return static_cast<CPatchPlaceholder*>(dialog->PatchPage());
    }
    CProjectProfile* Edited() const { return dialog->EditedProfile(); }
    CProfileMode& Mode() const { return *Edited()->CurrentMode(); }

    // Chooses a palette entry as a click would.
    void Choose(int type)
    {
        CChannelsList* palette = Tab()->Palette();
        for (int row = 0; row < palette->count(); ++row) {
            if (palette->item(row)->data(CChannelsList::TypeRole).toInt() == type) {
                palette->setCurrentRow(row);
                emit palette->itemClicked(palette->item(row));
                return;
            }
        }
        QFAIL("no such palette entry");
    }
    // Adds channels with the page's Add command, after the selected one or at the end.
    void Add(std::initializer_list<int> types)
    {
        for (int type : types) {
            Choose(type);
            Tab()->AddAction()->trigger();
        }
        Settle();
    }
    // A palette drop on the strip at x.
    bool DropType(int type, int x, bool ctrl = false)
    {
        std::unique_ptr<QMimeData> mime(BVDrag::MakeChannelMime({ ChannelPicture(type), type }));
        const bool taken = Strip()->Drop(mime.get(), QPoint(x, 40), ctrl);
        Settle();
        return taken;
    }
    // Selects card i as a press would.
    void Select(int i)
    {
        const QPoint at = Strip()->Cards()[i]->geometry().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, Strip()->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Strip(), &press);
    }
    // Lets cards built a moment ago take presses, retires removed ones and lays out.
    void Settle()
    {
        clock.Advance(CProfileChannelCtrl::GuardMs);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    int CardX(int i) const { return i * CProfileChannelCtrl::CardWidth + 50; }

    // "Name[c|f]" per channel: c coarse, f fine.
    QString Layout() const
    {
        QStringList out;
        if (!Edited())
            return out.join(',');
        for (const auto& channel : Mode())
            out << channel->Name() + (channel->Coarse() ? "c" : channel->Fine() ? "f" : "");
        return out.join(',');
    }

    CManualClock clock;
    CEditorDialogs dialogs;
    CProjectDoc doc;
    CSettings settings; // the main window's, which keeps the pickers' saved colours
    std::unique_ptr<CAddFixturesDlg> dialog;
};

// A card's controls, worked as a user does.
inline QCheckBox* SixteenBitsBox(const CProfileChannelCtrl* card)
{
    return BVTest::Child<QCheckBox>(*card, "SixteenBits");
}
inline QPushButton* ParamsButton(const CProfileChannelCtrl* card)
{
    return BVTest::Child<QPushButton>(*card, "Params");
}
inline QPushButton* RemoveButton(const CProfileChannelCtrl* card)
{
    return BVTest::Child<QPushButton>(*card, "Remove");
}
inline QLineEdit* NameEdit(const CProfileChannelCtrl* card)
{
    return BVTest::Child<QLineEdit>(*card, "Name");
}

// Every record of the profile's modes: indexes are positions, links point into the same
// mode and pair both ways, and the cards show the records in order.
inline bool Consistent(
    const CProjectProfile* profile, const CProfileChannelsWnd* strip, QString* why)
{
    const auto fail = [why](const QString& text) {
        *why = text;
        return false;
    };
    for (const CProfileMode& mode : profile->Modes()) {
        QSet<const CProfileChannel*> records;
        for (const auto& channel : mode)
            records.insert(channel.get());
        for (int i = 0; i < int(mode.size()); ++i) {
            const CProfileChannel& channel = *mode[i];
            if (channel.Index() != i)
                return fail(QString("index of %1").arg(i));
            if (channel.Coarse() || channel.Fine()) {
                if (!records.contains(channel.Partner())
                    || channel.Partner()->Partner() != &channel)
                    return fail(QString("pair of %1").arg(i));
                if (channel.PartnerIndex() != channel.Partner()->Index())
                    return fail(QString("partner index of %1").arg(i));
                if (channel.Coarse() == channel.Partner()->Coarse())
                    return fail(QString("pair halves of %1").arg(i));
            } else if (channel.Partner()) {
                return fail(QString("stray partner of %1").arg(i));
            }
            for (const auto& preset : channel.Presets()) {
                if (preset->TargetChannel() && !records.contains(preset->TargetChannel()))
                    return fail(QString("preset target of %1").arg(i));
            }
        }
    }
    const CProfileMode* mode = profile->CurrentMode();
    if (strip->Channels() != mode || strip->Cards().size() != int(mode->size()))
        return fail("cards");
    for (int i = 0; i < strip->Cards().size(); ++i) {
        if (strip->Cards()[i]->Channel() != (*mode)[i].get())
            return fail(QString("card %1").arg(i));
    }
    return true;
}
