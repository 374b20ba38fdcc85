#pragma once
// A few threads kept for the picture cache's shared work, so that a screen's first frame does not pay
// for starting threads each time (about 0.2 ms each). Private to engine/render.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HelperThreads {
public:
    HelperThreads() = default;
    ~HelperThreads();  // lets a body under way finish, then stops the threads
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Runs `body` once on each of `count` helper threads (started when first needed); returns at once.
    void start(std::size_t count, std::function<void()> body);
    // Until every body started has returned.
    void finish();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> body_;
    std::size_t waiting_ = 0;  // runs of body_ not yet taken by a thread
    std::size_t running_ = 0;  // runs of body_ not yet returned
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
