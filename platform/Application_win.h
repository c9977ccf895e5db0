#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/TObject.h"
#include "platform/MessageQueue_win.h"

class TControl;
class TForm;

// The program's one user-interface thread: its message loop, the forms it
// owns until the program ends, the hint of the control under the pointer,
// and the default handler for errors.
class TApplication : public TObject {
 public:
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  const std::string& Title() const { return title; }
  void SetTitle(const std::string& value) { title = value; }

  // The form whose menu accelerators the loop translates.
  TForm* MainForm() const { return mainForm; }
  // The program's icon resource "MAINICON", or the system's application icon.
  HICON Icon() const;
  void SetMainForm(TForm* value) { mainForm = value; }

  // Work handed to this thread from others.
  UiThreadQueue& uiQueue() { return *queue; }

  // Keeps form alive until the program ends.
  template <class Form>
  Form& adopt(std::unique_ptr<Form> form) {
    Form& adopted = *form;
    forms.push_back(std::move(form));
    return adopted;
  }

  // The message loop; returns once Terminate has been called, leaving no
  // quit request behind, so that boxes shown afterwards wait for their answer.
  void Run();
  // Ends the message loops; a second call does nothing.
  void Terminate();
  bool Terminated() const { return terminated; }
  // Waits for the next message and handles it.
  void HandleMessage();
  // Handles every message already waiting.
  void ProcessMessages();

  // Shows what escaped an event handler and lets the program go on. The
  // error box, captioned with the title, opens once the failing message has
  // returned.
  void HandleException(const std::exception_ptr& error);
  // Shows an error text the way HandleException does.
  void ShowError(const std::string& text);

  // The status text of what the pointer is over: a control's hint, or a
  // menu item's while it is highlighted. OnHint hears every change.
  const std::string& Hint() const { return hint; }
  void SetHint(const std::string& value);
  // The hint of control, or of the nearest parent that has one.
  void SetHintFrom(const TControl* control);
  TNotifyEvent OnHint;

  // Sees every message before it is dispatched; setting Handled stops it there.
  std::function<void(MSG& Msg, bool& Handled)> OnMessage;

 private:
  friend TApplication& Application();
  TApplication();
  ~TApplication() override;

  void handle(MSG& message);
  bool isDialogKey(const MSG& message);
  bool isDialogMessage(MSG& message);

  std::string title;
  std::string hint;
  TForm* mainForm = nullptr;
  std::unique_ptr<MessageQueue> queue;
  std::vector<std::unique_ptr<TForm>> forms;
  bool terminated = false;
};

TApplication& Application();
