#pragma once
// The rasterised pictures kept on disk between runs, so a screen seen before is drawn without rasterising
// its SVGs again. Entries are named by a key of the SVG's text and the size drawn (a changed picture gets a
// new key, so a stale entry is never found), written by a worker thread so saving never stalls a frame,
// and checked whole when read: a damaged one is deleted and rebuilt. It is a cache: a folder that cannot
// be written, is full or holds garbage costs speed only, with one log line for each kind of trouble.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/raster_file.h"

namespace engine {

class RasterStore {
public:
    // An empty folder keeps nothing. Beyond `capBytes` on disk the least recently written entries go.
    RasterStore(std::filesystem::path folder, std::size_t capBytes);
    ~RasterStore();  // finishes the writes asked for
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // The entry kept for picture `key` at `size`, checked whole and ready to read, when there is a good one.
    std::optional<RasterReader> load(std::uint64_t key, PixelSize size);
    // Keeps `image` as picture `key`'s raster at its size, in the background.
    void save(std::uint64_t key, RasterImage image);
    // The same for a raster of `size` that `pixels` gives on the store's thread (a copy out of a surface
    // made for a texture, so the frame thread neither copies it nor keeps it). `pixels` is dropped unrun when
    // nothing is to be written.
    using PixelSource = std::function<std::optional<RasterImage>()>;
    void save(std::uint64_t key, PixelSize size, PixelSource pixels);

    // Lines to log about trouble met since the last call, at most one for each kind in a run; the worker
    // never logs itself, so lines stay whole and in the frame thread's order.
    std::vector<std::string> takeMessages();
    // Until every write asked for is done (tests, and before a run's end).
    void waitForWrites();

    struct Counts {
        int loaded = 0;
        int damaged = 0;  // entries found unusable and rebuilt
        int written = 0;
    };
    Counts counts() const;

private:
    struct Job {
        std::uint64_t key = 0;
        PixelSize size;
        PixelSource pixels;
    };
    std::filesystem::path entryPath(std::uint64_t key, PixelSize size) const;
    void work();
    void write(std::uint64_t key, const RasterImage& image);
    void trim();  // once, before the first write: the folder back under its cap
    void note(bool& said, std::string line);

    std::filesystem::path folder_;
    std::size_t capBytes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool unwritable_ = false;  // after a failed write nothing more is tried this run
    bool trimmed_ = false;     // these two only the worker touches
    int serial_ = 0;
    bool saidDamaged_ = false, saidUnwritable_ = false;
    std::vector<std::string> messages_;
    Counts counts_;
    std::thread worker_;
};

}  // namespace engine
