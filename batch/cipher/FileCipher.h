#pragma once
// The ciphers of the column 密钥: DES in ECB mode with PKCS#5 padding, and RC4, over a whole
// file's bytes, keyed by the GB18030 bytes of a typed key. Both are kept so that files encrypted
// before can still be read; neither is a secure cipher. An encrypted file holds nothing but the
// cipher output.

#include "core/text/Text.h"

#include <optional>
#include <string>
#include <string_view>

enum class CipherAlgorithm : int { Des = 1, Rc4 = 2 };

// The DES key: the first 8 bytes of the key text, filled up with zero bytes (parity ignored).
std::string DesKeyBytes(const Text& key);
// 8 × (floor(n / 8) + 1) bytes for n bytes of data.
std::string DesEncrypt(std::string_view data, const Text& key);
// Nothing when the data are not whole blocks or their padding is not what DesEncrypt writes,
// which is what a wrong key (or data that were never encrypted) gives.
std::optional<std::string> DesDecrypt(std::string_view data, const Text& key);

// RC4 without discarding keystream; the same call encrypts and decrypts. An empty key leaves
// the key schedule out.
std::string Rc4Transform(std::string_view data, const Text& key);

// Encrypts or decrypts; nothing when decryption finds the data were not encrypted with this key.
std::optional<std::string> CipherBytes(std::string_view data, const Text& key, CipherAlgorithm algorithm,
                                       bool encrypt);

// A random key of `length` characters from the allowed classes (digits, lower-case, upper-case;
// upper-case letters when none is allowed), each class equally likely, then each character in
// it; drawn from the system's random source.
Text RandomKeyText(bool digits, bool lower, bool upper, int length = 20);
