#include "basics/ThreadPrimitives.h"

#include <windows.h>

#include <process.h>

#include <stdexcept>

struct Mutex::State {
  CRITICAL_SECTION section;
};

Mutex::Mutex() : state(std::make_unique<State>()) { InitializeCriticalSection(&state->section); }
Mutex::~Mutex() { DeleteCriticalSection(&state->section); }
void Mutex::lock() { EnterCriticalSection(&state->section); }
void Mutex::unlock() { LeaveCriticalSection(&state->section); }

struct Signal::State {
  HANDLE event;
};

Signal::Signal() : state(std::make_unique<State>()) {
  // Auto-reset: a wait that returns takes the notify with it.
  state->event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!state->event) throw std::runtime_error("cannot create an event");
}

Signal::~Signal() { CloseHandle(state->event); }
void Signal::notify() { SetEvent(state->event); }
void Signal::wait() { WaitForSingleObject(state->event, INFINITE); }
bool Signal::waitFor(unsigned milliseconds) { return WaitForSingleObject(state->event, milliseconds) == WAIT_OBJECT_0; }

struct SystemThread::State {
  HANDLE handle = nullptr;
  unsigned id = 0;
};

namespace {
// Started through the C runtime, which sets up its own data for the thread.
// The thread owns its body: a detached one may outlive its SystemThread.
unsigned __stdcall runBody(void* body) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  (*owned)();
  return 0;
}
}  // namespace

SystemThread::SystemThread(std::function<void()> body) : state(std::make_unique<State>()) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  state->handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, runBody, owned.get(), 0, &state->id));
  if (!state->handle) throw std::runtime_error("cannot start a thread");
  owned.release();
}

SystemThread::~SystemThread() {
  if (state->handle) CloseHandle(state->handle);
}

void SystemThread::join() {
  WaitForSingleObject(state->handle, INFINITE);
  CloseHandle(state->handle);
  state->handle = nullptr;
}

void SystemThread::detach() {
  CloseHandle(state->handle);
  state->handle = nullptr;
}

bool SystemThread::joinable() const { return state->handle != nullptr; }

bool SystemThread::isCurrent() const { return GetCurrentThreadId() == state->id; }

void sleepMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }
