#pragma once
// The messaging window "메세지", made at login and kept hidden until the
// ribbon or a pushed message shows it. For now the window, its four receive
// views and its push hook, which does nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class QTextEdit;

class TMessageF : public TPlaceholderForm, public IMessagePush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MessageF";
  explicit TMessageF(QWidget* owner = nullptr);

  void proc_GetDbStaffSearch(int) override {}
  void proc_GetDbShopSearch(int) override {}
  void proc_AddMessage(TMessageView, TMessageColour, const QString&, bool) override {}

  QTextEdit* mm_shopMessage = nullptr;
  QTextEdit* mm_deliverMessage = nullptr;
  QTextEdit* mm_companyMessage = nullptr;
  QTextEdit* mm_manageMessage = nullptr;
};
