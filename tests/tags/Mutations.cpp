#include "Mutations.h"

namespace tagtest {

std::vector<std::string> Mutate(const std::string& seed, std::mt19937& random,
                                const std::vector<HostileEdit>& edits, bool cutFront)
{
    std::vector<std::string> files;
    for (std::size_t n = 0; n < seed.size(); n += (n < 64 ? 1 : 1 + seed.size() / 40)) {
        files.push_back(seed.substr(0, n));
        if (cutFront)
            files.push_back(seed.substr(seed.size() - n));
    }
    std::uniform_int_distribution<std::size_t> position(0, seed.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7), count(1, 8), byte(0, 255);
    for (int i = 0; i < 150; ++i) {
        std::string s = seed;
        for (int k = count(random); k > 0; --k)
            s[position(random)] ^= static_cast<char>(1 << bit(random));
        files.push_back(s);
    }
    for (const HostileEdit& edit : edits) {
        if (edit.offset + edit.bytes.size() <= seed.size()) {
            std::string s = seed;
            s.replace(edit.offset, edit.bytes.size(), edit.bytes);
            files.push_back(s);
        }
    }
    for (int i = 0; i < 30; ++i) {
        std::string s = seed;
        s[position(random)] = static_cast<char>(byte(random));
        files.push_back(s.substr(0, position(random)));
    }
    return files;
}

}  // namespace tagtest
