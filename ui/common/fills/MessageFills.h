#pragma once
// The canned phrases of a message box (an editable combo), shared by the
// message windows and dialogs.
//
//   proc_GetPhraseCombo(this, m_phraseTurn, edt_staffMessage, QStringLiteral("CF"), formName);

#include <QString>

#include "dto/MessageDto.h"

class QComboBox;
class QWidget;
class TRequestTurn;

// Nothing for an empty list. Otherwise an empty first item, then each
// phrase's text in order; a text typed before the list came stays in the
// box, else the empty first item is chosen.
void proc_SetPhraseCombo(QComboBox* combo, const TCustomMessages& phrases);

// The logged-in company's phrases of type "D" and `kindCode` asked on a
// worker, on the combo's turn of `window`, then put into the combo by
// proc_SetPhraseCombo on "0000"; nothing when `window` is gone by then or a
// newer fetch of the turn has gone out. Other answers change nothing.
void proc_GetPhraseCombo(QWidget* window, TRequestTurn& turn, QComboBox* combo, const QString& kindCode,
                         const char* formName);
