#pragma once
// The order board on a fresh cache: the board's default layout, session
// records of a manager of company 300 (kind "A") or 100 ("Q"), a few
// companies with share lists and orders built in code.

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <memory>

#include "core/Clock.h"
#include "dto/OrderDto.h"
#include "localdb/DefaultSettings.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceTestSupport.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"

namespace BoardTest {

inline QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

class OrderBoardFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    Clock::freezeAt(at("2026-03-10 12:00:00"));
    DataSchemaService::proc_SetDbMainOrderList();
    loginAs(300, "A");
  }
  void TearDown() override {
    board_.reset();
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  static void loginAs(qint32 companyNo, const char* kind, QStringList partnerCodes = {}) {
    TStaffDetailDto staff;
    staff.no = 13;
    staff.name = QStringLiteral("오매니저");
    staff.company.no = companyNo;
    staff.company.name = QStringLiteral("역삼지점");
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
    TCompanyDetailDto company;
    company.no = companyNo;
    company.kindCode = QString::fromLatin1(kind);
    company.setting.partnerCodes = partnerCodes;
    loginCompany.replace(company);
  }

  static void company(qint32 no, const char* viewYn, const char* shareNos) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, status_code, order_share_view_yn, "
                                     "share_company_nos) values (?, ?, 'Y', ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), QString::fromLatin1(viewYn), QString::fromLatin1(shareNos)}));
  }

  static TOrderSummaryDto order(qint32 no, qint32 companyNo, const char* status, const char* requestDt) {
    TOrderSummaryDto o;
    o.no = no;
    o.companyNo = companyNo;
    o.companyName = QStringLiteral("업체%1").arg(companyNo);
    o.shopNo = 1000 + companyNo;
    o.shopName = QStringLiteral("매장%1").arg(companyNo);
    o.pickupName = QStringLiteral("픽업%1").arg(no);
    o.processStatusCode = QString::fromLatin1(status);
    o.completeStatusCode = QStringLiteral("P");
    o.requestDt = QString::fromLatin1(requestDt);
    o.pickupRequestDt = o.pickupDelayDt = QStringLiteral("2026-03-10 12:30:00");
    return o;
  }

  static void save(const TOrderSummaries& orders) { ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(orders)); }

  // A board that has read its options and layout, not shown.
  TMainOrderListF& board() {
    if (!board_) {
      board_ = std::make_unique<TMainOrderListF>();
      board_->proc_Init();
      board_->proc_SetUIGrid();
    }
    return *board_;
  }

  // The board with the cached orders, the order `no` current when listed.
  TMainOrderListF& boardOn(qint32 no) {
    TMainOrderListF& b = board();
    b.proc_GetDbOrderSearch(0);
    const int row = b.cg_orderList->findRow(b.orderCols().no, QString::number(no));
    if (row > 0) b.cg_orderList->setCurrentRow(row);
    return b;
  }
  // The board on screen as the manager has it, then listed as boardOn does.
  // Its first show lays its grid out anew and reloads from the server, so a
  // row clicked before that would be gone.
  TMainOrderListF& shownBoardOn(qint32 no) {
    TMainOrderListF& b = board();
    GridTest::showGrid(*b.cg_orderList);
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));
    return boardOn(no);
  }
  // The last message of an alert window, empty without one.
  static QString last(const AlertWindow* alert) { return alert->messages().isEmpty() ? QString() : alert->messages().last(); }

  // The order numbers of the board's rows, top down.
  QList<int> shown() {
    QList<int> out;
    ColumnGrid* g = board().cg_orderList;
    const int col = board().orderCols().no;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(col, r).isEmpty()) out << g->cells(col, r).toInt();
    return out;
  }

  QString cell(int no, int TOrderSummaryCols::*member) {
    ColumnGrid* g = board().cg_orderList;
    const int row = g->findRow(board().orderCols().no, QString::number(no));
    return row < 0 ? QStringLiteral("<no row>") : g->cells(board().orderCols().*member, row);
  }

  std::unique_ptr<TMainOrderListF> board_;
};

}  // namespace BoardTest
