/*
 * Checks the encryption of the record's text with DES in CBC mode and Base64, and the making of
 * its password. Texts are sent through encryption and back, and damaged input must give no text at
 * all. EncryptDES pads correctly by itself, so EncryptRaw encrypts chosen bytes directly through
 * nettle with the same key and start vector, which lets the padding checks be tried byte by byte.
 * The password tests share the key store and the device id across the whole process, so their
 * fixture resets both.
 */
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <array>

#include "engine/Application.h"
#include "platform/KeyStore.h"
#include "progress/DesCode.h"
#include "support/EngineFixture.h"

namespace {

// It has to be exactly 8 single-byte characters: EncryptRaw hands it to nettle as it stands, and
// DES reads 8 bytes of key.
constexpr const char* kPassword = "3f1c9a7e";

TEST(DesCode, RoundTripKeepsEveryTextUnchanged) {
    const std::string texts[] = {
        "",
        "{}",
        "1234567",   // one byte short of a block
        "12345678",  // a whole block: a full block of padding follows
        R"({"Item":{"Coin":500},"PhoneNumber":"","Name":"车手 Ünïcødé 🏎"})",
        std::string(1000, 'x'),
    };
    for (const auto& text : texts) {
        // The empty text has to come back as an empty text and not as "no value", so a caller can
        // tell an empty text from a failure.
        auto cipher = DesCode::EncryptDES(text, kPassword);
        ASSERT_TRUE(cipher) << text;
        EXPECT_EQ(cipher->size() % 4, 0u);
        EXPECT_EQ(cipher->find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(DesCode::DecryptDES(*cipher, kPassword), text);
    }
}

TEST(DesCode, CipherTextHasWholeBlocksOfPadding) {
    // 0 bytes and 8 bytes of text both get padding to the next block: 8 and 16 bytes in Base64.
    EXPECT_EQ(DesCode::EncryptDES("", kPassword)->size(), 12u);
    // 7 bytes plus 1 of padding make 8, and Base64 turns these into 12 characters. 8 bytes get 8
    // more, and the 16 bytes take 24 characters.
    EXPECT_EQ(DesCode::EncryptDES("1234567", kPassword)->size(), 12u);
    EXPECT_EQ(DesCode::EncryptDES("12345678", kPassword)->size(), 24u);
    // Only the first 8 characters of the password are the key.
    EXPECT_EQ(DesCode::EncryptDES("abc", "3f1c9a7e-and-more"), DesCode::EncryptDES("abc", kPassword));
    // DES ignores the lowest bit of each key byte. "e" and "f" also differ in the next bit, so the
    // keys differ; "d" and "e" differ in the lowest bit alone and would give the same cipher text.
    EXPECT_NE(DesCode::EncryptDES("abc", "3f1c9a7f"), DesCode::EncryptDES("abc", kPassword));
}

TEST(DesCode, EveryFailureGivesNoText) {
    std::string good = *DesCode::EncryptDES("{\"a\":1}", kPassword);
    struct Case {
        const char* what;
        std::string cipher;
        std::string password;
    };
    // Some cases are valid Base64 and fail later: "QUJD" and "NULL" each decode to 3 bytes, and
    // the shortened text to 6, none of them a whole block of 8. The multi-byte password has 8
    // characters but 16 bytes, so counting characters is not enough.
    const Case cases[] = {
        {"not Base64", "%%%not base64%%%", kPassword},
        {"empty", "", kPassword},
        {"not whole blocks", "QUJD", kPassword},
        {"cut short", good.substr(0, good.size() - 4), kPassword},
        {"short password", good, "1234567"},
        {"weak key", good, "\x01\x01\x01\x01\x01\x01\x01\x01"},
        {"multi-byte password (more than 8 bytes)", good, "ÄÄÄÄÄÄÄÄ"},
        {"NULL line", "NULL", kPassword},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DesCode::DecryptDES(c.cipher, c.password)) << c.what;
    EXPECT_FALSE(DesCode::EncryptDES("x", "1234567"));
    EXPECT_FALSE(DesCode::EncryptDES("x", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE"));

    // Another device's password: the padding check almost always fails; when it does not, the
    // text is not the record's.
    auto other = DesCode::DecryptDES(good, "99999999");
    EXPECT_NE(other.value_or(""), "{\"a\":1}");
}

/// Base64 of `plain` encrypted as it stands, with no padding added (whole blocks only).
std::string EncryptRaw(std::string plain) {
    des_ctx ctx;
    EXPECT_EQ(des_set_key(&ctx, reinterpret_cast<const uint8_t*>(kPassword)), 1);
    // A copy, because cbc_encrypt overwrites the vector with the last cipher block.
    std::array<uint8_t, 8> iv = DesCode::Keys;
    auto* bytes = reinterpret_cast<uint8_t*>(plain.data());
    // nettle's CBC function expects a cipher that takes an untyped context pointer. This wrapper
    // has that signature, which avoids calling des_encrypt through a pointer of another function
    // type.
    auto block = [](const void* key, size_t length, uint8_t* dst, const uint8_t* src) {
        des_encrypt(static_cast<const des_ctx*>(key), length, dst, src);
    };
    cbc_encrypt(&ctx, block, DES_BLOCK_SIZE, iv.data(), plain.size(), bytes, bytes);
    std::string out(BASE64_ENCODE_RAW_LENGTH(plain.size()), '\0');
    base64_encode_raw(out.data(), plain.size(), bytes);
    return out;
}

TEST(DesCode, DecryptionChecksEveryPaddingByte) {
    // These two texts with correct padding must decrypt first. They prove that EncryptRaw uses the
    // matching key and vector, so the refusals below are due to the padding alone.
    ASSERT_EQ(DesCode::DecryptDES(EncryptRaw(std::string("{\"a\":1}") + "\x01"), kPassword), "{\"a\":1}");
    ASSERT_EQ(DesCode::DecryptDES(EncryptRaw("{\"a\":12}" + std::string(8, '\x08')), kPassword),
              "{\"a\":12}");
    struct Case {
        const char* what;
        std::string plain;
    };
    // A check of the last byte alone would accept the last two cases: their final bytes, 2 and 8,
    // are valid counts, but one of the bytes before them differs. The zero byte is added as a
    // character because a string literal would end at it.
    const Case cases[] = {
        {"last byte 0", std::string("{\"a\":1}") + '\0'},
        {"last byte past a block", "{\"a\":1}\x09"},
        {"the byte before the count differs", "{\"a\":1\x01\x02"},
        {"a full block with one byte off", "{\"a\":12}\x08\x08\x08\x07\x08\x08\x08\x08"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.plain.size() % 8, 0u) << c.what;
        EXPECT_FALSE(DesCode::DecryptDES(EncryptRaw(c.plain), kPassword)) << c.what;
    }
}

TEST(DesCode, DecryptionRejectsBytesThatAreNotUtf8) {
    // 0xC3 opens a two-byte character, but 0x28 cannot continue it. Encryption accepts such bytes;
    // the check is made when the text is decrypted.
    auto cipher = DesCode::EncryptDES("\xC3\x28 bad", kPassword);
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(DesCode::DecryptDES(*cipher, kPassword));
    EXPECT_TRUE(DesCode::IsUtf8("plain ascii"));
    EXPECT_TRUE(DesCode::IsUtf8("\xE8\xBD\xA6"));
    EXPECT_FALSE(DesCode::IsUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(DesCode::IsUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(DesCode::IsUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(DesCode::IsUtf8("\xE8\xBD"));          // cut short
}

class PassWordTest : public testing::Test {
protected:
    void SetUp() override { platform::KeyStore::Close(); }
    void TearDown() override {
        platform::KeyStore::Close();
        engine::SystemInfo::deviceUniqueIdentifier.clear();
    }
};

// The first call cuts the device id to 8 characters and stores them. After that the stored
// password wins over a changed id, so text encrypted earlier can still be decrypted.
TEST_F(PassWordTest, MadeOnceFromTheDeviceIdThenReadFromTheKeyStore) {
    // The capture has to exist before the first PassWord call, whose message is counted below; a
    // count still at 1 shows that the second call found the stored key.
    kr_test::LogCapture log;
    engine::SystemInfo::deviceUniqueIdentifier = "0123456789abcdef";
    EXPECT_EQ(DesCode::PassWord(), "01234567");
    EXPECT_TRUE(log.Contains("key in null."));
    EXPECT_EQ(platform::KeyStore::GetString("KeyString"), "01234567");

    engine::SystemInfo::deviceUniqueIdentifier = "fedcba9876543210";
    EXPECT_EQ(DesCode::PassWord(), "01234567");
    EXPECT_EQ(log.Count("key in null."), 1);
    // The password is a secret: it never reaches the log.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("01234567"), std::string::npos) << line;
}

TEST_F(PassWordTest, AShortDeviceIdMakesNoPasswordAndStoresNothing) {
    engine::SystemInfo::deviceUniqueIdentifier = "abc";
    EXPECT_EQ(DesCode::PassWord(), "");
    // If the short id had been stored, later calls would read it back. With nothing stored, the
    // longer id set next can still make a password.
    EXPECT_FALSE(platform::KeyStore::GetString("KeyString"));
    engine::SystemInfo::deviceUniqueIdentifier = "abcdefghij";
    EXPECT_EQ(DesCode::PassWord(), "abcdefgh");
}

}  // namespace
