#include "basics/ThreadPrimitives.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct Mutex::State {
  std::mutex mutex;
};

Mutex::Mutex() : state(std::make_unique<State>()) {}
Mutex::~Mutex() = default;
void Mutex::lock() { state->mutex.lock(); }
void Mutex::unlock() { state->mutex.unlock(); }

struct Signal::State {
  std::mutex lock;
  std::condition_variable woken;
  bool notified = false;
};

Signal::Signal() : state(std::make_unique<State>()) {}
Signal::~Signal() = default;

void Signal::notify() {
  const std::lock_guard guard(state->lock);
  state->notified = true;
  state->woken.notify_one();
}

void Signal::wait() {
  std::unique_lock guard(state->lock);
  state->woken.wait(guard, [this] { return state->notified; });
  state->notified = false;
}

bool Signal::waitFor(unsigned milliseconds) {
  std::unique_lock guard(state->lock);
  if (!state->woken.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return state->notified; })) {
    return false;
  }
  state->notified = false;
  return true;
}

struct SystemThread::State {
  std::thread thread;
};

SystemThread::SystemThread(std::function<void()> body) : state(std::make_unique<State>()) {
  state->thread = std::thread(std::move(body));
}

SystemThread::~SystemThread() = default;
void SystemThread::join() { state->thread.join(); }
void SystemThread::detach() { state->thread.detach(); }
bool SystemThread::joinable() const { return state->thread.joinable(); }
bool SystemThread::isCurrent() const { return state->thread.get_id() == std::this_thread::get_id(); }

void sleepMilliseconds(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
