#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace engine {

// Bytes bound for the end of a file, gathered in a fixed buffer and written with one
// write(2) when the owner says so: many small lines cost one call. The owner serialises
// every call but the signal one. A fatal signal writes what every watched batch still
// gathers (WriteAllFromSignal, from the crash handler), so a crash loses none of it; only a
// process killed outright loses what it had gathered.
class AppendBatch {
  public:
    // `bytes` (capacity bytes) outlives the batch.
    constexpr AppendBatch(char* bytes, size_t capacity) : bytes_(bytes), capacity_(capacity) {}
    ~AppendBatch();
    AppendBatch(const AppendBatch&) = delete;
    AppendBatch& operator=(const AppendBatch&) = delete;

    // Opens (appends to) the file, after writing what was gathered for the previous one.
    // False when it cannot be opened; bytes gathered then are dropped at the next write.
    bool Open(const std::filesystem::path& file);
    // Writes what is gathered and closes the file.
    void Close();
    bool IsOpen() const { return fd_.load() >= 0; }

    size_t Capacity() const { return capacity_; }
    // Whether `bytes` more fit beside what is gathered.
    bool Fits(size_t bytes) const { return end_.load() + bytes <= capacity_; }
    bool Empty() const { return end_.load() == 0; }
    // Gathers the parts one after the other; they must fit.
    void Add(std::initializer_list<std::string_view> parts);
    // Writes what is gathered. A file that refuses bytes loses them rather than the batch
    // growing without end; false then.
    bool Write();
    // Writes bytes straight to the file (after what is gathered): for text that could never fit.
    bool WriteThrough(std::string_view bytes);

    // Lets the crash handler write this batch; undone when the batch ends.
    void Watch();
    // Async-signal-safe: writes what every watched batch gathers, without locking or
    // allocating. Only for a process about to die (bytes being added at that instant may be
    // cut or repeated).
    static void WriteAllFromSignal();

  private:
    void WriteFromSignal();

    char* bytes_;
    size_t capacity_;
    // What the signal path reads, so that it needs no lock: the file and the gathered bytes
    // [begin_, end_). Bytes are copied in before end_ moves past them, and begin_ moves as
    // they are written, so the handler never writes a byte twice except one a write() had
    // taken just before the signal.
    std::atomic<int> fd_{-1};
    std::atomic<size_t> begin_{0};
    std::atomic<size_t> end_{0};
    bool watched_ = false;
};

}  // namespace engine
