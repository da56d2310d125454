// The list tabs of the statistics window against the demo agency, as a
// manager uses them. With TARSEL_TOTAL_SHOT set (a folder) each tab with its
// answer is saved there as a picture.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "ui/TotalListSupport.h"

using namespace TotalTest;

namespace {

class TotalListDemoTest : public TotalListDemoFixture {};

TEST_F(TotalListDemoTest, TheLedgerShowsAMonthOfTheCompanysLines) {
  logIn("A", 300);
  // The staff the main window's lists leave in the cache.
  for (const auto& [no, name] : {std::pair{13, "오관리(지점)"}, {21, "김배달"}})
    exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, name) values (?, 300, ?)"),
                      {no, QString::fromUtf8(name)}));
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.pg_deposit);
  older(w.rdg_depositLogDate, true);
  const QDate today = Clock::today();
  w.dtp_depositLogFromDate->setDate(today.addDays(-29));
  w.dtp_depositLogToDate->setDate(today.addDays(-1));
  w.btn_depositLogSearchClick();
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  const ColumnGrid* g = w.cg_depositLog;
  const QStringList kinds = column(g, "kindCode");
  EXPECT_GE(kinds.size(), 20);
  for (const char* kind : {"IP", "IF", "DCF", "PB", "BAD", "BFD", "MV", "OP"})
    EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;
  const QStringList actors = column(g, "viewCreatedActorType");
  for (const char* actor : {"기사", "관리자", "매장"}) EXPECT_TRUE(actors.contains(QString::fromUtf8(actor))) << actor;
  EXPECT_TRUE(column(g, "viewCreatedName").contains("오관리(지점)")) ;
  // The branch's side of the shared delivery shows no balance.
  const int share = kinds.indexOf("DCF");
  EXPECT_EQ(column(g, "fromName").at(share), "강남지사");
  EXPECT_EQ(column(g, "fromTotalPrice").at(share), "0");
  EXPECT_EQ(column(g, "fromPrice").at(share), "-3500");
  const QStringList bands = column(g, "viewColor");
  EXPECT_TRUE(bands.contains("0") && bands.contains("1"));
  EXPECT_EQ(footer(g, "createdDt"), QStringLiteral("%1 건").arg(kinds.size()));
  shoot(w, "total-ledger.png");
}

}  // namespace
