#pragma once
// The virtual account panel as the window tests meet it: its controls found
// by objectName, a press that waits for the answer, and an account to show.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "dto/BankDto.h"
#include "support/EventWait.h"
#include "tools/standin/StandIn.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"

namespace VbankTest {

// The panel's controls in a window.
struct TPanel {
  explicit TPanel(QWidget& w)
      : bank(w.findChild<ColumnComboBox*>(QStringLiteral("ccbb_vbankCode"))),
        number(w.findChild<QLineEdit*>(QStringLiteral("edt_vbankAccountNo"))),
        holder(w.findChild<QLineEdit*>(QStringLiteral("edt_vbankAccountOwner"))),
        minimum(w.findChild<AmountEdit*>(QStringLiteral("edt_minAmount"))),
        create(w.findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"))),
        remove(w.findChild<QCheckBox*>(QStringLiteral("cb_vbankRemove"))),
        button(w.findChild<QPushButton*>(QStringLiteral("btn_vbankEdit"))) {}
  ColumnComboBox* bank;
  QLineEdit* number;
  QLineEdit* holder;
  AmountEdit* minimum;
  QCheckBox* create;
  QCheckBox* remove;
  QPushButton* button;

  // Presses the button and waits for the answer.
  bool press() const {
    button->click();
    return TestWait::func_Until([this] { return button->isEnabled(); });
  }
};

inline TVbankDto account(const char* number, const char* code = "088") {
  TVbankDto v;
  v.vbankCode = QString::fromLatin1(code);
  v.vbankAccountNo = QString::fromLatin1(number);
  v.vbankAccountOwner = QStringLiteral("예금주");
  v.minAmount = 5000;
  return v;
}

// The service codes the stand-in received from packet `from` on.
inline std::vector<std::string> func_CodesSince(const standin::StandIn& server, std::size_t from) {
  std::vector<std::string> out;
  const auto all = server.receivedAll();
  for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].serviceCode);
  return out;
}

}  // namespace VbankTest
