#pragma once
// Small routines the forms share for their controls.

#include <functional>

class QAbstractSpinBox;
class QLabel;
class QColor;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;
class QDialog;
class QObject;
class QProgressBar;
class QTextEdit;
class QTimer;

// The OTP number typed in a box, read as an integer as the peer takes it
// ("0123" is 123); 0 (refused by the services) when it does not fit.
int func_OtpNumber(const QLineEdit* box);
// At least four digits typed in the OTP box, counted on the text.
bool func_OtpLongEnough(const QLineEdit* box);

// The busy indicator of a request. On: the bar jumps to a random position
// from 0 to 99 and is shown (the forms call this at every tick of their
// progress timer). Off: the timer stops, the bar is hidden and set to 0.
// A missing bar or timer is skipped.
void proc_SetProgressBusy(QProgressBar* bar, QTimer* timer, bool on);

// A window put in the middle of its owner's window (of the screen when it
// has none shown), and kept whole on its screen where it fits, so a 1366 x
// 768 screen keeps its bottom edge.
void proc_CentreOnOwner(QWidget* form);
// A borderless window moved by a drag of its header with the left button
// (a button on the header keeps its clicks): by the window system where it
// offers that, else following the mouse.
void proc_MoveWindowByHeader(QWidget* header);
// Scrolls a rich-text view to its last line without moving its cursor.
void proc_ScrollRichEditToEnd(QTextEdit* edit);

// An edit's background while it takes clicks (typing or not); held
// (disabled) it keeps the style's own, so a held edit looks held.
void proc_SetEditBase(QWidget* edit, const QColor& base);
// A box that takes no typing shows it with the grey background RGB(234, 234,
// 234) and is left out of the Tab order (a click still reaches it); open
// again, it gets the style's normal background and its Tab stop back.
void proc_SetReadOnlyGrey(QLineEdit* edit, bool readOnly);
// The same for a number edit.
void proc_SetReadOnlyGrey(QAbstractSpinBox* edit, bool readOnly);

// One tick of a form's busy timer: the indicator jumps for six ticks, then
// goes off and the count starts again.
void proc_ProgressTick(int& timeOut, QProgressBar* bar, QTimer* timer, int limit = 6);
// A form's busy indicator as a request goes out (on: the count from 0, the
// bar shown and its timer started, whose ticks move it) and as it is
// answered (off: the bar hidden).
void proc_SetRequestBusy(int& timeOut, QProgressBar* bar, QTimer* timer, bool on);

// A form's busy indicator: the thin bar spb_progress, hidden, and its timer
// tm_progress, 500 ms and off, both owned by `form`.
void proc_NewBusyIndicator(QWidget* form, QProgressBar*& bar, QTimer*& timer);
// The busy bar spb_progress of a window: no text, at most 8 high, hidden.
QProgressBar* func_NewBusyBar(QWidget* form);
// The busy bar's timer tm_progress of `form`, ticking every `ms`, off.
QTimer* func_NewBusyTimer(QWidget* form, int ms);

// The close question of a form that has had no reply yet (its close button's
// Tag is -1): "닫기확인" (kind 4) "변경된 정보가 없습니다. 종료하시겠습니까?".
// True when the form may close: a reply came, or the user chose OK. A form
// whose question reads otherwise passes its own text.
bool func_MayCloseUnchanged(const QObject* closeButton);
bool func_MayCloseUnchanged(const QObject* closeButton, const QString& question);

// Controls made with their objectName: a push button that is never the
// default button, and a word-wrapped plain-text label.
QPushButton* func_NewButton(QWidget* parent, const char* name, const QString& text, int minHeight);
QLabel* func_NewLabel(QWidget* parent, const char* name, const QString& text);

// The main button of a form: Enter in a field of the form that does not use
// the key itself (a line, an editable combo, a date, a check box) runs
// `button` when it is shown and enabled; Enter on a focused push button runs
// that button. Multi-line edits and grids keep their own Enter.
void proc_SetEnterButton(QWidget* form, QPushButton* button);

// Runs a dialog modally: exec() unless a test has set its own runner
// (nullptr goes back to exec()). Every opener of a modal window uses it.
using TModalRunner = std::function<int(QDialog* dialog)>;
void proc_SetModalRunner(TModalRunner runner);
int func_RunModal(QDialog* dialog);
