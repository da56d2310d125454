/*
 * Asks the server for canned phrases and refills an editable combo with them while keeping what
 * the user has typed meanwhile.
 */
#include "ui/common/fills/MessageFills.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "net/Session.h"
#include "services/MessageService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"

void proc_SetPhraseCombo(QComboBox* combo, const TCustomMessages& phrases) {
  if (!combo || phrases.isEmpty()) return;
  // Must be read before clear(), which empties the edit text too.
  const QString typed = combo->currentText();
  // Holds the combo's signals, so the refill does not look like a choice by the user.
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItem(QString());
  for (const TCustomMessage& phrase : phrases) combo->addItem(phrase.message);
  combo->setCurrentIndex(0);
  if (!typed.isEmpty()) combo->setEditText(typed);
}

void proc_GetPhraseCombo(QWidget* window, TRequestTurn& turn, QComboBox* combo, const QString& kindCode,
                         const char* formName) {
  TMessagesInfoRequest request;
  request.body.companyNo = loginStaff->company.no;
  request.body.typeCode = QStringLiteral("D");
  request.body.kindCode = kindCode;
  // The combo may be destroyed before the answer comes; target is then null and
  // proc_SetPhraseCombo returns at once.
  const QPointer<QComboBox> target(combo);
  proc_SendTurn(window, turn, {formName, "proc_GetMessagesInfo"}, request, MessageService::proc_GetRestMessagesInfo,
                [target](const TMessagesInfoResponse& response) {
                  if (!ServiceFrame::func_IsOk(response.header)) return;
                  proc_SetPhraseCombo(target.data(), response.body.messages);
                });
}
