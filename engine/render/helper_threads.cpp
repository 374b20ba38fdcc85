/*
 * Threads sleep on wake_ until start hands out runs of one body, and the last run to return wakes
 * finish through done_.
 */
#include "engine/render/helper_threads.h"

namespace engine {

HelperThreads::~HelperThreads() {
    // Comes before stopping_ is set: loop checks that first, so a run not yet taken would be
    // dropped.
    finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void HelperThreads::start(std::size_t count, std::function<void()> body) {
    finish();
    {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        // With 7 threads and a count of 3, three take a run and the others sleep on.
        waiting_ = running_ = count;
        while (threads_.size() < count) threads_.emplace_back([this] { loop(); });
    }
    wake_.notify_all();
}

void HelperThreads::finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    body_ = nullptr;
}

void HelperThreads::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_ > 0; });
        if (stopping_) return;
        --waiting_;
        const std::function<void()> body = body_;
        lock.unlock();
        body();
        lock.lock();
        if (--running_ == 0) done_.notify_all();
    }
}

}  // namespace engine
