// The company window's virtual deposit account panel: the shared panel with
// the company as owner; a new company's account is asked before its first
// settings.
#include <QCheckBox>
#include <QGroupBox>

#include "ui/common/controls/VbankPanel.h"
#include "ui/company/CompanyCreateFrm.h"

void TCompanyCreateF::proc_BuildVbank() {
  proc_BuildVbankControls(pnl_vbankInfo, QStringLiteral("입금이 필요한 업체만 가상계좌를 생성하면 됩니다."));
  TVbankRules rules;
  rules.formName = formName;
  rules.owner = TVbankOwner::Company;
  rules.createMode = {true, true, false, false};
  rules.editMode = {false, false, true, true};
  rules.boxesByRemoval = true;
  rules.createRefusalInAlert = true;
  rules.editRoutine = "proc_SaveVbankCreate";
  m_vbank = new TVbankPanel(this, rules);
}

void TCompanyCreateF::btn_vbankEditClick() { m_vbank->btn_vbankEditClick(); }

void TCompanyCreateF::proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account) {
  m_vbank->proc_SetUIVbankInfo(serviceCode, account);
}

void TCompanyCreateF::proc_SaveNewCompanyVbank(qint32 companyNo, const std::function<void()>& next) {
  const auto* box = pnl_vbankInfo->findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"));
  // Only a manager who sees the panel ("MC") asks for the account.
  if (!box || !box->isChecked() || pnl_vbankInfo->isHidden()) return next();
  m_saving = true;  // no second save while the account is out
  m_vbank->proc_SaveVbankCreate(companyNo, 0, 0, next);
}
