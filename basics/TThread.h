#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "basics/TObject.h"
#include "basics/ThreadPrimitives.h"
#include "basics/UiThreadQueue.h"

// A worker thread whose end handler runs on the user-interface thread and
// which can hand work to that thread and wait for it.
class TThread : public TObject {
 public:
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  ~TThread() override;

  // Runs on the user-interface thread after Execute has ended.
  TNotifyEvent OnTerminate;
  // Deletes the object after OnTerminate.
  bool FreeOnTerminate = false;

  void Start();

 protected:
  explicit TThread(UiThreadQueue& ui);

  virtual void Execute() = 0;
  // Worker thread: runs method on the user-interface thread and waits for it.
  // An exception thrown by method is raised again here.
  void Synchronize(const std::function<void()>& method);
  // What escaped Execute, if anything; read it in OnTerminate.
  std::exception_ptr FatalException() const { return fatalException; }

 private:
  void run();
  void finish();
  void runHandOff();

  UiThreadQueue& ui;
  Mutex startLock;
  std::unique_ptr<SystemThread> worker;
  std::exception_ptr fatalException;
  // The one hand-off under way; kept for the thread's life, as a run makes one per long name.
  struct {
    Signal doneSignal;
    const std::function<void()>* method = nullptr;
    std::atomic<bool> done{false};
    std::atomic<bool> waiting{false};  // the worker sleeps until done
    std::exception_ptr error;
  } handOff;
};
