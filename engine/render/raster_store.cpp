/*
 * Keeps rasters as files in one folder, reading on the caller's thread and writing on a single
 * worker. save queues a job and starts the worker on first use; work takes jobs in order, asks
 * each for its pixels and hands them to write. load never waits for the queue, so a raster still
 * queued is simply not found. mutex_ guards the queue, flags, counts and messages, and is let go
 * during encoding and writing. The first failed write ends writing for the run, while loading goes
 * on.
 */
#include "engine/render/raster_store.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntrySuffix = ".px";
constexpr const char* kPartSuffix = ".part";  // an entry being written
// A part older than this was left by a run that stopped while writing it.
constexpr auto kAbandonedPart = std::chrono::minutes(10);
// Pixels waiting to be written, at most: a burst of new pictures beyond it is kept next time instead, so
// the queue never holds much memory.
constexpr std::size_t kMaxQueuedBytes = std::size_t{12} << 20;

// Always 16 digits, padded with zeros, plus the terminator: key 0x2a at 640x360 is kept as
// 000000000000002a-640x360.px.
std::string hex(std::uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// Each side is widened before multiplying, so the product is not computed in int.
std::size_t bytesOf(PixelSize size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) *
           sizeof(std::uint32_t);
}

}  // namespace

RasterStore::RasterStore(fs::path folder, std::size_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

// The flag is set under the mutex so the worker cannot miss it between testing its condition and
// going to sleep. The lock is released before the join because the worker needs it to drain the
// queue.
RasterStore::~RasterStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

fs::path RasterStore::entryPath(std::uint64_t key, PixelSize size) const {
    return folder_ /
           (hex(key) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + kEntrySuffix);
}

// The caller holds mutex_. `said` is never reset, so each kind of trouble gives one line per
// store.
void RasterStore::note(bool& said, std::string line) {
    if (said) return;
    said = true;
    messages_.push_back(std::move(line));
}

std::optional<RasterReader> RasterStore::load(std::uint64_t key, PixelSize size) {
    if (!enabled()) return std::nullopt;
    const fs::path file = entryPath(key, size);
    std::error_code ec;
    const std::uintmax_t fileBytes = fs::file_size(file, ec);
    if (ec) return std::nullopt;  // not kept yet
    // No good entry is larger than its pixels stored without a single run, twice over.
    const std::uintmax_t most = std::uintmax_t{8} * static_cast<std::uintmax_t>(size.width) *
                                    static_cast<std::uintmax_t>(size.height) +
                                4096;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string why;
    std::optional<RasterReader> image;
    if (fileBytes > most) {
        why = "far larger than a raster of its size";
    } else {
        std::string bytes(static_cast<std::size_t>(fileBytes), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A short read leaves fewer bytes, which open then rejects.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        image = RasterReader::open(std::move(bytes), key, size, &why);
    }
    // Taken only after the file is read and checked, so disk work here does not hold up the worker
    // or a save.
    std::lock_guard lock(mutex_);
    if (image) {
        ++counts_.loaded;
        return image;
    }
    ++counts_.damaged;
    if (why.empty()) why = "it cannot be read";
    note(saidDamaged_, "picture cache: " + file.filename().string() + " in " + folder_.string() + " is " +
                           why + "; it is rasterised again (other such entries are too, without a line)");
    fs::remove(file, ec);
    return std::nullopt;
}

// The size is copied before the image is moved from. The source moves the pixels out, so it can
// give them once, which is enough as work runs each job once.
void RasterStore::save(std::uint64_t key, RasterImage image) {
    const PixelSize size = image.size;
    auto kept = std::make_shared<RasterImage>(std::move(image));
    save(key, size, [kept]() -> std::optional<RasterImage> { return std::move(*kept); });
}

void RasterStore::save(std::uint64_t key, PixelSize size, PixelSource pixels) {
    if (!enabled()) return;
    {
        std::lock_guard lock(mutex_);
        if (unwritable_ || stopping_) return;
        std::size_t queued = 0;
        for (const Job& j : jobs_) queued += bytesOf(j.size);
        // An empty queue takes a raster of any size, or one above the limit could never be kept.
        // With one 1920x1080 raster (8,294,400 bytes) waiting, a second would pass 12 MiB and is
        // dropped. The job being written has left the queue and is not counted.
        if (queued + bytesOf(size) > kMaxQueuedBytes && !jobs_.empty()) return;
        jobs_.push_back({key, size, std::move(pixels)});
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void RasterStore::waitForWrites() {
    std::unique_lock lock(mutex_);
    // busy_ covers the job already taken off the queue but still being written.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> RasterStore::takeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

RasterStore::Counts RasterStore::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void RasterStore::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping alone does not end the loop: queued jobs are still taken first.
        if (jobs_.empty()) return;  // stopping, everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Copied while locked. After a failed write the remaining jobs are still taken off, unrun,
        // so waitForWrites can finish.
        const bool skip = unwritable_;
        lock.unlock();
        if (!skip) {
            // The source may give nothing, or a raster of another size than the job was queued
            // for; neither is written.
            if (const std::optional<RasterImage> image = job.pixels(); image && image->size == job.size)
                write(job.key, *image);
        }
        job = {};  // what the pixels came from goes here, off the frame thread
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Removes the oldest entries first until the total is at most three quarters of the cap: with a
// cap of 100 MB, 120 MB is cut to 75 MB or less, while 100 MB is left alone. Files that are
// neither entries nor parts are not touched.
void RasterStore::trim() {
    std::error_code ec;
    struct Entry {
        fs::path path;
        fs::file_time_type written;
        std::uintmax_t bytes;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().find(std::string(kEntrySuffix) + kPartSuffix) != std::string::npos) {
            // A younger part may belong to another running copy of the game, so it stays.
            if (fs::file_time_type::clock::now() - it->last_write_time(ec) > kAbandonedPart)
                fs::remove(p, ec);
            continue;
        }
        if (p.extension() != kEntrySuffix || !it->is_regular_file(ec)) continue;
        const std::uintmax_t bytes = it->file_size(ec);
        const fs::file_time_type written = it->last_write_time(ec);
        if (ec) continue;
        entries.push_back({p, written, bytes});
        total += bytes;
    }
    if (total <= capBytes_) return;
    // Back to three quarters of the cap, so this does not run again at once.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& e : entries) {
        if (total <= capBytes_ / 4 * 3) break;
        // Only a file really removed lowers the total.
        if (fs::remove(e.path, ec)) total -= e.bytes;
    }
}

// Runs on the worker with mutex_ released, since `fail` and the final count lock it themselves.
void RasterStore::write(std::uint64_t key, const RasterImage& image) {
    auto fail = [this](const std::string& why) {
        std::lock_guard lock(mutex_);
        unwritable_ = true;
        note(saidUnwritable_, "picture cache: cannot write in " + folder_.string() + " (" + why +
                                  "); pictures are rasterised again when they are next needed");
    };
    std::error_code ec;
    if (!trimmed_) {
        trimmed_ = true;
        fs::create_directories(folder_, ec);
        if (ec) return fail(ec.message());
        trim();
    }
    const fs::path file = entryPath(key, image.size);
    // Written aside and renamed into place, so a reader (this game started twice) never sees half an entry.
    fs::path part = file;
    // The process id and serial number keep two writers of the same entry from sharing a part
    // file. It lies in the same folder, so the rename stays within one file system and replaces
    // any older entry in one step.
    part += kPartSuffix + std::to_string(::getpid()) + "-" + std::to_string(++serial_);
    const std::string bytes = encodeRaster(image, key);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return fail(std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            // The reason is saved first, as closing and removing may change errno.
            const std::string why = std::strerror(errno);
            out.close();
            fs::remove(part, ec);
            return fail(why);
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        return fail(ec.message());
    }
    std::lock_guard lock(mutex_);
    ++counts_.written;
}

}  // namespace engine
