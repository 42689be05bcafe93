#include "batch/cipher/FileCipher.h"

#include "platform/HugePages.h"
#include "platform/UsableCores.h"

#include <nettle/des.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <vector>

namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

des_ctx DesContext(const Text& key)
{
    const std::string bytes = DesKeyBytes(key);
    des_ctx context;
    // A weak key is still a key the column accepted before; nettle sets it up all the same.
    des_set_key(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return context;
}

// ECB blocks do not depend on each other: a large buffer is cut into shares of whole blocks that
// threads work on side by side (the key schedule is only read).
void DesInPlace(const des_ctx& context, std::uint8_t* bytes, std::size_t size, bool encrypt)
{
    constexpr std::size_t kLeastShare = std::size_t{1} << 20;
    const auto cores = static_cast<std::size_t>(platform::UsableCores());
    const std::size_t threads = std::clamp<std::size_t>(size / kLeastShare, 1, cores);
    const std::size_t share = (size / kBlock + threads - 1) / threads * kBlock;
    const auto work = [&context, encrypt](std::uint8_t* from, std::size_t length) {
        if (encrypt)
            des_encrypt(&context, length, from, from);
        else
            des_decrypt(&context, length, from, from);
    };
    std::vector<std::future<void>> others;
    for (std::size_t offset = share; offset < size; offset += share)
        others.push_back(
            std::async(std::launch::async, work, bytes + offset, std::min(share, size - offset)));
    work(bytes, std::min(share, size));
    for (std::future<void>& other : others)
        other.get();
}

// A uniformly drawn number below `bound`, from the system's random source.
std::uint32_t RandomBelow(std::uint32_t bound)
{
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    while (true) {
        std::uint32_t value = 0;
        const ssize_t got = ::getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value) && value < limit)
            return value % bound;
        if (got < 0 && errno != EINTR)
            std::abort();  // no random source: no key is better than a guessable one
    }
}

}  // namespace

std::string DesKeyBytes(const Text& key)
{
    std::string bytes = key.bytes().substr(0, kBlock);
    bytes.resize(kBlock, '\0');
    return bytes;
}

std::string DesEncrypt(std::string_view data, const Text& key)
{
    const des_ctx context = DesContext(key);
    const std::size_t pad = kBlock - data.size() % kBlock;
    std::string out;
    out.reserve(data.size() + pad);
    platform::AdviseHugePages(out.data(), out.capacity());
    out.append(data);
    out.append(pad, static_cast<char>(pad));
    DesInPlace(context, reinterpret_cast<std::uint8_t*>(out.data()), out.size(), true);
    return out;
}

std::optional<std::string> DesDecrypt(std::string_view data, const Text& key)
{
    if (data.empty() || data.size() % kBlock != 0)
        return std::nullopt;
    const des_ctx context = DesContext(key);
    std::string out;
    out.reserve(data.size());
    platform::AdviseHugePages(out.data(), out.capacity());
    out.append(data);
    DesInPlace(context, reinterpret_cast<std::uint8_t*>(out.data()), out.size(), false);
    const auto pad = static_cast<unsigned char>(out.back());
    if (pad < 1 || pad > kBlock)
        return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) != pad)
            return std::nullopt;
    out.erase(out.size() - pad);
    return out;
}

std::string Rc4Transform(std::string_view data, const Text& key)
{
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const std::string& k = key.bytes();
    if (!k.empty()) {
        std::uint8_t j = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(k[i % k.size()]));
            std::swap(s[i], s[j]);
        }
    }
    std::string out(data);
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (char& c : out) {
        ++i;
        j = static_cast<std::uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ s[static_cast<std::uint8_t>(s[i] + s[j])]);
    }
    return out;
}

std::optional<std::string> CipherBytes(std::string_view data, const Text& key, CipherAlgorithm algorithm,
                                       bool encrypt)
{
    if (algorithm == CipherAlgorithm::Rc4)
        return Rc4Transform(data, key);
    if (encrypt)
        return DesEncrypt(data, key);
    return DesDecrypt(data, key);
}

Text RandomKeyText(bool digits, bool lower, bool upper, int length)
{
    std::vector<std::pair<char, std::uint32_t>> classes;  // first character, size
    if (digits)
        classes.emplace_back('0', 10);
    if (lower)
        classes.emplace_back('a', 26);
    if (upper || classes.empty())
        classes.emplace_back('A', 26);
    std::string key;
    for (int n = 0; n < length; ++n) {
        const auto& [first, size] = classes[RandomBelow(static_cast<std::uint32_t>(classes.size()))];
        key += static_cast<char>(first + static_cast<char>(RandomBelow(size)));
    }
    return Text::FromBytes(key);
}
