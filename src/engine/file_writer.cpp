/*
 * Replaces files either in the caller's thread or on one worker thread fed by a queue. The mutex
 * guards the queue, the flags and the write count, but is released during the write itself, so
 * callers queue new bytes without waiting for the disk.
 */
#include "engine/file_writer.h"

#include <algorithm>

#include "engine/log.h"

namespace lapswap {

FileWriter& FileWriter::Shared() {
  static FileWriter writer;
  return writer;
}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool FileWriter::Replace(std::shared_ptr<StoredFile> file, std::string bytes, std::string failurePrefix) {
  Job job{std::move(file), std::move(bytes), std::move(failurePrefix)};
  if (mode_ == Mode::InPlace) return Run(job);
  {
    std::lock_guard lock(mutex_);
    // Jobs match by StoredFile object, and the newer one keeps the older one's place: A1, B1
    // followed by A2 becomes A2, B1. A job already being written has left the queue, so it is not
    // replaced.
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == job.file; });
    if (waiting != queue_.end())
      *waiting = std::move(job);
    else
      queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
  return true;
}

void FileWriter::Wait() {
  std::unique_lock lock(mutex_);
  // The busy flag is needed because the last job leaves the queue before it is written.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

uint64_t FileWriter::writesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

bool FileWriter::Run(const Job& job) {
  bool wrote = false;
  Result<void> replaced = job.file->Replace(job.bytes, &wrote);
  if (!replaced) Log(job.failurePrefix + replaced.ErrorMessage());
  if (wrote) {
    std::lock_guard lock(mutex_);
    ++writesDone_;
  }
  return replaced.Ok();
}

void FileWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything handed over is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Run locks the same non-recursive mutex to count the write, so holding it here would
    // deadlock.
    lock.unlock();
    Run(job);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace lapswap
