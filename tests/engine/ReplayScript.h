#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

// What pagrex-replay-renderer sends the engine in place of a renderer, as the lying-renderer
// tests write it into a file (named by PAGREX_RENDER_TEST): parts of bytes, each followed by
// a run of zero bytes too long to hold in a file or in memory. On disk, each part is its byte
// count (uint64), its bytes, and its zero count (uint64), in this machine's byte order.
namespace replay {

struct Part
{
    std::vector<unsigned char> bytes;
    std::uint64_t zeros = 0;
};

inline void writeScript(const std::filesystem::path &path, const std::vector<Part> &parts)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    for (const Part &part : parts) {
        const std::uint64_t count = part.bytes.size();
        std::fwrite(&count, sizeof count, 1, file);
        std::fwrite(part.bytes.data(), 1, part.bytes.size(), file);
        std::fwrite(&part.zeros, sizeof part.zeros, 1, file);
    }
    std::fclose(file);
}

// The parts of the script; as many as are whole when it cannot be read to the end.
inline std::vector<Part> readScript(const std::filesystem::path &path)
{
    std::vector<Part> parts;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return parts;
    for (;;) {
        std::uint64_t count = 0;
        Part part;
        if (std::fread(&count, sizeof count, 1, file) != 1)
            break;
        part.bytes.resize(count);
        if (std::fread(part.bytes.data(), 1, count, file) != count ||
            std::fread(&part.zeros, sizeof part.zeros, 1, file) != 1)
            break;
        parts.push_back(std::move(part));
    }
    std::fclose(file);
    return parts;
}

} // namespace replay
