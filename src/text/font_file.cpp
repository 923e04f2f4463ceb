/*
 * Maps a font file on the first request for its path and gives later callers the same bytes. A
 * failure is kept too, as an empty span, so that path is not tried again.
 */
#include "text/font_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace {

std::span<const unsigned char> map_file(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat info {};
    void* bytes = MAP_FAILED;
    // An empty file is left out because mmap refuses a length of zero.
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping outlives its descriptor.
    close(fd);
    if (bytes == MAP_FAILED) {
        return {};
    }
    return {static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(info.st_size)};
}

} // namespace

std::span<const unsigned char> mapped_font_file(const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, std::span<const unsigned char>> mapped;
    // Held during the mapping too, so two threads cannot map one path twice.
    const std::lock_guard lock(mutex);
    auto found = mapped.find(path);
    if (found == mapped.end()) {
        found = mapped.emplace(path, map_file(path)).first;
    }
    return found->second;
}
