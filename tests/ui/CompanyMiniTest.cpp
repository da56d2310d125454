// The company picker against the stand-in: the search by the logged-in
// company's kind, the rows of the stored layout, the choice written into the
// opener's controls by the picker's Tag, and the failures that keep the grid.
// With TARSEL_COMPANY_SHOT set (a folder) the demo test saves a picture there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "localdb/DefaultSettings.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "net/Session.h"
#include "ui/OrderBoardFixture.h"
#include "ui/PlaceholderForm.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyMiniFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

using standin::Answer;
using standin::Body;

namespace {

// The one request code of these tests: answers are registered under it, and the bodies sent and
// their counts are read back by it.
const char* const searchCode = "COMPANY_SEARCH_REQUEST";

// Two companies below quarter 100; 310 with a balance of separators and
// office address fields the picker does not show.
const char* const twoCompanies =
    R"({"total":2,"pages":1,"list":[)"
    R"({"no":300,"kindCode":"A","statusCode":"Y","name":"역삼지점","quarter":{"no":100,"name":"본사"},)"
    R"("branch":{"no":200,"name":"강남지사"},"deposit":{"companyNo":300,"totalPrice":412000}},)"
    R"({"no":310,"kindCode":"A","statusCode":"Y","name":"역삼2지점","quarter":{"no":100,"name":"본사"},)"
    R"("branch":{"no":200,"name":"강남지사"},"child1":{"no":300,"name":"역삼지점"},)"
    R"("centerAddress":"서울특별시 강남구","deposit":{"companyNo":310,"totalPrice":1234567}}]})";

// True once the picker has closed and freed itself.
bool freed(const QPointer<TCompanyMiniF>& picker) {
  // A picker still on screen counts as not freed, and its pending events are left alone. The test
  // body runs outside an event loop, so a deleteLater would stay queued; sending the
  // DeferredDelete events by hand carries it out, and the QPointer then turns null. A picker that
  // only hid itself gives false, and a null pointer gives true.
  if (picker && picker->isVisible()) return false;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return picker.isNull();
}

class CompanyMiniTest : public BoardTest::OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();  // a manager of company 300, kind "A"
    DataSchemaService::proc_SetDbCompanyList();
  }
  void TearDown() override {
    // Null when the picker has already freed itself, which delete accepts. The picker goes before
    // the openers it may write to, and both go before the base fixture is taken down.
    delete picker_.data();
    openers_.clear();
    OrderBoardFixture::TearDown();
  }

  // A picker shown with the Tag, as its openers show it.
  TCompanyMiniF& open(qint32 tag = 0) {
    // Made on the heap without a parent because a successful choice makes it free itself.
    // Assigning picker_ only overwrites the pointer, so a loop has to delete the previous picker
    // first. The returned reference dangles once the picker is freed.
    picker_ = new TCompanyMiniF();
    // Set before show(), so the purpose is already in place when the picker appears.
    picker_->setTag(tag);
    picker_->show();
    EXPECT_TRUE(TestWait::func_Idle());  // its search answered
    return *picker_;
  }

  // A stand-in opener of the class with the named edits.
  static QLineEdit* edit(const TFormKind& kind, const char* name) {
    // Null both when no form of the kind is found and when the form lacks an edit of that object
    // name. Callers that use the result unchecked depend on having opened a form with that field.
    QWidget* opener = func_FindForm(kind);
    return opener ? opener->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
  }
  void openOpener(const TFormKind& kind, const QStringList& fields) {
    // Kept until TearDown, so openers of several kinds can stand side by side in one test.
    openers_.push_back(std::make_unique<TPlaceholderForm>(nullptr, kind, QString::fromLatin1(kind.className), QString(),
                                                          fields));
  }

  // The row of the company's number, made current.
  static int choose(TCompanyMiniF& p, qint32 no) {
    // Compares the text of the number column. Row 0 is the header, so only a result above 0 is a
    // company; otherwise the current row stays as it was, and callers assert on the returned row.
    const int row = p.cg_companyList->findRow(p.companySearchCols.no, QString::number(no));
    if (row > 0) p.cg_companyList->setCurrentRow(row);
    return row;
  }

  static QStringList names(const TCompanyMiniF& p) {
    QStringList out;
    const ColumnGrid* g = p.cg_companyList;
    // Starts below the header, so the list holds company names alone, in grid order.
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r) out << g->cells(p.companySearchCols.name, r);
    return out;
  }

  // Turns null by itself when the picker is destroyed; freed() and the deletes rely on that.
  QPointer<TCompanyMiniF> picker_;
  std::vector<std::unique_ptr<TPlaceholderForm>> openers_;
};

