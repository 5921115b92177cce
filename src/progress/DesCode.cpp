/*
 * Turns record text into Base64 DES-CBC cipher text and back under a password kept per device.
 * PassWord supplies the password, and both directions derive the key from it in MakeKey and start
 * from a fresh copy of the same initialisation vector. Encryption pads, encrypts in place and
 * encodes; decryption undoes these steps in reverse order and tests the data after each one. The
 * UTF-8 helpers serve both ends: they cut the key out of the password and judge the decrypted
 * text.
 */
#include "progress/DesCode.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/KeyStore.h"

#ifndef KR_RECORD_CIPHER_IV
#error "KR_RECORD_CIPHER_IV (16 hex digits) must be set by the build"
#endif

namespace {

constexpr const char* kPasswordName = "KeyString";
constexpr size_t kPasswordChars = 8;
constexpr size_t kBlock = DES_BLOCK_SIZE;

// Gives -1 for a character that is no hex digit, which IsHexBlock relies on to refuse the setting
// at compile time.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool IsHexBlock(std::string_view hex) {
    if (hex.size() != 2 * kBlock) return false;
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    return true;
}

// Needs input that IsHexBlock accepts, since it checks neither length nor digits itself. Two
// digits make one byte, high half first: "1f" gives 1 * 16 + 15 = 31.
constexpr std::array<uint8_t, kBlock> ParseHexBlock(std::string_view hex) {
    std::array<uint8_t, kBlock> out{};
    for (size_t i = 0; i < kBlock; ++i) {
        out[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    }
    return out;
}

static_assert(IsHexBlock(KR_RECORD_CIPHER_IV), "KR_RECORD_CIPHER_IV must be 16 hex digits");

/// Byte length of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
size_t SequenceLength(uint8_t lead) {
    // 0x80 to 0xBF are continuation bytes and cannot lead. 0xC0 and 0xC1 could only begin overlong
    // forms, and leads from 0xF5 would pass U+10FFFF, so these give 0 too.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// The UTF-8 bytes of the first `count` characters of `text`; no text when `text` has fewer
/// characters or is not UTF-8.
std::optional<std::string> FirstCharacters(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count; ++n) {
        if (pos >= text.size()) return std::nullopt;
        size_t len = SequenceLength(static_cast<uint8_t>(text[pos]));
        // The length is tested before substr and IsUtf8 see the bytes, so a sequence cut off by
        // the end of the text gives no result instead of a shortened character.
        if (len == 0 || pos + len > text.size() || !DesCode::IsUtf8(text.substr(pos, len)))
            return std::nullopt;
        pos += len;
    }
    return std::string(text.substr(0, pos));
}

/// A DES key schedule from the password, or false when the password cannot be a key.
bool MakeKey(std::string_view password, des_ctx& ctx) {
    auto key = FirstCharacters(password, kPasswordChars);
    // Eight characters are eight bytes only when all of them are ASCII. One two-byte letter among
    // them makes nine bytes, and the password is refused. Characters after the eighth have no
    // effect on the key.
    if (!key || key->size() != DES_KEY_SIZE) return false;
    // des_set_key refuses the weak and semi-weak keys (parity bits are ignored).
    return des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key->data())) == 1;
}

// The block functions in the form the CBC mode calls them.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    // The length macro gives 0 for an empty text; the extra byte keeps the buffer non-empty even
    // then.
    std::vector<uint8_t> out(BASE64_DECODE_LENGTH(text.size()) + 1);
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data())) return std::nullopt;
    // Update accepts input piece by piece, so a text that breaks off inside a Base64 group is
    // noticed only here.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace

// Changing this value makes the first block of existing records decrypt to different bytes, so it
// has to stay the same for as long as old records are to be read.
const std::array<uint8_t, 8> DesCode::Keys = ParseHexBlock(KR_RECORD_CIPHER_IV);

std::string DesCode::PassWord() {
    // An empty stored value counts as none and leads to a new password being made.
    if (auto stored = platform::KeyStore::GetString(kPasswordName); stored && !stored->empty())
        return *stored;
    engine::Log::Info("key in null.");
    auto password = FirstCharacters(engine::SystemInfo::deviceUniqueIdentifier, kPasswordChars);
    if (!password) {
        // Not stored: a later call, once the platform knows the device, makes the real one.
        engine::Log::Error("the device identifier is too short to make the record password");
        return {};
    }
    // Once stored, the password no longer depends on the identifier, so records stay readable if
    // the platform later reports a different one.
    platform::KeyStore::SetString(kPasswordName, *password);
    return *password;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view plain, std::string_view password) {
    des_ctx ctx;
    if (!MakeKey(password, ctx)) return std::nullopt;

    // PKCS#7: 1 to 8 bytes, each holding the count; a whole block when the text fills its last one.
    size_t pad = kBlock - plain.size() % kBlock;
    std::vector<uint8_t> buffer(plain.begin(), plain.end());
    // A text of 11 bytes gets five bytes of value 5 and ends at 16; a text of 16 bytes gets eight
    // bytes of value 8 and ends at 24. The last byte is thus a count for every length, including
    // an empty text.
    buffer.insert(buffer.end(), pad, static_cast<uint8_t>(pad));

    // The CBC call overwrites the vector it is given with the last cipher block, so it works on a
    // copy; otherwise the next record would start from a different vector.
    std::array<uint8_t, kBlock> iv = Keys;
    cbc_encrypt(&ctx, EncryptBlocks, kBlock, iv.data(), buffer.size(), buffer.data(), buffer.data());
    return Base64Encode(buffer);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view cipher, std::string_view password) {
    des_ctx ctx;
    if (!MakeKey(password, ctx)) return std::nullopt;
    auto bytes = Base64Decode(cipher);
    // The empty case has to be refused here, because zero is a multiple of the block size and
    // back() below needs a byte.
    if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;

    std::array<uint8_t, kBlock> iv = Keys;
    cbc_decrypt(&ctx, DecryptBlocks, kBlock, iv.data(), bytes->size(), bytes->data(), bytes->data());

    size_t pad = bytes->back();
    // Together with the block test above this keeps the loop's start inside the buffer: there are
    // at least 8 bytes, and at most 8 are padding.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = bytes->size() - pad; i < bytes->size(); ++i) {
        if ((*bytes)[i] != pad) return std::nullopt;
    }
    std::string plain(bytes->begin(), bytes->end() - static_cast<std::ptrdiff_t>(pad));
    if (!IsUtf8(plain)) return std::nullopt;
    return plain;
}

bool DesCode::IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto b0 = static_cast<uint8_t>(text[i]);
        size_t len = SequenceLength(b0);
        if (len == 0 || i + len > text.size()) return false;
        // Each following byte must have the form 10xxxxxx. The second-byte limits below then
        // exclude the ranges that the lead byte alone cannot.
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        if (len >= 3) {
            auto b1 = static_cast<uint8_t>(text[i + 1]);
            if (b0 == 0xE0 && b1 < 0xA0) return false;  // overlong
            if (b0 == 0xED && b1 > 0x9F) return false;  // surrogate
            if (b0 == 0xF0 && b1 < 0x90) return false;  // overlong
            if (b0 == 0xF4 && b1 > 0x8F) return false;  // past U+10FFFF
        }
        i += len;
    }
    return true;
}
