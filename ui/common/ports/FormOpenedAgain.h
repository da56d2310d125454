#pragma once
// What a non-modal window hears when an opener finds it already open: the
// opener has written its Tag and fields again and brought it forward, and
// the window takes them as a new opening (its page, its lists). Openers call
// func_TellOpenedAgain on the window they found; a window that does not
// implement the interface keeps what it shows.
//
//   if (window) func_TellOpenedAgain(window);  // the opener found it open and wrote its fields

class QWidget;

class IFormOpenedAgain {
 public:
  virtual ~IFormOpenedAgain() = default;
  // Called on the main thread after the opener's Tag and fields are written.
  virtual void proc_FormOpenedAgain() = 0;
};

// Tells the window it was opened again; false when it does not listen.
bool func_TellOpenedAgain(QWidget* window);
