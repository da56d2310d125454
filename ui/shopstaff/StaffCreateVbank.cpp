// The rider window's virtual deposit account: the shared panel with the
// rider as owner and the note of who needs one.
#include <QCheckBox>
#include <QGroupBox>

#include "ui/common/controls/VbankPanel.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"

void TStaffCreateF::proc_BuildVbank() {
  proc_BuildVbankControls(pnl_vbank, QStringLiteral("입금이 필요한 직원만 가상계좌를 생성하면 됩니다."));
  ccbb_vbankCode = pnl_vbank->findChild<ColumnComboBox*>(QStringLiteral("ccbb_vbankCode"));
  TVbankRules rules;
  rules.formName = formName;
  rules.owner = TVbankOwner::Staff;
  rules.createMode = {true, false, false, false};
  rules.editMode = {false, false, false, false};
  m_vbank = new TVbankPanel(this, rules);
  // A failed fill of a loaded rider: the window cannot be trusted.
  m_vbank->showFailed = [this] {
    if (staffNo() <= 0) return;
    proc_ShowAlert(Alert, QStringLiteral("직원정보"), QStringLiteral("정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
    proc_CloseLater();
  };
}

void TStaffCreateF::proc_ResetVbank(bool editing) { m_vbank->proc_Reset(editing); }

void TStaffCreateF::proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account) {
  m_vbank->proc_SetUIVbankInfo(serviceCode, account);
}

void TStaffCreateF::proc_SaveVbankCreate(qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  m_vbank->proc_SaveVbankCreate(companyNo, staffNo, shopNo);
}

bool TStaffCreateF::func_VbankCreateTicked() const {
  const auto* box = pnl_vbank->findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"));
  return box && box->isChecked();
}

void TStaffCreateF::btn_vbankEditClick() { m_vbank->btn_vbankEditClick(); }
