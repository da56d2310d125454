/*
 * Shows one message window and takes it away again with two timers. showAlert() sizes and places
 * the window and starts the single-shot display timer; its end calls startFade(), which hides the
 * window or starts the repeating fade timer, and fadeTick() lowers the opacity until it reaches 0.
 * Pointer, click and owner events stop or restart these timers. proc_ShowAlert() posts the whole
 * sequence through MainThread.
 */
#include "widgets/AlertWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "widgets/MainThread.h"

namespace {
constexpr int kMargin = 12;
constexpr int kMinWidth = 260;
constexpr int kScreenGap = 16;
}  // namespace

AlertWindow::AlertWindow(QWidget* owner, const QString& name)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(name);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A QWidget subclass paints its style sheet background only with this attribute.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("AlertWindow { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                               "stop:0 #ffffff, stop:1 #dde8f7); border: 1px solid #6f8fbf; }"));
  setMaximumSize(maxWidth, maxHeight);

  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("lb_alertMessage"));
  m_label->setTextFormat(Qt::RichText);
  m_label->setWordWrap(true);
  m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_label->setTextInteractionFlags(Qt::NoTextInteraction);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(m_label);

  // The alert goes with its owner window.
  if (owner) {
    owner->installEventFilter(this);
    if (QWidget* window = owner->window(); window != owner) window->installEventFilter(this);
  }

  m_displayTimer.setSingleShot(true);
  connect(&m_displayTimer, &QTimer::timeout, this, &AlertWindow::startFade);
  connect(&m_fadeTimer, &QTimer::timeout, this, &AlertWindow::fadeTick);
  hide();
}

void AlertWindow::setAlphaStart(int alpha) { m_alphaStart = std::clamp(alpha, 0, 255); }

void AlertWindow::clearMessages() {
  m_messages.clear();
  m_label->clear();
}

void AlertWindow::addMessage(const QString& html) { m_messages.append(html); }

void AlertWindow::showAlert() {
  // A fade still running for the previous message would go on dimming the new one.
  m_displayTimer.stop();
  m_fadeTimer.stop();
  m_label->setText(m_messages.isEmpty() ? QString() : m_messages.constLast());

  // Width of the text on one line, wrapped beyond the largest width.
  const int innerMax = maxWidth - 2 * kMargin;
  QTextDocument doc;
  doc.setDefaultFont(m_label->font());
  doc.setDocumentMargin(0);
  doc.setHtml(m_label->text());
  const int ideal = static_cast<int>(std::ceil(doc.idealWidth()));
  // With the 12-pixel margins the inner width stays within 236 and 1000. An ideal width of 300.2
  // becomes 301, then 305 with the spare 4, and the window is 329 wide; one of 100 gives the
  // minimum of 260.
  const int innerWidth = std::clamp(ideal + 4, kMinWidth - 2 * kMargin, innerMax);
  const int innerHeight = m_label->heightForWidth(innerWidth);
  // heightForWidth() can return -1, which counts as 0 here and leaves just the margins.
  setFixedSize(innerWidth + 2 * kMargin, std::min(std::max(innerHeight, 0) + 2 * kMargin, int(maxHeight)));

  m_alpha = m_alphaStart;
  setWindowOpacity(m_alpha / 255.0);
  placeOnScreen();
  show();
  raise();
  m_displayTimer.start(std::max(0, m_displayTime));
}

void AlertWindow::placeOnScreen() {
  QScreen* screen = nullptr;
  if (QWidget* owner = parentWidget()) screen = owner->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // QRect::right() is one less than left plus width, hence the + 1. On an area 1920 wide from 0, a
  // 329-wide window goes to 1575 and ends 16 pixels before the edge.
  move(area.right() - width() - kScreenGap + 1, area.bottom() - height() - kScreenGap + 1);
}

