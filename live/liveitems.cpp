/*
 * Picks the items that get a button and turns a MIDI message into an action; MidiTriggers must
 * match the item first, because MidiAction checks neither its trigger kind nor its channel.
 */
#include "live/liveitems.h"

#include "core/scene.h"

bool IsShownLive(const CScene* item)
{
    return item && item->OnLiveBoard() && item->IsPlayable();
}

QList<int> ShownLiveIndexes(const QList<CScene*>& items)
{
    QList<int> shown;
    for (int i = 0; i < items.size(); ++i) {
        if (IsShownLive(items[i]))
            shown << i;
    }
    return shown;
}

bool MidiTriggers(const CScene& item, int kind, int channel, int number)
{
    // The test against MidiNone keeps items without a trigger from matching.
    return kind > MidiNone && item.MidiKind() == kind && item.Midi()[0] == channel
        && item.Midi()[1] == number;
}

ELiveAction MidiAction(const CScene& item, int kind, int value)
{
    const int low = item.Midi()[2];
    const int high = item.Midi()[3];
    switch (kind) {
    case MidiController:
        // Both ends belong to the range: with 64 to 127, 64 starts and 63 stops.
        return low <= value && value <= high ? ELiveAction::StartOnly : ELiveAction::StopOnly;
    case MidiProgram:
        return ELiveAction::Toggle;
    case MidiNote: {
        const bool follows = low == 1;
        if (value == 1)
            return follows ? ELiveAction::StartOnly : ELiveAction::Toggle;
        return follows ? ELiveAction::StopOnly : ELiveAction::None;
    }
    default:
        return ELiveAction::None;
    }
}
