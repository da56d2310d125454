#pragma once
// Small routines the forms share for their controls.

class QProgressBar;
class QTextEdit;
class QTimer;

// The busy indicator of a request. On: the bar jumps to a random position
// from 0 to 99 and is shown (the forms call this at every tick of their
// progress timer). Off: the timer stops, the bar is hidden and set to 0.
// A missing bar or timer is skipped.
void proc_SetProgressBusy(QProgressBar* bar, QTimer* timer, bool on);

// Scrolls a rich-text view to its last line without moving its cursor.
void proc_ScrollRichEditToEnd(QTextEdit* edit);
