/*
 * One mutex guards the jobs, the busy count, the stop flag and the failures, and one condition
 * variable wakes workers, writers and Finish alike. Write adds a job, a worker takes it and saves
 * it with the lock released, and Finish waits for an empty queue with no worker busy.
 */
#include "engine/sdl/PngQueue.h"

#include <algorithm>

#include "engine/BackgroundSync.h"
#include "engine/sdl/Screenshot.h"

namespace engine {

// A limit of 0 would leave Write waiting forever, so at least one job may wait.
PngQueue::PngQueue(int workers, size_t waiting) : waiting_(std::max<size_t>(waiting, 1)) {
    for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

PngQueue::~PngQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PngQueue::Write(TexturePtr picture, std::filesystem::path file) {
    // A picture may show money just committed.
    BackgroundSync::AwaitAll();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.size() < waiting_; });
    jobs_.push_back({std::move(picture), std::move(file)});
    changed_.notify_all();
}

std::vector<std::string> PngQueue::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    return std::move(failures_);
}

void PngQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping alone does not end a worker: it leaves only when the queue is empty too, so the
        // destructor's join waits for the remaining files.
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing is left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted under the same lock as the pop, so Finish cannot take an empty queue for
        // finished work while this file is being written.
        ++busy_;
        changed_.notify_all();  // room for one more
        lock.unlock();
        std::string error;
        const SDL_Surface* pixels = job.picture ? job.picture->Surface() : nullptr;
        const bool ok = pixels && SavePng(*pixels, job.file, error);
        if (!pixels) error = "cannot write " + job.file.string() + ": no pixels";
        job.picture.reset();  // freed outside the lock
        lock.lock();
        if (!ok) failures_.push_back(std::move(error));
        --busy_;
        changed_.notify_all();
    }
}

}  // namespace engine
