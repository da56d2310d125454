#pragma once
// A short validation text under an input: the label shows the text for a
// while, then hides itself and empties its text.

#include <QString>

class QLabel;

namespace GlobalModule {

// Shows `text` in `label` and hides and empties the label `ms` milliseconds
// later. Returns at once. A second call on the same label replaces the text
// and starts the time again; a label deleted meanwhile is left alone. May be
// called from any thread: the label is touched on the main thread only.
void LabelMessage(QLabel* label, const QString& text, int ms);

}  // namespace GlobalModule
