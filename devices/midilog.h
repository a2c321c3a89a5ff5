#pragma once
// The log of the MIDI layer's own messages and of its absence, both normal states that are
// not written on the terminal unless asked for with
// QT_LOGGING_RULES="brivane.midi.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(MidiLayerLog)