void AlertWindow::startFade() {
  if (m_hover && m_pointerInside) return;  // waits for the pointer to leave
  if (m_fadeTime <= 0 || m_fadeStep <= 0) {
    hide();
    return;
  }
  m_fadeTimer.start(m_fadeTime);
}

void AlertWindow::fadeTick() {
  // From 255 with a step of 2 the opacity reaches 0 at the 128th tick.
  m_alpha = std::max(0, m_alpha - m_fadeStep);
  setWindowOpacity(m_alpha / 255.0);
  if (m_alpha == 0) {
    m_fadeTimer.stop();
    hide();
  }
}

bool AlertWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != this && (event->type() == QEvent::Hide || event->type() == QEvent::Close) && isVisible()) {
    m_displayTimer.stop();
    m_fadeTimer.stop();
    hide();
  }
  return QWidget::eventFilter(watched, event);
}

void AlertWindow::enterEvent(QEnterEvent* event) {
  m_pointerInside = true;
  // The display timer is left to run; if it ends while the pointer is inside, startFade() does
  // nothing.
  if (m_hover) {
    m_fadeTimer.stop();
    m_alpha = m_alphaStart;
    setWindowOpacity(m_alpha / 255.0);
  }
  QWidget::enterEvent(event);
}

void AlertWindow::leaveEvent(QEvent* event) {
  m_pointerInside = false;
  // A display timer that is still active keeps its remaining time; a full new one starts only when
  // neither timer is running.
  if (m_hover && isVisible() && !m_displayTimer.isActive() && !m_fadeTimer.isActive())
    m_displayTimer.start(std::max(0, m_displayTime));
  QWidget::leaveEvent(event);
}

void AlertWindow::mousePressEvent(QMouseEvent* event) {
  m_displayTimer.stop();
  m_fadeTimer.stop();
  hide();
  event->accept();
}

namespace {

// Escaped text whose line breaks ("\r\n", "\n" or "\r") show as breaks.
QString escapedLines(const QString& text) {
  // Escaping comes first, or the inserted tags would be escaped too. The pair is replaced before
  // its single characters, or "\r\n" would give two breaks.
  QString escaped = text.toHtmlEscaped();
  escaped.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
  escaped.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
  escaped.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
  return escaped;
}

}  // namespace

QString func_AlertHtml(const QString& title, const QString& text) {
  return QStringLiteral("<P align=\"center\"></P>[") + escapedLines(title) + QStringLiteral("]<br/><br/>") +
         escapedLines(text) + QStringLiteral("<br/>");
}

void proc_ShowAlert(AlertWindow* alert, const QString& title, const QString& text, int displayTime, int fadeStep,
                    int fadeTime, bool hover) {
  if (!alert) return;
  try {
    const QString html = func_AlertHtml(title, text);
    // The window may be destroyed before the posted call runs; the QPointer is then null. The
    // values are copied, so they outlive this function.
    MainThread::post([window = QPointer<AlertWindow>(alert), html, displayTime, fadeStep, fadeTime, hover] {
      if (!window) return;
      window->setDisplayTime(displayTime);
      window->setFadeStep(fadeStep);
      window->setFadeTime(fadeTime);
      window->setHover(hover);
      window->setAlphaStart(255);
      window->clearMessages();
      window->addMessage(html);
      window->showAlert();
    });
  } catch (...) {
    // A failed alert shows nothing.
  }
}

AlertWindow* func_OpenerAlert(const QWidget* window, AlertWindow* fallback, const QString& name) {
  // The search starts at the opener, not at the window itself, and only direct children count, so
  // an alert deeper inside another form is not taken.
  for (const QWidget* w = window ? window->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* alert = w->findChild<AlertWindow*>(name, Qt::FindDirectChildrenOnly)) return alert;
  return fallback;
}

void proc_ShowAlertWindow(AlertWindow* alert, const QString& title, const QString& text, int displayTime,
                          int fadeStep, int fadeTime, bool hover) {
  proc_ShowAlert(alert, title, text, displayTime, fadeStep, fadeTime, hover);
}
