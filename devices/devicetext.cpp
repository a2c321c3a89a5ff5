/*
 * Translates device text to and from byte codes through one 256-entry table, expanded from the
 * runs on first use. Decoding indexes the table directly, while encoding searches it for each
 * character, so both directions follow the same runs.
 */
#include "devices/devicetext.h"

#include <array>
#include <cstring>

namespace {
struct CCodeRun
{
    quint8 firstCode;
    const char* characters; // for consecutive codes from firstCode on
};

// The gaps between runs are unused codes.
constexpr CCodeRun CodeRuns[] = {
    { 0x01, "012345678" },
    { 0x10, "9abcdefghi" },
    { 0x20, "jklmnopqrs" },
    { 0x30, "tuvwxyz " },
    { 0x41, "ABCDEFGHI" },
    { 0x50, "JKLMNOPQRS" },
    { 0x60, "TUVWXYZ" },
    { 0x71, "&" },
    { 0x73, "#{([-|" },
    { 0x80, "_" },
    { 0x83, "@)]=+}<" },
    { 0x90, ">,?;.:/!" },
};

// Character of every code, 0 for an unused one.
const std::array<char, 256>& CharacterTable()
{
    // Built once, on the first call. The run at 0x41 puts 'C' at 0x43; codes in no run stay 0,
    // which both directions treat as unused.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> characters {};
        for (const CCodeRun& run : CodeRuns) {
            for (size_t i = 0; i < std::strlen(run.characters); ++i)
                characters[run.firstCode + i] = run.characters[i];
        }
        return characters;
    }();
    return table;
}
}

QString DeviceTextFromCodes(const quint8* codes, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        // A quint8 index can't leave the 256 entries.
        const char character = CharacterTable()[codes[i]];
        if (character != 0)
            text += QLatin1Char(character);
    }
    return text;
}

QByteArray DeviceCodesFromText(const QString& text, int size)
{
    QByteArray codes(size, '\0');
    int used = 0;
    for (const QChar character : text) {
        // A character without a code runs through the loop and leaves used unchanged, so the next
        // one takes its place. Once size codes are stored, the rest of the text is dropped.
        for (int code = 1; code < 256 && used < size; ++code) {
            if (CharacterTable()[code] != 0 && QLatin1Char(CharacterTable()[code]) == character) {
                codes[used++] = static_cast<char>(code);
                break;
            }
        }
    }
    return codes;
}
