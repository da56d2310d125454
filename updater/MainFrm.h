#pragma once
// The updater's window: a small borderless window that ends the running
// consoles of the program folder, lets the update client check for a
// release, installs a waiting or downloaded archive and starts the console.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "updater/UpdateClient.h"

// The label that closes the window on a double click.
class TUpdateLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TMainF : public QWidget {
  Q_OBJECT

 public:
  explicit TMainF(QWidget* parent = nullptr);
  ~TMainF() override;

  bool bVersion = false;
  QProgressBar* AdvProgressBar1 = nullptr;
  TUpdateLabel* Label1 = nullptr;
  TUpdateClient WebUpdate1;

  // The handlers, public so that tests can drive them.
  void FormCreate();
  void FormActivate();
  void WebUpdate1Status(const QString& text, int code, int error);
  void WebUpdate1FileProgress(const QString& name, qint64 position, qint64 size);
  void WebUpdate1Success();
  void WebUpdate1AppRestart(bool& allow);
  void WebUpdate1AppDoClose();
  void Label1DblClick();

  // The program folder's console.
  static QString consolePath();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void installAndStart();
  bool shown_ = false;
};