// The company number is 300 in each case, so only the kind can decide the field: A and B search by
// branchNo, Q and H by quarterNo.
TEST_F(CompanyMiniTest, SearchesTheLoggedInCompanysPartOfTheTreeByItsKind) {
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  const struct {
    const char* kind;
    const char* sent;
  } cases[] = {
      {"B", R"({"page":0,"size":999,"branchNo":300})"},
      {"A", R"({"page":0,"size":999,"branchNo":300})"},
      {"Q", R"({"page":0,"size":999,"quarterNo":300})"},
      {"H", R"({"page":0,"size":999,"quarterNo":300})"},
  };
  for (const auto& c : cases) {
    // Drops the previous round's requests, so that sentBody() without an index reads this round's
    // search.
    server_.clearReceived();
    // Has to come before open(), since showing the picker already sends the search.
    loginAs(300, c.kind);
    TCompanyMiniF& p = open();
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(sentBody(searchCode), c.sent) << c.kind;
    EXPECT_EQ(names(p), (QStringList{QStringLiteral("역삼지점"), QStringLiteral("역삼2지점")})) << c.kind;
    // Nothing was chosen, so this picker is still alive and the next open() would lose it.
    delete picker_.data();
  }
}

TEST_F(CompanyMiniTest, ShowEmptiesTheSearchTextAndSearchSendsItTrimmed) {
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  // Owned by the test and not by picker_: no company is chosen here, so the picker does not free
  // itself. Building it by hand also leaves room to set a text before show().
  auto p = std::make_unique<TCompanyMiniF>();
  p->edt_searchValue->setText(QStringLiteral("old"));
  p->show();
  EXPECT_EQ(p->edt_searchValue->text(), QString());
  ASSERT_TRUE(TestWait::func_Idle());
  // With an empty search text the searchValue key is left out altogether, not sent as an empty
  // string.
  EXPECT_EQ(sentBody(searchCode), R"({"page":0,"size":999,"branchNo":300})");

  p->edt_searchValue->setText(QStringLiteral("  역삼 "));
  QTest::keyClick(p->edt_searchValue, Qt::Key_Return);
  ASSERT_TRUE(TestWait::func_Idle());
  // Index 1 is the second request, after the one sent by show(). The blanks around the typed text
  // are gone.
  EXPECT_EQ(sentBody(searchCode, 1), R"({"page":0,"size":999,"branchNo":300,"searchValue":"역삼"})");
  p->btn_search->click();
  ASSERT_TRUE(TestWait::func_Idle());
  // One search each from show(), the Return key and the button.
  EXPECT_EQ(server_.receivedCount(searchCode), 3u);
  EXPECT_FALSE(p->spb_progress->isVisible());
  EXPECT_FALSE(p->tm_progress->isActive());
}

