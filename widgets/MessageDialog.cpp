/*
 * Shows a modal message box chosen by kind and turns the pressed button into a result number.
 * showMessageDialog moves to the main thread, builds the box, runs it and deletes it, while the
 * calling thread waits for the answer. A flag shared by all threads, set by
 * proc_EndMessageDialogs, makes later calls answer Cancel before a box is built.
 * proc_InitMessageDialog hands the one dialog object to the port.
 */
#include "widgets/MessageDialog.h"

#include <QPushButton>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <atomic>

#include "core/LogUtils.h"
#include "widgets/MainThread.h"

namespace {

// The shield of kind 6; styles without one get a drawn shield.
QPixmap shieldPixmap(const QStyle* style) {
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
  const QIcon icon = style->standardIcon(QStyle::SP_VistaShield);
  if (!icon.isNull()) {
    const QPixmap pixmap = icon.pixmap(size, size);
    if (!pixmap.isNull()) return pixmap;
  }
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size, h = size;
  QPainterPath path;
  path.moveTo(w * 0.5, h * 0.06);
  path.lineTo(w * 0.88, h * 0.2);
  path.cubicTo(w * 0.88, h * 0.62, w * 0.7, h * 0.82, w * 0.5, h * 0.95);
  path.cubicTo(w * 0.3, h * 0.82, w * 0.12, h * 0.62, w * 0.12, h * 0.2);
  path.closeSubpath();
  painter.setPen(QPen(QColor(0x2a, 0x4f, 0x96), size / 16.0));
  painter.setBrush(QColor(0x3f, 0x7c, 0xd8));
  painter.drawPath(path);
  // Quartered like the system's shield: yellow top right and bottom left.
  painter.setClipPath(path);
  painter.fillRect(QRectF(w * 0.5, 0, w * 0.5, h * 0.5), QColor(0xf2, 0xc3, 0x2e));
  painter.fillRect(QRectF(0, h * 0.5, w * 0.5, h * 0.5), QColor(0xf2, 0xc3, 0x2e));
  painter.setClipping(false);
  // The yellow fills covered the inner half of the outline, so it is drawn again, unclipped and
  // without a brush.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  return pixmap;
}

void addButton(QMessageBox* box, QMessageBox::StandardButton which, const QString& text) {
  QAbstractButton* button = box->addButton(which);
  // Only the label changes: the button keeps its standard identity, by which func_DialogResult
  // recognises it.
  button->setText(text);
}

}  // namespace

QMessageBox* TMessageDialog::func_CreateDialog(const QString& title, int kind, const QString& instruction,
                                               QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("TaskDialog"));
  box->setWindowModality(Qt::ApplicationModal);
  box->setTextFormat(Qt::PlainText);
  box->setWindowTitle(title);
  box->setText(instruction);

  addButton(box, QMessageBox::Ok, QStringLiteral("확인"));
  if (kind == 4 || kind == 5) addButton(box, QMessageBox::Cancel, QStringLiteral("취소"));
  if (kind == 6) addButton(box, QMessageBox::No, QStringLiteral("아니요"));
  box->setDefaultButton(QMessageBox::Ok);
  // Set after the buttons are in, since the list holds only those added so far: kind 5 gives
  // Cancel, kind 6 No, kind 1 OK.
  box->setEscapeButton(box->buttons().constLast());

  switch (kind) {
    case 1:
    case 4: box->setIcon(QMessageBox::Information); break;
    case 2: box->setIcon(QMessageBox::Warning); break;
    case 3: box->setIcon(QMessageBox::Critical); break;
    case 5: box->setIcon(QMessageBox::Question); break;
    case 6: box->setIconPixmap(shieldPixmap(box->style())); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
  }
  box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box;
}

// A box closed with no button clicked yields NoButton, which the default case counts as Cancel.
int TMessageDialog::func_DialogResult(const QMessageBox& box) {
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return DialogResult::ok;
    case QMessageBox::No: return DialogResult::no;
    default: return DialogResult::cancel;
  }
}

namespace {
// Atomic because one thread may set it while others ask for a dialog; nothing sets it back to
// false.
std::atomic<bool> dialogsEnded{false};
}  // namespace

void proc_EndMessageDialogs() { dialogsEnded.store(true); }

int TMessageDialog::showMessageDialog(const QString& title, int kind, const QString& instruction) {
  if (dialogsEnded.load()) return DialogResult::cancel;
  return MainThread::call(
      [&]() -> int {
        try {
          // The active window is the parent and may be destroyed while exec runs its event loop,
          // taking the box with it. The guarded pointer then turns null and the answer is Cancel.
          QPointer<QMessageBox> box = func_CreateDialog(title, kind, instruction, QApplication::activeWindow());
          // A dialog before any window (at start) takes the keyboard too.
          QTimer::singleShot(0, box, [box] {
            if (box) {
              box->raise();
              box->activateWindow();
            }
          });
          box->exec();
          if (!box) return DialogResult::cancel;
          const int result = func_DialogResult(*box);
          // The result has to be read before this. Without the delete the box would live on as a
          // child until its parent went.
          delete box;
          return result;
        } catch (const std::exception& e) {
          // An exception must not pass through Qt's event loop, which runs this code when the call
          // came from another thread.
          proc_WriteLog(QStringLiteral("MessageDialog"), QStringLiteral("func_ShowMessageDialog"),
                        QString::fromLocal8Bit(e.what()));
          return DialogResult::cancel;
        }
      },
      DialogResult::cancel);
}

void proc_InitMessageDialog() {
  static TMessageDialog dialog;
  proc_SetMessageDialog(&dialog);
}
