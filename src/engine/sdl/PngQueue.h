#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {

// Writes pictures as PNG files on worker threads, so the thread that draws them goes on
// drawing. Each picture waiting is a whole canvas of memory, so a few at most wait; beyond
// that Write waits for a worker.
//
//   PngQueue queue(2, 2);
//   queue.Write(std::move(picture), dir / "TitlePanel.png");
//   for (const std::string& reason : queue.Finish()) Log::Error(reason);
class PngQueue {
  public:
    PngQueue(int workers, size_t waiting);
    // Writes what was handed over before it goes.
    ~PngQueue();
    PngQueue(const PngQueue&) = delete;
    PngQueue& operator=(const PngQueue&) = delete;

    // The picture must hold its RGBA pixels and nobody may change them from now on.
    void Write(TexturePtr picture, std::filesystem::path file);
    // Waits until everything handed over is written; why files were not.
    std::vector<std::string> Finish();

  private:
    struct Job {
        TexturePtr picture;
        std::filesystem::path file;
    };
    void Work();

    const size_t waiting_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::string> failures_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
