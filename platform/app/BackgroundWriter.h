#pragma once
// Writes whole files atomically (AtomicFile) on a thread of its own, so that the flush to disk that
// makes a save durable never holds up a frame. Writes run in the order they were asked for, one at
// a time; the caller prepares the bytes and goes on. Quitting waits for every write asked for, and
// a crash waits for the one under way, so the file is always the old content or the new. The web
// build, which has no threads, writes at once.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class BackgroundWriter {
 public:
  // Called on the writing thread once a write is over: whether the new content is in place, and
  // why not.
  using Done = std::function<void(bool written, const std::string& error)>;

  BackgroundWriter();
  ~BackgroundWriter();  // waits for every write asked for
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Write(std::filesystem::path path, std::string bytes, Done done = {});
  // Runs `work` on the writing thread in its turn among the writes: a write with more steps to it
  // (a read-back, a second file). It must take copies of what it reads.
  void Post(std::function<void()> work);
  // Returns once every write asked for so far is over.
  void WaitIdle();

  // For a crash signal's handler (async-signal-safe): waits until no write of any writer is under
  // way, unless the crash is on a writing thread itself.
  static void WaitForWriteInProgress();

 private:
  void Work();

  std::mutex _mutex;
  std::condition_variable _wake;  // a job was queued, or the writer is closing
  std::condition_variable _idle;  // the queue ran dry
  std::deque<std::function<void()>> _jobs;
  bool _busy = false;  // a job is out of the queue and under way
  bool _closing = false;
  std::thread _thread;  // started with the first write
};

}  // namespace engine
