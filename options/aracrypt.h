#pragma once
// A keyed byte scrambler for shipped text files: three 32-bit shift registers, loaded from a
// 12-byte key, give one key byte per text byte. The same key applied twice gives every byte
// back except 0, which stays scrambled.

#include <QByteArray>
#include <QString>

class CARACrypt
{
public:
    static constexpr int KeyLength = 12;
    // The key used when an empty one is given; not all of its bytes are printable.
    static QByteArray DefaultKey();

    CARACrypt();

    // Loads the registers from the key's bytes in the system encoding (the default key when
    // it is empty); a shorter key repeats itself up to 12 bytes.
    void SetKey(const QString& key);
    void SetKeyBytes(QByteArray key);
    // Scrambles one byte with the next key byte; the registers run on.
    void TransformChar(quint8& c);
    // Sets the key and scrambles the text's bytes in the system encoding into out.
    void TransformString(const QString& key, const QString& text, QByteArray& out);
    // The same for bytes that are already in their 8-bit form.
    QByteArray TransformBytes(const QString& key, QByteArray bytes);

private:
    struct CRegister
    {
        quint32 value;
        quint32 start;
        quint32 feedback;
        quint32 rot0;
        quint32 rot1;
        // One shift; true when the bit shifted out was 1.
        bool Step();
    };

    CRegister m_a;
    CRegister m_b;
    CRegister m_c;
};
