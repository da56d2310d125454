#pragma once
// The fading alert window every form carries twice (`Alert` and `errAlert`):
// a frameless window on top of the others that shows one message for its
// display time and then fades out. It hides with its owner window.

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

class AlertWindow : public QWidget {
  Q_OBJECT

 public:
  // Created hidden, owned by `owner` (the form); `name` is its objectName.
  explicit AlertWindow(QWidget* owner, const QString& name = QStringLiteral("Alert"));

  static constexpr int maxWidth = 1024;
  static constexpr int maxHeight = 600;

  // Milliseconds the message stays fully shown.
  void setDisplayTime(int ms) { m_displayTime = ms; }
  int displayTime() const { return m_displayTime; }
  // Opacity lost per fade tick (0 to 255).
  void setFadeStep(int step) { m_fadeStep = step; }
  int fadeStep() const { return m_fadeStep; }
  // Milliseconds between fade ticks; 0 hides the window at the end of the
  // display time without fading.
  void setFadeTime(int ms) { m_fadeTime = ms; }
  int fadeTime() const { return m_fadeTime; }
  // Keeps the window shown while the pointer is over it.
  void setHover(bool hover) { m_hover = hover; }
  bool hover() const { return m_hover; }
  // Opacity when shown, 0 to 255.
  void setAlphaStart(int alpha);
  int alphaStart() const { return m_alphaStart; }
  // Current opacity, 0 to 255.
  int alpha() const { return m_alpha; }

  void clearMessages();
  void addMessage(const QString& html);
  const QStringList& messages() const { return m_messages; }

  // Shows the last message at the screen's lower right, opaque, and starts
  // the display time again.
  void showAlert();

 protected:
  // Hides the alert when its owner, or the owner's window, is hidden or closed.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void startFade();
  void fadeTick();
  void placeOnScreen();

  QLabel* m_label;
  QTimer m_displayTimer;
  QTimer m_fadeTimer;
  QStringList m_messages;
  int m_displayTime = 1000;
  int m_fadeStep = 2;
  int m_fadeTime = 0;
  bool m_hover = false;
  int m_alphaStart = 255;
  int m_alpha = 255;
  bool m_pointerInside = false;
};

// The message text of an alert: an empty centred paragraph, the title in
// square brackets, two line breaks, the text and one line break. Title and
// text are HTML-escaped; their own line breaks show as breaks.
QString func_AlertHtml(const QString& title, const QString& text);

// Replaces the alert's message with title and text and shows it with the
// given display time, fade step, fade time and hover. Never raises; does
// nothing without an alert window.
void proc_ShowAlert(AlertWindow* alert, const QString& title, const QString& text, int displayTime = 1000,
                    int fadeStep = 2, int fadeTime = 0, bool hover = false);
// The alert a window shows a message in as it closes ("saved", then close):
// the nearest opener's alert of that name, which stays up while the window
// goes; the window's own `fallback` when no opener has one.
AlertWindow* func_OpenerAlert(const QWidget* window, AlertWindow* fallback,
                              const QString& name = QStringLiteral("errAlert"));

void proc_ShowAlertWindow(AlertWindow* alert, const QString& title, const QString& text, int displayTime = 1000,
                          int fadeStep = 2, int fadeTime = 0, bool hover = false);
