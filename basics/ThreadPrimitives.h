#pragma once

#include <functional>
#include <memory>

// The few thread primitives the program uses, on the system's own: the
// standard library's where it has them, on Windows the Win32 ones that
// Windows 95 already has (critical sections, events, threads), so that
// nothing the runtime would bring in needs a later Windows.

// A lock that one thread holds at a time; not recursive.
class Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock();
  void unlock();

 private:
  struct State;
  std::unique_ptr<State> state;
};

// Holds a mutex for its scope.
class MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) : mutex(&mutex) { mutex.lock(); }
  ~MutexLock() {
    if (mutex) mutex->unlock();
  }
  MutexLock(MutexLock&& other) noexcept : mutex(other.mutex) { other.mutex = nullptr; }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  MutexLock& operator=(MutexLock&&) = delete;

 private:
  Mutex* mutex;
};

// A wake-up call from one thread to another: notify lets one wait return.
// A notify that finds no waiter is kept for the next wait, and notifies
// meanwhile count as one, so a waiter checks its condition again on waking.
class Signal {
 public:
  Signal();
  ~Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void notify();
  void wait();
  // False when milliseconds passed without a notify.
  bool waitFor(unsigned milliseconds);

 private:
  struct State;
  std::unique_ptr<State> state;
};

// A thread of the system, running body from construction on. It must be
// joined or detached before it is destroyed.
class SystemThread {
 public:
  explicit SystemThread(std::function<void()> body);
  ~SystemThread();
  SystemThread(const SystemThread&) = delete;
  SystemThread& operator=(const SystemThread&) = delete;

  void join();
  void detach();
  // Neither joined nor detached yet.
  bool joinable() const;
  // Whether the calling thread is this one.
  bool isCurrent() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

// Lets other threads run for at least milliseconds.
void sleepMilliseconds(unsigned milliseconds);