// The layout row is changed before the picker is opened, so a stored width of 250 is what the
// hidden column has to withstand.
TEST_F(CompanyMiniTest, RowsFollowTheStoredLayoutWithTheTreeColumnHidden) {
  // Whatever width is stored, the tree column stays out of sight.
  exec(TDbStatement(QStringLiteral("update t_local_setting set value_03 = '250' where key_01 = 'companyList' and "
                                   "key_02 = '8000' and key_03 = 'viewCompanyLevel'")));
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  TCompanyMiniF& p = open();
  const ColumnGrid* g = p.cg_companyList;
  ASSERT_EQ(g->columnName(0), "viewCompanyLevel");  // one column a row, the first row first
  EXPECT_EQ(g->colWidth(0), 0);
  EXPECT_EQ(g->columnHeader(g->columnByName(QStringLiteral("name"))), "상 호");
  EXPECT_EQ(g->frozenCols(), 0);
  const int row = choose(p, 310);
  ASSERT_GT(row, 0);
  const auto at = [&](const char* key) { return g->cells(g->columnByName(QString::fromLatin1(key)), row); };
  // The answer carries the plain number 1234567; the grid shows it grouped.
  EXPECT_EQ(at("deposit.totalPrice"), "1,234,567");
  EXPECT_EQ(at("quarter.name"), "본사");
  EXPECT_EQ(at("branch.no"), "200");
  // Keys the picker does not know stay empty.
  EXPECT_EQ(at("child1.no"), QString());
  EXPECT_EQ(at("centerAddress"), QString());
  EXPECT_EQ(at("viewCompanyLevel"), QString());
}

// All five openers are up during the whole loop, so each Tag has to find the right form among
// them, and codes such as 8122 and 8123 have to find the right pair of edits within one form.
TEST_F(CompanyMiniTest, EveryPurposeCodeWritesItsOpenersControlsAndCloses) {
  openOpener(func_FormKind<TRentManageF>(), {"edt_searchUserNo"});
  openOpener(func_FormKind<TCostManageF>(), {"edt_searchUserNo"});
  openOpener(func_FormKind<TRentCreateF>(), {"edt_fromName", "edt_fromNo", "edt_toName", "edt_toNo"});
  openOpener(func_FormKind<TCostCreateF>(), {"edt_fromName", "edt_fromNo", "edt_toName", "edt_toNo", "edt_callName", "edt_callNo"});
  openOpener(func_FormKind<TDepositF>(), {"edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice",
                           "edt_depositMoveInName", "edt_depositMoveInUserNo", "edt_depositMoveInTotalPrice"});
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  const struct {
    qint32 tag;
    TFormKind formClass;
    const char* name;
    const char* no;          // the edit of the number, or nullptr when it goes into the name edit's Tag
    const char* balance;     // nullptr: no balance
    bool hints;
  } cases[] = {
      {8121, func_FormKind<TRentManageF>(), "edt_searchUserNo", nullptr, nullptr, false},
      {8131, func_FormKind<TCostManageF>(), "edt_searchUserNo", nullptr, nullptr, false},
      {8122, func_FormKind<TRentCreateF>(), "edt_fromName", "edt_fromNo", nullptr, false},
      {8123, func_FormKind<TRentCreateF>(), "edt_toName", "edt_toNo", nullptr, false},
      {8132, func_FormKind<TCostCreateF>(), "edt_fromName", "edt_fromNo", nullptr, false},
      {8133, func_FormKind<TCostCreateF>(), "edt_toName", "edt_toNo", nullptr, false},
      {8134, func_FormKind<TCostCreateF>(), "edt_callName", "edt_callNo", nullptr, false},
      {1033, func_FormKind<TDepositF>(), "edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice", false},
      {1034, func_FormKind<TDepositF>(), "edt_depositMoveInName", "edt_depositMoveInUserNo", "edt_depositMoveInTotalPrice", true},
  };
  for (const auto& c : cases) {
    TCompanyMiniF& p = open(c.tag);
    ASSERT_GT(choose(p, 310), 0) << c.tag;
    // From here on p may dangle, so the checks below go through picker_ and the openers only.
    p.btn_selected->click();
    EXPECT_TRUE(freed(picker_)) << c.tag << " closes and frees itself";
    QLineEdit* name = edit(c.formClass, c.name);
    ASSERT_NE(name, nullptr) << c.tag;
    EXPECT_EQ(name->text(), "역삼2지점") << c.tag;
    if (c.no) {
      EXPECT_EQ(edit(c.formClass, c.no)->text(), "310") << c.tag;
    } else {
      // These two openers have one edit for both: it shows the name and carries the number 310 as
      // its Tag.
      EXPECT_EQ(func_FormTag(name), 310) << c.tag;
    }
    // The grid's "1,234,567" arrives in the edit without its separators.
    if (c.balance) { EXPECT_EQ(edit(c.formClass, c.balance)->text(), "1234567") << c.tag; }
    for (const char* control : {c.name, c.no, c.balance}) {
      if (!control) continue;
      QLineEdit* e = edit(c.formClass, control);
      // Only code 1034 sets hints, and then each hint repeats the edit's own text; for the other
      // codes it has to stay empty.
      EXPECT_EQ(e->toolTip(), c.hints ? e->text() : QString()) << c.tag << ' ' << control;
    }
    // Does nothing after a proper close; it cleans up when the check of freed() above failed, as
    // that one does not end the test.
    delete picker_.data();
  }
  // The move-out side was written without hints and the move-in side not at all by 1033.
  EXPECT_EQ(edit(func_FormKind<TDepositF>(), "edt_depositMoveOutName")->toolTip(), QString());
}

