/*
 * Keeps a queue of jobs and one worker thread that runs them in order. Write wraps an atomic file
 * write as a job, Post queues it and starts the thread when there is none, and Work takes jobs out
 * until the destructor asks it to close. The queue and both flags are shared under _mutex.
 */
#include "platform/app/BackgroundWriter.h"

#include <time.h>

#include <atomic>

#include "platform/app/AtomicFile.h"

namespace engine {
namespace {

std::atomic<int> gWritesInProgress{0};  // of every writer: what a crash waits for
thread_local bool tWritingThread = false;

}  // namespace

BackgroundWriter::BackgroundWriter() = default;

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(_mutex);
    _closing = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();  // the thread empties the queue before it ends
}

void BackgroundWriter::Write(std::filesystem::path path, std::string bytes, Done done) {
  Post([path = std::move(path), bytes = std::move(bytes), done = std::move(done)] {
    std::string error;
    const bool written = AtomicFile::WriteAtomically(path, bytes, &error);
    if (done) done(written, error);
  });
}

void BackgroundWriter::Post(std::function<void()> work) {
#ifdef __EMSCRIPTEN__
  work();
#else
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(work));
    if (!_thread.joinable()) _thread = std::thread([this] { Work(); });
  }
  _wake.notify_one();
#endif
}

void BackgroundWriter::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void BackgroundWriter::Work() {
  tWritingThread = true;
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _closing || !_jobs.empty(); });
    // Testing the queue rather than _closing is what lets jobs still queued at closing run first.
    if (_jobs.empty()) return;  // closing, and nothing left to write
    std::function<void()> work = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    ++gWritesInProgress;
    // The job runs unlocked so that Post does not block behind a disk flush; _busy keeps WaitIdle
    // waiting meanwhile, even with the queue empty.
    lock.unlock();
    work();
    --gWritesInProgress;
    lock.lock();
    _busy = false;
    if (_jobs.empty()) _idle.notify_all();
  }
}

void BackgroundWriter::WaitForWriteInProgress() {
  // A writing thread would be waiting for its own job, whose count cannot fall until it returns.
  if (tWritingThread) return;
  const timespec step{0, 1'000'000};  // 1 ms
  for (int waited = 0; gWritesInProgress.load() > 0 && waited < 5000; ++waited) ::nanosleep(&step, nullptr);
}

}  // namespace engine
