#pragma once
// One MIDI channel message taken apart: which of the seven kinds it is, its channel (0..15)
// and its one or two data bytes.

#include <cstddef>

class CMidiEvent
{
public:
    enum Kind {
        None, // not a channel message, or too short to be one
        NoteOn,
        NoteOff,
        PolyKeyPress,
        ControlChange,
        ProgramChange,
        ChannelKeyPress,
        PitchWheel
    };

    // Decodes one whole message as the MIDI system delivers it. A note-on with velocity 0 is a
    // note-off; system messages, messages shorter than their kind needs and messages with a
    // status byte where a data byte belongs decode to None.
    static CMidiEvent Decode(const unsigned char* bytes, std::size_t size);

    Kind kind = None;
    unsigned char channel = 0;
    unsigned char data1 = 0; // note, controller, program, pressure or pitch value
    unsigned char data2 = 0; // velocity, pressure or controller value; 0 when unused
};
