#pragma once
// The cipher of the game's records on the device (the player record, the purchase record):
// DES in CBC mode with PKCS#7 padding, written as standard Base64. The key is the device's
// password, made once from the device identifier and kept in the platform's protected key
// store; the initialisation vector `Keys` is fixed for every build (build setting
// KR_RECORD_CIPHER_IV), so that a new build reads the records of an old one.
//
// Every failure gives no text rather than an error: a record store treats that as a record it
// cannot use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DesCode {
public:
    /// Initialisation vector of the cipher.
    static const std::array<uint8_t, 8> Keys;

    /// The device's password: the text under "KeyString" in the key store, made on first use
    /// from the first 8 characters of the device identifier. Empty when there is neither a stored
    /// password nor an identifier of 8 characters (every cipher call then fails).
    static std::string PassWord();

    /// Base64 of the encryption of the UTF-8 bytes of `plain` under the first 8 characters of
    /// `password`; no text when the password is shorter, not 8 bytes, or a weak DES key.
    static std::optional<std::string> EncryptDES(std::string_view plain, std::string_view password);
    /// The plain text, or no text when `cipher` is not Base64, not whole blocks, has bad padding
    /// after decryption, or is not UTF-8, or when the password is unusable.
    static std::optional<std::string> DecryptDES(std::string_view cipher, std::string_view password);

    /// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsUtf8(std::string_view text);
};
