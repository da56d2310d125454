// The completed-orders tab against the stand-in: the owner keys by the box,
// the company and the viewer's kind, the completion codes; the fill with the
// rider rule, marks, times and minutes; the colours, the footer, refusals,
// the detail and change-history doors and the export.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "support/Clicking.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "ui/TotalListSupport.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormTag.h"

using namespace TotalTest;
using standin::Answer;
using standin::Body;

namespace {

// Checks the completed-orders tab in both directions: which request the chosen criteria produce,
// and how scripted orders become cells, marks, colours, sums and an export file. The log-in
// matters twice, since the viewer's kind and company choose the owner key of the request and
// decide which names are marked as another company's. The detail and history windows are replaced
// through the window factory by a dialog that notes what it was given and closes itself. The
// fixture installs those replacements before a window is opened and must remove them afterwards,
// because they point back into it.
constexpr const char* recent = "ORDER_SEARCH_REQUEST";
// Sent in place of the recent code when the older-days radio is on.
constexpr const char* archive = "VIEW_ORDER_SEARCH_REQUEST";

// A detail or history window that records its labels when shown and closes.
class FakeDoor : public QDialog {
 public:
  // Carries the labels of both windows, so one class can stand for either. The labels are found by
  // object name, and their parent deletes them.
  FakeDoor(QWidget* owner, QStringList* shown) : QDialog(owner), shown_(shown) {
    for (const char* name : {"lb_no", "lb_viewYn", "lb_orderNo", "lb_pickupName"})
      (new QLabel(this))->setObjectName(QString::fromLatin1(name));
  }

 protected:
  // The labels are read when the dialog is shown, after the caller has filled them in. Empty ones
  // are skipped, so the record names only the labels this door really uses.
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    QStringList texts;
    for (auto* label : findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->objectName() + QLatin1Char('=') + label->text();
    // Sorted by name, so the expected text does not depend on the order in which the labels were
    // created.
    texts.sort();
    *shown_ << texts.join(u' ');
    // Closing is put off until the event loop runs. A modal dialog rejected while it is still
    // being shown would not reliably end, and the test would hang.
    QTimer::singleShot(0, this, &QDialog::reject);
  }

 private:
  // Not owned: it points to the fixture's list, which has to outlive the dialog.
  QStringList* shown_;
};

class TotalOrdersTest : public TotalListFixture {
 protected:
  // Set-up and tear-down both go through this list, so a kind added here is installed and removed
  // alike.
  static QList<TFormKind> doors() { return {func_FormKind<TOrderDetailF>(), func_FormKind<TOrderTransactionF>()}; }
  void SetUp() override {
    TotalListFixture::SetUp();
    loginWith(300, "A", {"M"});
    // The creators capture the fixture and write to its `shown_`, so they are valid only as long
    // as this test lives.
    for (const TFormKind& kind : doors())
      WindowFactory::proc_SetCreator(kind, [this](QWidget* owner) { return new FakeDoor(owner, &shown_); });
  }
  void TearDown() override {
    // An empty creator takes the replacement out. Left in, it would be called by a later test with
    // a pointer to a destroyed fixture.
    for (const TFormKind& kind : doors()) WindowFactory::proc_SetCreator(kind, {});
    TotalListFixture::TearDown();
  }

  TTotalF& orders() {
    TTotalF& w = open();
    w.pgr_total->setCurrentWidget(w.pg_order);
    // Blocked until the function returns, so that setting one date does not run handlers that
    // could move the other.
    const QSignalBlocker a(w.dtp_orderFromDate), b(w.dtp_orderToDate);
    w.dtp_orderFromDate->setDate(QDate(2024, 3, 8));
    w.dtp_orderToDate->setDate(QDate(2024, 3, 9));
    return w;
  }
  void search(TTotalF& w) {
    proc_Click(w.btn_orderSearch);
    settle(w);
  }

