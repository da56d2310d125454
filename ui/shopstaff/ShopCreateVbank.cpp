// The shop window's virtual deposit account: the shared panel with the
// shop as owner; a new shop gets its account when "가상계좌생성" is ticked.
#include <QCheckBox>
#include <QGroupBox>

#include "ui/common/controls/VbankPanel.h"
#include "ui/shopstaff/ShopCreateFrm.h"

void TShopCreateF::proc_BuildVbank() {
  proc_BuildVbankControls(pnl_vbank, QString());
  cb_vbankCreate = pnl_vbank->findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"));
  TVbankRules rules;
  rules.formName = formName;
  rules.owner = TVbankOwner::Shop;
  rules.createMode = {true, true, false, false};
  rules.editMode = {false, false, false, false};
  m_vbank = new TVbankPanel(this, rules);
}

void TShopCreateF::proc_ResetVbank(bool editing) { m_vbank->proc_Reset(editing); }

void TShopCreateF::proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account) {
  m_vbank->proc_SetUIVbankInfo(serviceCode, account);
}

void TShopCreateF::proc_SaveVbankCreate(qint32 shopNo) { m_vbank->proc_SaveVbankCreate(0, 0, shopNo); }

void TShopCreateF::btn_vbankEditClick() { m_vbank->btn_vbankEditClick(); }
