/*
 * Turns a key into three register values and XORs each byte with eight bits drawn from them.
 * TransformBytes sets the key before its loop, so equal input gives equal output, while direct
 * calls of TransformChar continue the running sequence.
 */
#include "options/aracrypt.h"

namespace {
// A key byte widened as a signed char: 0x80 and above also set bits 8 to 31.
quint32 SignExtended(char byte)
{
    return quint32(qint32(qint8(byte)));
}
}

QByteArray CARACrypt::DefaultKey()
{
    static const char bytes[KeyLength] = { '\x42', '\x72', '\x07', '\xA9', '\x56', '\x1D', '\xE4',
        '\x6E', '\x03', '\x8B', '\x65', '\xD2' };
    return QByteArray(bytes, KeyLength);
}

CARACrypt::CARACrypt()
    : m_a { 0x13579BDF, 0x13579BDF, 0x80000062, 0x7FFFFFFF, 0x80000000 }
    , m_b { 0x2468ACE0, 0x2468ACE0, 0x40000020, 0x3FFFFFFF, 0xC0000000 }
    , m_c { 0xFDB97531, 0xFDB97531, 0x10000002, 0x0FFFFFFF, 0xF0000000 }
{
}

bool CARACrypt::CRegister::Step()
{
    if (value & 1u) {
        value = ((value ^ feedback) >> 1) | rot1;
        return true;
    }
    value = (value >> 1) & rot0;
    return false;
}

void CARACrypt::SetKey(const QString& key)
{
    SetKeyBytes(key.isEmpty() ? DefaultKey() : key.toLocal8Bit());
}

void CARACrypt::SetKeyBytes(QByteArray key)
{
    if (key.isEmpty())
        key = DefaultKey();
    // Copies from the growing key itself: "abcde" becomes "abcdeabcdeab". Bytes after the twelfth
    // are not read.
    for (int i = 0; key.size() < KeyLength; ++i)
        key.append(key.at(i));
    // Four shifts of 8 push out the old value. A byte from 0x80 up overwrites the bytes before it:
    // 12 34 80 01 loads 0xFFFF8001.
    for (int i = 0; i < 4; ++i) {
        m_a.value = (m_a.value << 8) | SignExtended(key.at(i));
        m_b.value = (m_b.value << 8) | SignExtended(key.at(i + 4));
        m_c.value = (m_c.value << 8) | SignExtended(key.at(i + 8));
    }
    // A register at zero would shift out zeros for ever.
    for (CRegister* reg : { &m_a, &m_b, &m_c }) {
        if (reg->value == 0)
            reg->value = reg->start;
    }
}

void CARACrypt::TransformChar(quint8& c)
{
    quint32 bitB = m_b.value & 1u;
    quint32 bitC = m_c.value & 1u;
    quint32 k = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // The bit from m_a decides which other register moves; the one standing still keeps its
        // last bit.
        if (m_a.Step())
            bitB = m_b.Step() ? 1u : 0u;
        else
            bitC = m_c.Step() ? 1u : 0u;
        k = ((k << 1) | (bitB ^ bitC)) & 0xFFu;
    }
    const quint8 scrambled = quint8(c ^ k);
    // A byte equal to its key byte would become 0: it is kept as it was instead.
    c = scrambled != 0 ? scrambled : quint8(k);
}

void CARACrypt::TransformString(const QString& key, const QString& text, QByteArray& out)
{
    out = TransformBytes(key, text.toLocal8Bit());
}

QByteArray CARACrypt::TransformBytes(const QString& key, QByteArray bytes)
{
    SetKey(key);
    for (char& byte : bytes) {
        quint8 c = quint8(byte);
        TransformChar(c);
        byte = char(c);
    }
    return bytes;
}
