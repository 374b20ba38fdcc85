#pragma once
// Waiting routines: C++20 coroutines started on a component (`startRoutine(wait())`) that pause with
// `co_await engine::delay(seconds)`. They keep running while their component is disabled and end when its
// node is deactivated or destroyed. A delay of 0 resumes on the next frame.
#include <coroutine>
#include <cstdint>

namespace engine {

class Component;

class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        std::uint64_t id = 0;
        bool cancelled = false;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Delay {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline Delay delay(double seconds) {
    return Delay{seconds};
}

}  // namespace engine
