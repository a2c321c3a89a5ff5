#include "devices/midievent.h"

namespace {

// Bytes a message of the given status needs, status byte included; 0 for no channel message.
std::size_t NeededSize(unsigned char status)
{
    switch (status) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
        return 3;
    case 0xC0:
    case 0xD0:
        return 2;
    default:
        return 0;
    }
}

}

CMidiEvent CMidiEvent::Decode(const unsigned char* bytes, std::size_t size)
{
    CMidiEvent event;
    if (size == 0)
        return event;
    const unsigned char status = bytes[0] & 0xF0;
    const std::size_t needed = NeededSize(status);
    if (needed == 0 || size < needed)
        return event;
    // A data byte never has its top bit set; such a message is garbled, not a message.
    for (std::size_t i = 1; i < needed; ++i) {
        if (bytes[i] & 0x80)
            return event;
    }
    event.channel = bytes[0] & 0x0F;
    event.data1 = bytes[1];
    if (needed == 3)
        event.data2 = bytes[2];
    switch (status) {
    case 0x80:
        event.kind = NoteOff;
        break;
    case 0x90:
        event.kind = event.data2 != 0 ? NoteOn : NoteOff;
        break;
    case 0xA0:
        event.kind = PolyKeyPress;
        break;
    case 0xB0:
        event.kind = ControlChange;
        break;
    case 0xC0:
        event.kind = ProgramChange;
        break;
    case 0xD0:
        event.kind = ChannelKeyPress;
        break;
    case 0xE0:
        // The wheel's 14 bits, centred on 0, squeezed into the one byte its signal carries.
        event.kind = PitchWheel;
        event.data1 = static_cast<unsigned char>(bytes[1] + (bytes[2] - 64) * 128);
        event.data2 = 0;
        break;
    }
    return event;
}