  QStringList shown_;
};

const std::string dates =
    R"("page":0,"size":100,"order":"no","direction":"DESC","searchFromDt":"2024-03-08 06:00:00","searchToDt":"2024-03-10 06:00:00")";

// Checks the keys one by one instead of the whole text, because the point is which owner keys are
// present and which are absent.
TEST_F(TotalOrdersTest, TheOwnerFollowsTheBoxTheCompanyAndTheViewersKind) {
  const struct {
    const char* name;
    const char* kind;
    // The viewer's own company, which becomes the owner when none is chosen: companyNo 200 for
    // kind B, quarterNo 100 for kind Q, companyNo 100 for kind H.
    qint32 own;
    // Ticked, the chosen company is sent as staffCompanyNo, the rider's side. Unticked, it goes
    // out as companyNo together with shareYn.
    bool box;
    qint32 company;
    const char* complete;
    // The expected owner keys with their values in JSON spelling. A key that is not listed here
    // has to be absent from the request.
    std::map<std::string, std::string> owner;  // key: value as JSON
    // The empty choice is sent as both codes, not left out.
    const char* codes;
  } cases[] = {
      {"box without a company: no owner", "B", 200, true, 0, "", {}, R"(["Y","N"])"},
      {"box with a company", "Q", 100, true, 300, "", {{"staffCompanyNo", "300"}}, R"(["Y","N"])"},
      {"B without a company", "B", 200, false, 0, "N", {{"companyNo", "200"}}, R"(["N"])"},
      {"Q without a company", "Q", 100, false, 0, "Y", {{"quarterNo", "100"}}, R"(["Y"])"},
      {"H without a company", "H", 100, false, 0, "", {{"companyNo", "100"}}, R"(["Y","N"])"},
      {"a company", "Q", 100, false, 300, "", {{"companyNo", "300"}, {"shareYn", "true"}}, R"(["Y","N"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearReceived();
    // No roles at all: unlike the ledger, this tab sends its search without a particular right.
    loginWith(c.own, c.kind, {});
    TTotalF& w = orders();
    w.cb_orderShareYn->setChecked(c.box);
    w.ccbb_orderCompanies->setTag(c.company);
    choose(w.ccbb_orderCompleteStatusCode, c.complete);
    server_.script(recent, pageAnswer("", 0, 0));
    search(w);
    const auto sent = server_.lastReceived(recent);
    ASSERT_TRUE(sent);
    // Hides the fixture's body() in this scope. The parsed value is needed, since a missing key
    // cannot be asked for in plain text.
    const auto& body = sent->body();
    // Also holds keys that none of these cases expects, such as branchNo, so that one sent by
    // mistake is caught.
    for (const char* key : {"staffCompanyNo", "companyNo", "quarterNo", "shareYn", "shopNo", "staffNo", "branchNo"}) {
      const auto it = c.owner.find(key);
      if (it == c.owner.end()) {
        EXPECT_TRUE(body[key].isMissing()) << key;
      } else {
        EXPECT_EQ(body[key].toJson(), it->second) << key;
      }
    }
    EXPECT_EQ(body["completeStatusCodes"].toJson(), c.codes);
  }
}

TEST_F(TotalOrdersTest, TheRequestCarriesThePeriodShopRiderAndTheArchiveCode) {
  TTotalF& w = orders();
  // With no company chosen the request falls back to the manager's own, which is why companyNo 300
  // is expected without shareYn.
  w.ccbb_orderCompanies->setTag(0);
  choose(w.ccbb_orderCompleteStatusCode, "");
  proc_SetFormTag(w.edt_orderShopValue, 1001);
  proc_SetFormTag(w.edt_orderStaffValue, 21);
  w.cb_orderDirection->setChecked(true);
  w.cbb_orderSize->setCurrentIndex(w.cbb_orderSize->findText(QStringLiteral("1,000")));
  // Clicked before the dates are set, so that the period below is the one in force at the search.
  older(w.rdg_orderDate, true);
  {
    const QSignalBlocker a(w.dtp_orderFromDate);
    // 20 February to 9 March is a distance of 18 days in this leap year, within the 31 allowed at
    // noon.
    w.dtp_orderFromDate->setDate(QDate(2024, 2, 20));
  }
  server_.script(archive, pageAnswer("", 0, 0));
  search(w);
  EXPECT_EQ(server_.receivedCount(recent), 0u);
  EXPECT_EQ(body(archive),
            R"({"page":0,"size":1000,"order":"no","direction":"ASC","searchFromDt":"2024-02-20 06:00:00","searchToDt":"2024-03-10 06:00:00","completeStatusCodes":["Y","N"],"companyNo":300,"shopNo":1001,"staffNo":21})");

  // A too long older period: the alert under the tab's title, nothing sent.
  {
    const QSignalBlocker a(w.dtp_orderFromDate);
    // 20 January to 9 March is 49 days, over the limit. The count below stays at 1, the request
    // from before.
    w.dtp_orderFromDate->setDate(QDate(2024, 1, 20));
  }
  search(w);
  EXPECT_EQ(server_.receivedCount(archive), 1u);
  EXPECT_TRUE(lastMessage(w.Alert).contains("주문 현황"));
  EXPECT_TRUE(lastMessage(w.Alert).contains("최대 31일"));

  // The reset has to clear the hidden numbers as well as the visible texts, because the number is
  // what the search sends.
  proc_Click(w.btn_orderSearchValueReset);
  EXPECT_EQ(func_FormTag(w.edt_orderShopValue), 0);
  EXPECT_EQ(func_FormTag(w.edt_orderStaffValue), 0);
  EXPECT_TRUE(w.edt_orderShopValue->text().isEmpty());
}

TEST_F(TotalOrdersTest, TheFillAppliesTheRiderRuleMarksTimesAndColours) {
  // The clock: 2024-03-10 12:00.
  const std::string cancelled =
      R"({"no":11,"companyNo":300,"shopName":"역삼분식","processStatusCode":"CR","completeStatusCode":"N","staffCompanyNo":300,"staffNo":21,"staffName":"김배달","staffCellNo":"01022220021","staffGroupNo":2,"assignExpiredDt":"2024-03-09 11:05:00","requestPaymentCodes":["T"],"completePaymentCodes":[],"amount":12000,"deliveryNetFee":0,"pickupDelayDt":"2024-03-10 12:15:30"})";
  // An order of the viewer's company carried by a rider of company 400, requested by card and paid
  // in cash. The angle brackets in the name test the escaping.
  const std::string shared =
      R"({"no":12,"companyNo":300,"shopName":"역삼분식","pickupName":"역삼분식","processStatusCode":"DD","completeStatusCode":"Y","staffCompanyNo":400,"staffNo":28,"staffName":"윤<공유>","staffCellNo":"01022220028","requestPaymentCodes":["C"],"completePaymentCodes":["T"],"amount":22000,"advancePrice":0,"cashPrice":22000,"deliveryNetFee":3000.5,"distance":1234,"pickupLng":127.0332,"requestDt":"2024-03-09 19:20:00","pickupDelayDt":"2024-03-10 11:40:59","pickupCompleteDt":"2024-03-09 20:01:00","deliveryCompleteDt":"2024-03-09 20:21:00","deliveryRequestDt":"2024-03-09 19:50:00","testYn":true})";
  // The opposite case: an order of company 200 carried by the viewer's own rider. Its pickup time
  // is not a time at all.
  const std::string other =
      R"({"no":13,"companyNo":200,"shopName":"논현피자","pickupName":"논현피자","processStatusCode":"DD","completeStatusCode":"Y","staffCompanyNo":300,"staffNo":22,"staffName":"이라이더","requestPaymentCodes":["C"],"completePaymentCodes":["C"],"deliveryNetFee":1.5,"pickupDelayDt":"없음"})";
  server_.script(recent, pageAnswer(cancelled + "," + shared + "," + other, 3, 1));
  TTotalF& w = orders();
  search(w);
  const ColumnGrid* g = w.cg_orderList;
  const int r = g->firstDataRow();
  EXPECT_EQ(column(g, "no"), (QStringList{"11", "12", "13"}));
  // The cancelled order: no rider but the name shown as assigned, unmarked.
  EXPECT_EQ(cell(g, "staffCompanyNo", r), "0");
  EXPECT_EQ(cell(g, "staffNo", r), "0");
  EXPECT_EQ(cell(g, "staffGroupNo", r), "0");
  EXPECT_EQ(cell(g, "staffName", r), "");
  EXPECT_EQ(cell(g, "staffCellNo", r), "");
  EXPECT_EQ(cell(g, "assignExpiredDt", r), "");
  EXPECT_EQ(cell(g, "viewAssignName", r), "김배달");
  EXPECT_EQ(cell(g, "viewStatusCode", r), "주문취소(C)");
  // 12:00:00 minus 12:15:30 is minus 15 and a half minutes, cut towards zero to -15.
  EXPECT_EQ(cell(g, "viewMinutes", r), "-15");
  // The rider of company 400, seen by kind "A": marked, the name escaped.
  const QString mark = QStringLiteral("<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>윤&lt;공유&gt;</p>");
  EXPECT_EQ(cell(g, "staffName", r + 1), mark);
  EXPECT_EQ(cell(g, "viewAssignName", r + 1), mark);
  EXPECT_EQ(cell(g, "staffCompanyNo", r + 1), "400");
  EXPECT_EQ(cell(g, "staffCellNo", r + 1), "01022220028");
  EXPECT_EQ(cell(g, "distance", r + 1), "1,234");
  EXPECT_EQ(cell(g, "amount", r + 1), "22,000");
  // 3000.5 goes up to 3,001 in the cell, unlike the ledger's sums, where a half goes to the even
  // number.
  EXPECT_EQ(cell(g, "deliveryNetFee", r + 1), "3,001");
  // Coordinates keep their decimals and are not formatted like money.
  EXPECT_EQ(cell(g, "pickupLng", r + 1), "127.0332");
  EXPECT_EQ(cell(g, "testYn", r + 1), "Y");
  // The raw code stays in its own column, next to the view column with the translated text.
  EXPECT_EQ(cell(g, "requestPaymentCodes", r + 1), "C");
  EXPECT_EQ(cell(g, "viewRequestPaymentCodes", r + 1), "카드");
  EXPECT_EQ(cell(g, "viewCompletePaymentCodes", r + 1), "현금");
  // The seconds are cut, not rounded: 11:40:59 shows as 11:40.
  EXPECT_EQ(cell(g, "viewPickupTime", r + 1), "11:40");
  EXPECT_EQ(cell(g, "viewPickupCompleteTime", r + 1), "20:01");
  EXPECT_EQ(cell(g, "viewDeliveyCompleteTime", r + 1), "20:21");
  EXPECT_EQ(cell(g, "viewDeliveryRequestTime", r + 1), "19:50");
  // 12:00:00 minus 11:40:59 is 19 minutes and 1 second. Working from the displayed 11:40 would
  // give 20.
  EXPECT_EQ(cell(g, "viewMinutes", r + 1), "19");
  EXPECT_FALSE(cell(g, "viewPickupName", r + 1).contains("idx:93"));
  // Another company's order: its pickup marked; an unreadable time 0 minutes.
  EXPECT_TRUE(cell(g, "viewPickupName", r + 2).contains("idx:93"));
  // Unmarked, as the rider belongs to the viewer's own company. The cell is green all the same,
  // because the colour compares the rider with the order.
  EXPECT_EQ(cell(g, "staffName", r + 2), "이라이더");
  EXPECT_EQ(cell(g, "viewMinutes", r + 2), "0");
  // The footer.
  EXPECT_EQ(footer(g, "viewStatusCode"), "합 계");
  EXPECT_EQ(footer(g, "requestDt"), "3");
  EXPECT_EQ(footer(g, "deliveryNetFee"), "3,003");  // the cells summed: 0 + 3,001 + 2
  // The marks refer to image 93 by index, so the list must hold at least 94 images for them to be
  // drawn.
  EXPECT_EQ(g->images().size() > 93, true);

  const auto colour = [&](const char* col, int row) {
    TCellColor c;
    // Asks the handler directly, with a fresh colour for each cell.
    w.cg_orderListGetCellColor(g->columnByName(QString::fromLatin1(col)), row, c);
    return c.background;
  };
  EXPECT_EQ(colour("shopName", r), QColor(0xEF, 0xEF, 0xEF));
  // The cancelled order is grey across the rider column too; the grey wins over the other colours.
  EXPECT_EQ(colour("staffName", r), QColor(0xEF, 0xEF, 0xEF));
  EXPECT_EQ(colour("staffName", r + 1), QColor(0x80, 0xFF, 0x80));
  EXPECT_EQ(colour("staffCellNo", r + 1), QColor(0x80, 0xFF, 0x80));
  // Counts over the whole row, so the test fails both when a payment column is missed and when an
  // unrelated one turns yellow.
  int yellow = 0;
  for (int col = 0; col < g->colCount(); ++col) {
    TCellColor c;
    w.cg_orderListGetCellColor(col, r + 1, c);
    if (c.background == QColor(Qt::yellow)) ++yellow;
  }
  EXPECT_EQ(yellow, 7);
  // Requested and paid by card, so nothing changed and the cell stays white.
  EXPECT_EQ(colour("amount", r + 2), QColor(Qt::white));
  EXPECT_EQ(colour("staffName", r + 2), QColor(0x80, 0xFF, 0x80));  // company 200, rider of 300

  // An upper-level viewer sees no marks.
  loginWith(100, "Q", {});
  // Only the one order is answered this time, so it stands in the first data row.
  server_.script(recent, pageAnswer(shared, 1, 1));
  search(w);
  // The name still goes through the plain-text helper, otherwise "<공유>" could be taken for markup
  // by the cell.
  EXPECT_EQ(cell(g, "staffName", r), func_CellPlainText(QStringLiteral("윤<공유>")));
  EXPECT_FALSE(cell(g, "staffName", r).contains("idx:93"));
}

TEST_F(TotalOrdersTest, AnEmptyAnswerSumsNothingAndTheDoorsOpenNothing) {
  TTotalF& w = orders();
  server_.script(recent, pageAnswer("", 0, 0));
  search(w);
  EXPECT_EQ(footer(w.cg_orderList, "viewStatusCode"), "합 계");
  EXPECT_EQ(footer(w.cg_orderList, "requestDt"), "0");
  EXPECT_EQ(footer(w.cg_orderList, "deliveryNetFee"), "0");
  EXPECT_EQ(w.cbb_orderPage->currentText(), "1");
  // No order is in the grid, so neither door may open. A dialog that did open would have left a
  // record in `shown_`.
  proc_Click(w.btn_order_detail);
  proc_Click(w.btn_order_tran_log);
  EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(TotalOrdersTest, TheDoorsTakeTheCurrentOrder) {
  TTotalF& w = orders();
  older(w.rdg_orderDate, true);
  // The pickup name holds blanks only. The history window then gets the shop name instead, with
  // its spaces trimmed.
  server_.script(archive, pageAnswer(R"({"no":500031,"shopName":" 역삼분식 ","pickupName":"  ","processStatusCode":"DD","completeStatusCode":"Y"})", 1, 1));
  search(w);
  proc_Click(w.btn_order_detail);
  proc_Click(w.btn_order_tran_log);
  // lb_viewYn is 1 because the order was found with the older-days radio on. It is passed to the
  // detail window only.
  EXPECT_EQ(shown_, (QStringList{"lb_no=500031 lb_viewYn=1", "lb_orderNo=500031 lb_pickupName=역삼분식"}));
}

TEST_F(TotalOrdersTest, ARefusalOrAStoppedServerKeepsTheGrid) {
  TTotalF& w = orders();
  // Two pages are reported, so that the next button has somewhere to go.
  server_.script(recent, pageAnswer(R"({"no":7,"processStatusCode":"DD","completeStatusCode":"Y"})", 12, 2));
  search(w);
  server_.script(recent, Answer::fail("0012", "조회된 주문이 없습니다."));
  proc_Click(w.btn_orderNext);
  settle(w);
  // Pages count from 0 in the request, so 1 is the second page.
  EXPECT_EQ(server_.lastReceived(recent)->body()["page"].asInt(), 1);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("주문조회"));
  EXPECT_TRUE(lastMessage(w.errAlert).contains("조회된 주문이 없습니다."));
  EXPECT_EQ(column(w.cg_orderList, "no"), QStringList{"7"});
  server_.stop();
  // The refusal before used the same title. Cleared here, the message checked below must come from
  // the stopped server.
  w.errAlert->clearMessages();
  search(w);
  EXPECT_EQ(column(w.cg_orderList, "no"), QStringList{"7"});
  EXPECT_EQ(w.orderPager.pages, 2);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("주문조회"));
}

TEST_F(TotalOrdersTest, TheExportNamesAndReadsBack) {
  TTotalF& w = orders();
  // Amounts with halves show whether the file takes the raw value or the rounded cell. The second
  // order has no cashPrice, and its rider belongs to the viewer's company.
  const std::string rows =
      R"({"no":1,"shopName":"역삼분식","processStatusCode":"DD","completeStatusCode":"Y","staffCompanyNo":400,"staffName":"윤공유","amount":1000.5,"cashPrice":500,"deliveryNetFee":2.5},)"
      R"({"no":2,"shopName":"역삼분식","processStatusCode":"DD","completeStatusCode":"Y","staffCompanyNo":300,"staffName":"김배달","amount":2000,"deliveryNetFee":1})";
  server_.script(recent, pageAnswer(rows, 2, 1));
  search(w);
  QTemporaryDir dir;
  ScopedSaveDialog dialog;
  dialog.answers << dir.filePath(QStringLiteral("orders.xlsx"));
  proc_Click(w.btn_orderExcel);
  // On the recent radio the name carries the first date only; on the older one, further down, it
  // has both.
  ASSERT_EQ(dialog.offered, QStringList{"배달대행현황_20240308.xlsx"});
  XlsxReader book;
  ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("orders.xlsx")))) << book.error().toStdString();
  // These are the stored values, without thousands separators; the separators come from the cell's
  // number format.
  const QList<QStringList> t = book.texts();
  ASSERT_EQ(t.size(), 4);
  EXPECT_EQ(t[0].size(), 28);
  EXPECT_EQ(t[0][6], w.cg_orderList->columnHeader(w.orderCols.staffName));
  EXPECT_EQ(t[1][6], "윤공유");  // the mark's markup is not written
  EXPECT_EQ(t[2][6], "김배달");
  EXPECT_EQ(t[0][0], "매장명");  // a hidden column under its own header
  // Money as numbers an office suite adds, shown as the grid shows them; the
  // sums row too; names stay texts.
  EXPECT_EQ(t[1][7], "1001");
  // A cell without a type is a number in this file format, and "s" refers to the table of shared
  // texts.
  EXPECT_EQ(book.cell(1, 7).type, "");
  EXPECT_EQ(book.numberFormat(book.cell(1, 7).style), "#,##0");
  EXPECT_EQ(book.cell(1, 0).type, "s");
  EXPECT_EQ(book.cell(1, 6).type, "s");
  EXPECT_EQ(t[3][7], "3001");   // 1,001 + 2,000 as the cells show them
  EXPECT_EQ(book.cell(3, 7).type, "");
  EXPECT_EQ(book.numberFormat(book.cell(3, 7).style), "#,##0");
  // The order without a cashPrice adds nothing, so the sum is the other order's 500.
  EXPECT_EQ(t[3][12], "500");
  EXPECT_EQ(book.cell(3, 12).type, "");
  // The first fee, 2.5, stands as 3 in the grid, and the sum is built from the cells. The raw
  // values would add up to 3.5.
  EXPECT_EQ(t[3][27], "4");      // 3 + 1
  EXPECT_EQ(t[3][6], "");

  // Names on both radios, with a shop and a rider chosen.
  proc_SetFormTag(w.edt_orderShopValue, 1001);
  // The spaces are trimmed before the name goes into the file name.
  w.edt_orderShopValue->setText(QStringLiteral(" 역삼분식 "));
  proc_SetFormTag(w.edt_orderStaffValue, 21);
  w.edt_orderStaffValue->setText(QStringLiteral("김배달"));
  // No path is scripted from here on, so nothing is saved. The dialog still records the name
  // offered at each click, which is all that is compared.
  dialog.clear();
  proc_Click(w.btn_orderExcel);
  older(w.rdg_orderDate, true);
  proc_Click(w.btn_orderExcel);
  EXPECT_EQ(dialog.offered, (QStringList{"배달대행현황_역삼분식_김배달_20240308.xlsx",
                                         "배달대행현황_역삼분식_김배달_20240308_20240309.xlsx"}));
}

}  // namespace
