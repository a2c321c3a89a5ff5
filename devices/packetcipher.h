#pragma once
// AES-128 of a frame: bytes 10-25 and every whole 16-byte block of the payload, each block on
// its own (electronic codebook); the start mark, the length and a payload tail under 16 bytes
// travel plain.

#include "devices/packetformat.h"

#include <QByteArray>
#include <mbedtls/aes.h>

class CPacketCipher
{
public:
    // The key must hold 16 bytes.
    explicit CPacketCipher(const QByteArray& key);
    ~CPacketCipher();
    CPacketCipher(const CPacketCipher&) = delete;
    CPacketCipher& operator=(const CPacketCipher&) = delete;

    void Encipher(quint8* packet, int payloadLength);
    void Decipher(quint8* packet, int payloadLength);

private:
    void Crypt(mbedtls_aes_context* context, int mode, quint8* packet, int payloadLength);

    mbedtls_aes_context m_encrypt;
    mbedtls_aes_context m_decrypt;
};
