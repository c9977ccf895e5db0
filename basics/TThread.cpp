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
  {
    const std::lock_guard guard(handOff.lock);
    handOff.method = &method;
    handOff.done = false;
    handOff.error = nullptr;
  }
  // The work holds only this object's address, which std::function keeps without allocating.
  ui.post([this] { runHandOff(); });
  std::unique_lock wait(handOff.lock);
  handOff.doneSignal.wait(wait, [this] { return handOff.done; });
  if (handOff.error) std::rethrow_exception(handOff.error);
}

void TThread::runHandOff() {
  std::exception_ptr error;
  try {
    (*handOff.method)();
  } catch (...) {
    error = std::current_exception();
  }
  const std::lock_guard guard(handOff.lock);
  handOff.error = error;
  handOff.done = true;
  handOff.doneSignal.notify_one();
}
