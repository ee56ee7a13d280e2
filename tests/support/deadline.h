#pragma once
// A deadline for a step that may hang: when the step is not done within `limit`, the test program says
// what hung and ends at once, failing the test in seconds rather than at CTest's time-out. Its own thread
// watches; the step is done when the object goes. The constructor returns once the thread waits, doing
// nothing more, so that a step may fork (the help file's reader does) while no thread allocates: a child
// of a sanitizer build could otherwise inherit its allocator locked.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::string what) : what_(std::move(what))
    {
        std::unique_lock<std::mutex> lock(mutex_);
        watch_ = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            waiting_ = true;
            started_.notify_all();
            if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                std::fprintf(stderr, "FAIL!  : %s did not finish within %lld ms\n", what_.c_str(),
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
        started_.wait(lock, [this] { return waiting_; });
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watch_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::condition_variable started_;
    bool waiting_ = false;
    bool finished_ = false;
    std::thread watch_;
};
