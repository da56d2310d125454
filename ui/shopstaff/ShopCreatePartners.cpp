// The shop window's POS partner links: the grid of the shop's links, their
// load after the shop's, the partner-shop search that adds one, and the save
// of the whole list.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

const QString panelTitle = QStringLiteral("포스 연동 설정");

}  // namespace

// Builds the partner panel once: the grid's columns, the hidden red notice and the two buttons.
// The grid, the panel and the panel's QVBoxLayout must exist before the call, since the bar is
// added to that layout without a check. The column order is a contract: proc_SetShopPartnerList
// writes by these positions and the save reads columns 0, 2 and 4 back.
void TShopCreateF::proc_SetUIPartnerPanel() {
  proc_SetGridColumns(cg_partnerShops, {{"", "삭제", 35},
                                        {"no", "번호", 0},
                                        {"partnerCode", "파트너코드", 0},
                                        {"partnerName", "포스 업체", 110},
                                        {"partnerShopCode", "포스 매장 코드", 125}});
  cg_partnerShops->setColumnTicks(0, true);  // the unnamed "삭제" box column
  // Tag 0 means that the grid holds no added link waiting for a save; proc_SetPartnerShopsChanged
  // turns it to 1.
  proc_SetFormTag(cg_partnerShops, 0);
  lbl_partnerShopsToast = func_NewLabel(pnl_partners, "lbl_partnerShopsToast", QString());
  lbl_partnerShopsToast->setStyleSheet(QStringLiteral("color: red;"));
  lbl_partnerShopsToast->hide();
  btn_partnerShopAdd = func_NewButton(pnl_partners, "btn_partnerShopAdd", QStringLiteral("추가"), 26);
  btn_partnerShop = func_NewButton(pnl_partners, "btn_partnerShop", QStringLiteral("입 력"), 26);
  auto* bar = new QHBoxLayout;
  bar->addWidget(lbl_partnerShopsToast, 1);
  bar->addWidget(btn_partnerShopAdd);
  bar->addWidget(btn_partnerShop);
  qobject_cast<QVBoxLayout*>(pnl_partners->layout())->addLayout(bar);
  connect(btn_partnerShopAdd, &QPushButton::clicked, this, [this] { btn_partnerShopAddClick(); });
  connect(btn_partnerShop, &QPushButton::clicked, this, [this] { proc_SaveShopPartnersEdit(); });
}

// Marks the list as changed and shows the notice. The mark and the notice go together: both are
// set here and both are taken back only after a save was answered well.
void TShopCreateF::proc_SetPartnerShopsChanged() {
  proc_SetFormTag(cg_partnerShops, 1);
  lbl_partnerShopsToast->setText(QStringLiteral("변경된 정보가 있습니다. 입력을 클릭하여 저장하세요."));
  lbl_partnerShopsToast->show();
}

// Shows the answered links. A refusal alerts, asks for the window to close and returns false, so
// that the caller stops its load there.
bool TShopCreateF::proc_SetShopPartnersInfo(const THeader& header, const TShopPartners& partners) {
  if (!ServiceFrame::func_IsOk(header)) {
    proc_ShowAlert(errAlert, QStringLiteral("매장포스연동"), func_ResultText(header));
    proc_CloseLater();
    return false;
  }
  proc_SetShopPartnerList(partners);
  return true;
}

// Replaces the grid's rows with the given list, for the load as well as for the answer to a save.
// The change mark is left alone; the save resets it itself.
void TShopCreateF::proc_SetShopPartnerList(const TShopPartners& partners) {
  try {
    ColumnGrid& g = *cg_partnerShops;
    proc_ClearColumnGrid(&g);
    // The old rows are already gone here, so an empty list leaves an empty grid. Leaving before
    // beginUpdate keeps it paired with endUpdate.
    if (partners.isEmpty()) return;
    g.beginUpdate();
    // The fixed rows come on top of the links: with one fixed row and three links the grid gets
    // four rows, and link 0 goes into row 1.
    g.setRowCount(g.fixedRows() + static_cast<int>(partners.size()));
    for (int i = 0; i < partners.size(); ++i) {
      const int row = g.fixedRows() + i;
      const TShopPartnerDto& p = partners[i];
      g.addCheckBox(0, row, false);
      g.setCells(1, row, QString::number(p.no));
      g.setCells(2, row, p.partnerCode);
      g.setCells(3, row, p.partnerName);
      g.setCells(4, row, p.partnerShopCode);
    }
    g.endUpdate();
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetShopPartnerList"), QString::fromUtf8(e.what()));
  }
}

// Opens the partner search as a modal window over this one. A link picked there is added to the
// grid only; it reaches the server with the next save.
void TShopCreateF::btn_partnerShopAddClick() {
  ServiceFrame::func_Guard({formName, "btn_partnerAddClick"}, [&] {
    WindowFactory::func_ShowModalForm<TPartnerShopSearchF>(this, 0, [](QWidget* form) {
      form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
  });
}

// Sends the links that are to remain, not the single changes: a ticked row is removed by being
// left out. With three rows and one ticked, two links are sent; with all rows ticked the list goes
// out empty.
void TShopCreateF::proc_SaveShopPartnersEdit() {
  try {
    // 1.
    TShopPartnersEditRequest request;
    request.body.shopNo = shopNo();
    const ColumnGrid& g = *cg_partnerShops;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
      if (g.checkBoxState(0, row)) continue;
      const TPartnerForm link{g.cells(2, row).trimmed(), g.cells(4, row).trimmed()};
      // A row needs both codes after trimming. One whose shop code is only spaces is passed over
      // without a message.
      if (!link.partnerCode.isEmpty() && !link.partnerShopCode.isEmpty()) request.body.partners.append(link);
    }
    // 2.
    if (request.body.shopNo == 0) return proc_ShowAlert(Alert, panelTitle, QStringLiteral("매장번호가 없습니다."));
    // 3.
    RequestRunner::proc_RunTurn<TShopPartnersEditResponse>(
        this, m_partnersTurn, {formName, "proc_SaveShopPartnersEdit"},
        [request](TShopPartnersEditResponse& response) { PartnerService::proc_SaveRestShopPartnersEdit(request, response); },
        [this](const TShopPartnersEditResponse& response) {
                    // After a refusal the rows, the ticks, the mark and the notice stay as they
                    // are, so the user can press the button again.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, panelTitle, func_ResultText(response.header));
                    // The answered list takes the place of the grid's rows, which makes the ticked
                    // ones disappear and shows the links as the server now has them.
                    proc_SetShopPartnerList(response.body.partners);
                    cg_partnerShops->setColumnTicks(0, true);  // the unnamed "삭제" box column
                    proc_SetFormTag(cg_partnerShops, 0);
                    lbl_partnerShopsToast->hide();
                    lbl_partnerShopsToast->clear();
                  });
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveShopPartnersEdit"), QString::fromUtf8(e.what()));
  }
}
