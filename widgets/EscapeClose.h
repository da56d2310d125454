#pragma once
// Esc on a dialog closes it as its close button does: through the window's
// own close question, when it has one. A window that guards its edits (a
// record or entry window) is not closed by Esc while it holds the user's
// typed or ticked changes: those wait for its save or its close button.
// Windows without edits keep closing on Esc.

class QObject;
class QWidget;

namespace EscapeClose {

// The watcher is a child of `application`; deleting it stops it.
QObject* func_Install(QObject* application);

// The window's edits keep it open on Esc: what the user types into its
// edits, ticks, picks in its combos and grids, or adds to its grids through
// a picker it opens, from each showing of the window on.
void proc_GuardEdits(QWidget* window);
// The edits are saved: Esc closes the window again.
void proc_EditsKept(QWidget* window);
bool func_HoldsEdits(const QWidget* window);

}  // namespace EscapeClose
