#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageQueue_win.h"

class TForm;

// The program's one user-interface thread: its message loop, the forms it
// owns until the program ends, and the default handler for errors.
class TApplication {
 public:
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  const std::string& Title() const { return title; }
  void SetTitle(const std::string& value) { title = value; }

  // Work handed to this thread from others.
  UiThreadQueue& uiQueue() { return *queue; }

  // Keeps form alive until the program ends.
  template <class Form>
  Form& adopt(std::unique_ptr<Form> form) {
    Form& adopted = *form;
    forms.push_back(std::move(form));
    return adopted;
  }

  // The message loop; returns once Terminate has been called.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated; }
  // Waits for the next message and handles it.
  void HandleMessage();
  // Handles every message already waiting.
  void ProcessMessages();

  // Shows what escaped an event handler and lets the program go on.
  void HandleException(const std::exception_ptr& error);

  // Sees every message before it is dispatched; true means handled.
  std::function<bool(MSG&)> OnMessage;

 private:
  friend TApplication& Application();
  TApplication();
  ~TApplication();

  void handle(MSG& message);
  bool isDialogKey(const MSG& message);

  std::string title;
  std::unique_ptr<MessageQueue> queue;
  std::vector<std::unique_ptr<TForm>> forms;
  bool terminated = false;
};

TApplication& Application();
