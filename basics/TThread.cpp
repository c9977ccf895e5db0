#include "basics/TThread.h"

TThread::TThread(UiThreadQueue& ui) : ui(ui) {}

TThread::~TThread() {
  if (worker) worker->join();
}

void TThread::Start() {
  const MutexLock guard(startLock);
  worker = std::make_unique<SystemThread>([this] { run(); });
}

void TThread::run() {
  { const MutexLock started(startLock); }  // worker is assigned by now
  try {
    Execute();
  } catch (...) {
    fatalException = std::current_exception();
  }
  // The object may be gone once this returns: touch nothing after it.
  ui.post([this] { finish(); });
}

void TThread::finish() {
  if (worker->isCurrent()) {
    worker->detach();  // a queue that runs work at once ends us on our own thread
  } else {
    worker->join();
  }
  worker.reset();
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
  // A run makes one hand-off per long name: the signal is only used by a
  // thread that waits and the one that wakes it. Of "waiting" and "done",
  // each side stores one and then reads the other, so one of them sees both.
  // A wake-up left over from an earlier hand-off only makes the loop look again.
  if (!handOff.done.load()) {
    handOff.waiting.store(true);
    while (!handOff.done.load()) handOff.doneSignal.wait();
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
  if (handOff.waiting.load()) handOff.doneSignal.notify();
}
