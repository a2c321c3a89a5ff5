/*
 * Runs AES-128 over a frame in place. The constructor expands the key once for each direction, and
 * Encipher and Decipher differ only in the context and mode they hand to Crypt, which chooses the
 * blocks.
 */
#include "devices/packetcipher.h"

#include "base/bvverify.h"

namespace {
constexpr int BlockSize = 16;
}

CPacketCipher::CPacketCipher(const QByteArray& key)
{
    mbedtls_aes_init(&m_encrypt);
    mbedtls_aes_init(&m_decrypt);
    BV_VERIFY(key.size() == BlockSize)
    {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.constData());
    // The key length is given in bits: 128 for the 16 bytes checked above.
    mbedtls_aes_setkey_enc(&m_encrypt, bytes, 128);
    mbedtls_aes_setkey_dec(&m_decrypt, bytes, 128);
}

CPacketCipher::~CPacketCipher()
{
    mbedtls_aes_free(&m_encrypt);
    mbedtls_aes_free(&m_decrypt);
}

void CPacketCipher::Encipher(quint8* packet, int payloadLength)
{
    Crypt(&m_encrypt, MBEDTLS_AES_ENCRYPT, packet, payloadLength);
}

void CPacketCipher::Decipher(quint8* packet, int payloadLength)
{
    Crypt(&m_decrypt, MBEDTLS_AES_DECRYPT, packet, payloadLength);
}

void CPacketCipher::Crypt(mbedtls_aes_context* context, int mode, quint8* packet, int payloadLength)
{
    BV_VERIFY(payloadLength >= 0 && payloadLength <= Packet::MaxPayload)
    {
        return;
    }
    quint8 block[BlockSize];
    auto cryptAt = [&](int offset) {
        mbedtls_aes_crypt_ecb(context, mode, packet + offset, block);
        std::copy(block, block + BlockSize, packet + offset);
    };
    cryptAt(Packet::CipheredHeaderOffset);
    // Integer division leaves the tail out: a payload of 40 bytes has blocks at 26 and 42, and its
    // last 8 bytes stay as they are.
    for (int k = 0; k < payloadLength / BlockSize; ++k)
        cryptAt(Packet::DataOffset + BlockSize * k);
}