// The only opener is a TCostCreateF with the "from" edits. So 1033 finds no TDepositF, and 8133
// finds its form but not edt_toName and edt_toNo.
TEST_F(CompanyMiniTest, AnUnknownCodeOrAMissingOpenerWritesNothingAndStaysOpen) {
  openOpener(func_FormKind<TCostCreateF>(), {"edt_fromName", "edt_fromNo"});
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  const struct {
    const char* what;
    qint32 tag;
  } cases[] = {
      {"a code the picker does not serve", 4000},
      {"no Tag", 0},
      {"the opener is not open", 1033},
      {"the opener lacks the controls", 8133},
  };
  for (const auto& c : cases) {
    TCompanyMiniF& p = open(c.tag);
    ASSERT_GT(choose(p, 300), 0);
    p.btn_selected->click();
    // Fatal on purpose: the next line uses p, which would dangle had the picker freed itself.
    ASSERT_FALSE(freed(picker_)) << c.what;
    EXPECT_TRUE(p.isVisible()) << c.what;
    EXPECT_EQ(edit(func_FormKind<TCostCreateF>(), "edt_fromName")->text(), QString()) << c.what;
    // A refused choice leaves the picker alive, so each round has to delete its own.
    delete picker_.data();
  }
}

TEST_F(CompanyMiniTest, NoChosenCompanyAlertsAndAHeaderDoubleClickDoesNothing) {
  openOpener(func_FormKind<TDepositF>(), {"edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice"});
  server_.answerAlways(searchCode, Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  // The opener for 1033 is there with its three edits, so the empty list is the only reason why
  // nothing can be written.
  TCompanyMiniF& p = open(1033);
  p.btn_selected->click();
  ASSERT_FALSE(freed(picker_));
  EXPECT_TRUE(last(p.Alert).contains(QStringLiteral("업체를 선택하세요."))) << last(p.Alert).toStdString();
  EXPECT_TRUE(last(p.Alert).contains(QStringLiteral("[업체선택]")));
  EXPECT_TRUE(p.isVisible());

  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  p.btn_search->click();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_GT(choose(p, 300), 0);
  // Company 300 is the current row at this moment, so the picker has to go by the row it is
  // handed; going by the current row would write 300 into the opener.
  p.cg_companyListDblClickCell(0, 2);  // the header row
  ASSERT_FALSE(freed(picker_));
  EXPECT_EQ(edit(func_FormKind<TDepositF>(), "edt_depositMoveOutName")->text(), QString());
  // A double click on a data row picks it.
  p.cg_companyListDblClickCell(choose(p, 300), 2);
  EXPECT_TRUE(freed(picker_));
  EXPECT_EQ(edit(func_FormKind<TDepositF>(), "edt_depositMoveOutTotalPrice")->text(), "412000");
}

TEST_F(CompanyMiniTest, AFailedSearchKeepsTheGridAndSaysWhy) {
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  TCompanyMiniF& p = open();
  // Taken while the list is good; both failures below have to leave exactly these names.
  const QStringList shown = names(p);
  ASSERT_EQ(shown.size(), 2);

  server_.script(searchCode, Answer::fail("0012", "조회 권한이 없습니다."));
  p.btn_search->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(names(p), shown);
  EXPECT_TRUE(last(p.errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_TRUE(last(p.errAlert).contains(QStringLiteral("조회 권한이 없습니다."))) << last(p.errAlert).toStdString();

  // Both failures are reported under the same heading, so without clearing, the message of the
  // first could satisfy the check of the second.
  p.errAlert->clearMessages();
  // The second kind of failure: no refusal with a text of its own, but no server to answer. The
  // progress display must still end and the search button be usable again.
  server_.stop();
  p.btn_search->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(names(p), shown);
  EXPECT_TRUE(last(p.errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_FALSE(p.spb_progress->isVisible());
  EXPECT_TRUE(p.btn_search->isEnabled());
}

TEST_F(CompanyMiniTest, WithoutStoredRowsTheGridStaysAsDesigned) {
  // Deleted before either picker is built, so both start without a stored layout.
  exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_01 = 'companyList' and key_02 = '8000'")));
  server_.answerAlways(searchCode, Answer::ok(Body::object(twoCompanies)));
  // Serves only for its column count. It is not shown and so sends no search, which is why a
  // single request is expected below.
  TCompanyMiniF designed;
  const int cols = designed.cg_companyList->colCount();
  TCompanyMiniF& p = open(1033);
  EXPECT_EQ(p.cg_companyList->colCount(), cols);
  // -1 stands for a column that was not found. The search is still sent, but its rows have no
  // number to choose by.
  EXPECT_EQ(p.companySearchCols.no, -1);
  EXPECT_EQ(server_.receivedCount(searchCode), 1u);
  // Nothing can be chosen from it.
  p.btn_selected->click();
  EXPECT_TRUE(last(p.Alert).contains(QStringLiteral("업체를 선택하세요.")));
}

TEST_F(CompanyMiniTest, TheFactoryMakesThePickerAndTheDemoAgencyAnswersIt) {
  // Has to run before func_CreateForm() is asked for the picker.
  CompanyWindows::proc_RegisterWindows();
  standin::DemoAgency demo = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  demo.install(server_);
  ASSERT_TRUE(ServiceTest::loginDemo(demo, "Q"));
  // Kind Q makes the search go by quarterNo, here 100, so the demo agency answers with the
  // companies of that quarter.
  loginAs(100, "Q");
  QWidget* form = WindowFactory::func_CreateForm<TCompanyMiniF>(nullptr);
  // The factory hands back a plain QWidget; the cast proves its real type, and holding it in
  // picker_ lets TearDown delete it.
  picker_ = qobject_cast<TCompanyMiniF*>(form);
  ASSERT_NE(picker_.data(), nullptr);
  picker_->resize(1000, 600);
  picker_->show();
  ASSERT_TRUE(TestWait::func_Idle());
  const QStringList shown = names(*picker_);
  // A lower bound, so that further companies in the demo data do not break the test.
  EXPECT_GE(shown.size(), 4);
  EXPECT_TRUE(shown.contains(QStringLiteral("강남지사")));
  EXPECT_TRUE(shown.contains(QStringLiteral("역삼지점")));
  const int row = choose(*picker_, 200);
  ASSERT_GT(row, 0);
  EXPECT_EQ(picker_->cg_companyList->cells(picker_->companySearchCols.depositTotalPrice, row), "830,000");
  const QString folder = qEnvironmentVariable("TARSEL_COMPANY_SHOT");
  // An unset variable reads as an empty string, so a normal run saves no picture.
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*picker_, QDir(folder).filePath(QStringLiteral("company-picker.png")));
  }
}

}  // namespace
