#include "core/text/RandomText.h"

#include "core/text/Utf16Text.h"

#include <sys/random.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <vector>

namespace {

class SharedGenerator {
public:
    uint64_t Below(uint64_t bound)
    {
        if (bound == 0)
            return 0;
        std::lock_guard lock(mutex_);
        return std::uniform_int_distribution<uint64_t>(0, bound - 1)(engine_);
    }

private:
    static std::mt19937_64 Seeded()
    {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }

    std::mutex mutex_;
    std::mt19937_64 engine_ = Seeded();
};

SharedGenerator& Generator()
{
    static SharedGenerator generator;
    return generator;
}

}  // namespace

uint64_t RandomBelow(uint64_t bound)
{
    return Generator().Below(bound);
}

std::string SystemRandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

Text RandomAlphanumericText(int length, const RandomTextOptions& options)
{
    if (length <= 0)
        length = 8;
    struct CharClass {
        char first;
        int size;
    };
    constexpr CharClass kDigits{'0', 10}, kLower{'a', 26}, kUpper{'A', 26};
    std::vector<CharClass> allowed;
    if (!options.noDigits)
        allowed.push_back(kDigits);
    if (!options.noLowerCase)
        allowed.push_back(kLower);
    if (!options.noUpperCase)
        allowed.push_back(kUpper);
    if (allowed.empty())
        allowed.push_back(kUpper);
    std::string ascii;
    for (int i = 0; i < length; ++i) {
        const CharClass& chosen = allowed[RandomBelow(allowed.size())];
        ascii += static_cast<char>(chosen.first +
                                   static_cast<int>(RandomBelow(static_cast<uint64_t>(chosen.size))));
    }
    if (!options.fullWidth)
        return Text::FromBytes(std::move(ascii));
    // Full-width forms are U+FF01..U+FF5E for ASCII 0x21..0x7E.
    std::u16string wide;
    for (char c : ascii)
        wide += static_cast<char16_t>(0xFF00 + (c - 0x20));
    return Utf16ToText(wide);
}
