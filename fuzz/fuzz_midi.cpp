// MIDI messages from arbitrary bytes, as the MIDI system hands them over: the first byte says
// how many bytes the message takes, the rest are its bytes. A decoded message always names its
// channel and data bytes that MIDI can carry (the pitch wheel's one byte excepted), and a
// message too short for its kind, or with a status byte where data belongs, decodes to nothing.

#include "devices/midievent.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t length = data[0] % 8 < size - 1 ? data[0] % 8 : size - 1;
    const unsigned char* bytes = data + 1;
    const CMidiEvent event = CMidiEvent::Decode(bytes, length);
    if (event.kind == CMidiEvent::None)
        return 0;
    if (length < 2 || bytes[0] < 0x80 || bytes[0] >= 0xF0)
        std::abort();
    // The pitch wheel's value is its 14 bits squeezed into the one byte: any byte value.
    const bool pitch = event.kind == CMidiEvent::PitchWheel;
    if (event.channel != (bytes[0] & 0x0F) || (!pitch && event.data1 > 127) || event.data2 > 127)
        std::abort();
    if (pitch && event.data2 != 0)
        std::abort();
    const bool twoDataBytes
        = event.kind != CMidiEvent::ProgramChange && event.kind != CMidiEvent::ChannelKeyPress;
    if ((bytes[1] & 0x80) || (twoDataBytes && (length < 3 || (bytes[2] & 0x80))))
        std::abort();
    if (!twoDataBytes && event.data2 != 0)
        std::abort();
    return 0;
}
