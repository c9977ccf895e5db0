#include "basics/TThread.h"

#include <condition_variable>
#include <mutex>

TThread::TThread(UiThreadQueue& ui) : ui(ui) {}

TThread::~TThread() {
  if (worker.joinable()) worker.join();
}

void TThread::Start() {
  const std::lock_guard guard(startLock);
  worker = std::thread(&TThread::run, this);
}

void TThread::run() {
  { const std::lock_guard started(startLock); }  // worker is assigned by now
  try {
    Execute();
  } catch (...) {
    fatalException = std::current_exception();
  }
  // The object may be gone once this returns: touch nothing after it.
  ui.post([this] { finish(); });
}

void TThread::finish() {
  if (worker.get_id() == std::this_thread::get_id()) {
    worker.detach();  // a queue that runs work at once ends us on our own thread
  } else {
    worker.join();
  }
  if (OnTerminate) OnTerminate(this);
  if (FreeOnTerminate) delete this;
}

void TThread::Synchronize(const std::function<void()>& method) {
  // The queue hands these to the other thread: it runs the work after this.
  handOff.method = &method;
  handOff.error = nullptr;
  handOff.done.store(false, std::memory_order_relaxed);
  // The work holds only this object's address, which std::function keeps without allocating.
  ui.post([this] { runHandOff(); });
  // A run makes one hand-off per long name: the lock is only taken by a
  // thread that waits and the one that wakes it. Of "waiting" and "done",
  // each side stores one and then reads the other, so one of them sees both.
  if (!handOff.done.load()) {
    std::unique_lock wait(handOff.lock);
    handOff.waiting.store(true);
    handOff.doneSignal.wait(wait, [this] { return handOff.done.load(); });
    handOff.waiting.store(false);
  }
  if (handOff.error) std::rethrow_exception(handOff.error);
}

void TThread::runHandOff() {
  try {
    (*handOff.method)();
  } catch (...) {
    handOff.error = std::current_exception();
  }
  handOff.done.store(true);
  if (handOff.waiting.load()) {
    const std::lock_guard guard(handOff.lock);
    handOff.doneSignal.notify_one();
  }
}
