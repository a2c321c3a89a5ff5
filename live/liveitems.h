#pragma once
// Which scenes and programs the live board offers, and what a MIDI message does to one: the
// board's rules without its widgets.

#include <QList>

class CScene;

// An item is offered on the board when its live flag is set and it is playable.
bool IsShownLive(const CScene* item);

// The positions in `items` of the items the board offers, in list order.
QList<int> ShownLiveIndexes(const QList<CScene*>& items);

// What a message does to the button of an item it triggers.
enum class ELiveAction { None, Toggle, StartOnly, StopOnly };

// True when the item's MIDI trigger is of that kind (1 note, 2 control change, 3 program
// change), channel and number.
bool MidiTriggers(const CScene& item, int kind, int channel, int number);
// A control change inside the trigger's range starts, outside it stops; a program change
// toggles; a note trigger in follow mode (third byte 1) plays while the note is held, any other
// note trigger toggles on note-on. value: 1 for a note-on, 0 for a note-off.
ELiveAction MidiAction(const CScene& item, int kind, int value);
