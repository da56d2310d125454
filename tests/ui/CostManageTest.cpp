// The cost and allowance management windows against the demo agency: the
// searches sent at show and by the member filter, the pickers and register
// windows opened, the register's saves kept in the list and its colours, the
// withdrawal log exported to a workbook, and refusals and a stopped server
// keeping the grid. With TARSEL_DIALOG_SHOT set (a folder) both pages of both
// windows are saved there as pictures.
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "localdb/DefaultSettings.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "support/ShotWait.h"
#include "ui/ProductTestSupport.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/CostManageFrm.h"
#include "ui/company/RentManageFrm.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

using namespace ProductTest;
using standin::Answer;

namespace {

const std::string costCode = "COST_SEARCH_REQUEST";
const std::string logCode = "COST_LOG_SEARCH_REQUEST";

// A window opened through the factory, as the picker or register saw it.
struct TOpened {
  // The name kept by FormRegistry, not the C++ type, so a plain QDialog registered by fakeWindow
  // reports the name of the class it replaces.
  QString className;
  qint32 tag = 0;
  QString no;  // its edt_no, when it has one
};

// Fixture for both windows. SetUp installs a script that records each modal dialog in opened_ and
// rejects it, so a click that opens one returns at once. Tests log in first, then create windows
// through open(), because showing a window already sends its searches.
class CostManageTest : public ProductFixture {
 protected:
  void SetUp() override {
    ProductFixture::SetUp();
    // A fresh cache in the test's program folder with the four layouts.
    TDmF::instance().proc_Disconnect();
    // The flag is global to the program, so it is cleared before the data module is created.
    AppFlags::setDbError(false);
    // An empty step stands in while the test runs; TearDown sets it back to nullptr.
    DataSchemaService::proc_SetInitSetLocalDbStep([] {});
    // A failed assertion leaves SetUp here, and GoogleTest then skips the test body but still runs
    // TearDown. TearDown therefore has to cope with windows that were never opened.
    ASSERT_TRUE(TDmF::instance().DataModuleCreate());
    DataSchemaService::proc_SetDbRentManage();
    DataSchemaService::proc_SetDbRentLog();
    DataSchemaService::proc_SetDbCostManage();
    DataSchemaService::proc_SetDbCostLog();
    // Comes before any fakeWindow call, since those run in the test bodies and set their own
    // creator for single kinds afterwards.
    CompanyWindows::proc_RegisterWindows();
    // Whatever opens modally is seen and closed at once.
    script_ = [this](QDialog* dialog) {
      // The search goes by object name through all children; a dialog without such a field gives
      // null and is recorded with an empty number.
      const auto* no = dialog->findChild<QLineEdit*>(QStringLiteral("edt_no"));
      // Everything needed is copied out before reject(), because the opener may free the dialog as
      // soon as it closes.
      opened_.append({FormRegistry::func_ClassNameOf(dialog), func_FormTag(dialog), no ? no->text() : QString()});
      dialog->reject();
    };
  }
  void TearDown() override {
    // The windows go first, while the data module is still connected and the base fixture still
    // stands.
    rent_.reset();
    allowance_.reset();
    // An empty creator replaces the fake pickers, so they do not stay in the factory for later
    // tests. This runs whether or not the test used them.
    for (const TFormKind& kind : {func_FormKind<TShopMiniF>(), func_FormKind<TStaffMiniF>()})
      WindowFactory::proc_SetCreator(kind, {});
    TDmF::instance().proc_Disconnect();
    DataSchemaService::proc_SetInitSetLocalDbStep(nullptr);
    ProductFixture::TearDown();
  }

  // A recording stand-in for a picker or a register window of that class.
  static void fakeWindow(const TFormKind& kind) {
    // The kind is captured by value because the creator is called long after the reference passed
    // in here may have ended.
    WindowFactory::proc_SetCreator(kind, [kind](QWidget* owner) {
      auto* dialog = new QDialog(owner);
      // Registering under the real key and class name lets the script report the fake as that
      // window and lets func_FindFormOf look it up.
      FormRegistry::proc_AddForm(dialog, kind.key, QString::fromLatin1(kind.className));
      // The opener can fill this field as it would the real one; the edit test expects to read
      // 9101 from it.
      auto* no = new QLineEdit(dialog);
      no->setObjectName(QStringLiteral("edt_no"));
      return dialog;
    });
  }

  // Shows a window and waits until the searches it sent on opening are answered, so the caller
  // finds filled grids. The caller owns the window, which has no parent.
  template <class Form>
  std::unique_ptr<Form> open() {
    auto w = std::make_unique<Form>();
    w->show();
    settle(*w);
    return w;
  }
  // Waits for the window's count of open requests to reach zero. It must follow every search click
  // before a grid or a message is checked. A timeout records a failure but lets the test go on.
  static void settle(const TCostManageForm& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; }));
  }
  // Picks the member kind by its code in column 0 of the combo box. The signal is emitted by hand
  // so that the window reacts as it does to a user's choice.
  static void chooseMember(TCostManageForm& w, const QString& kind) {
    const int index = w.ccbb_searchUser->findColumnText(0, kind);
    w.ccbb_searchUser->setItemIndex(index);
    emit w.ccbb_searchUser->itemChanged(index);
  }
  // A picker's choice, as the pickers write it.
  static void picked(TCostManageForm& w, const QString& name, qint32 no) {
    // The text is written before the number. Emptying the field resets its tag to 0, so the window
    // reacts to text changes, and a tag written last cannot be lost to that.
    w.edt_searchUserNo->setText(name);
    proc_SetFormTag(w.edt_searchUserNo, no);
  }
  std::string lastBody(const std::string& code) const {
    const auto packets = server_.received(code);
    return packets.empty() ? std::string("<none>") : packets.back().body().toJson();
  }
  // Reads one column from the first data row up to the footer, leaving out header and footer. A
  // grid without entries still has one blank data row and gives a list with one empty string.
  static QStringList column(const ColumnGrid* grid, const char* key) {
    QStringList out;
    for (int r = grid->firstDataRow(); r < grid->footerStart(); ++r) out << cell(grid, key, r);
    return out;
  }
  // Builds an entry as a register window would hand it over. The second name is the paying member,
  // the third the receiving one.
  static TCostDto entry(qint32 no, const char* name, const char* from, const char* to, const char* kind,
                        const char* status) {
    TCostDto c;
    c.no = no;
    c.name = QString::fromUtf8(name);
    c.fromName = QString::fromUtf8(from);
    c.toName = QString::fromUtf8(to);
    c.kindCode = QString::fromLatin1(kind);
    c.statusCode = QString::fromLatin1(status);
    // Price and set days are the same for every entry, so tests can expect "1,234,567" and "1,15"
    // in the grid.
    c.price = 1234567;
    c.baseDates = {1, 15};
    return c;
  }

  std::unique_ptr<TRentManageF> rent_;
  std::unique_ptr<TCostManageF> allowance_;
  // Filled by the script in the order of opening. Tests that open dialogs repeatedly clear it
  // between cases.
  QList<TOpened> opened_;
};

TEST_F(CostManageTest, OpeningSearchesTheNormalEntriesAndTheLastDaysLog) {
  logIn("A");
  rent_ = open<TRentManageF>();
  allowance_ = open<TCostManageF>();
  EXPECT_EQ(rent_->windowTitle(), "비용 관리 (렌트, 기타 비용)");
  EXPECT_EQ(allowance_->windowTitle(), "수당 관리");
  EXPECT_EQ(func_FormTag(rent_.get()), 8121);
  EXPECT_EQ(func_FormTag(allowance_.get()), 8131);
  EXPECT_EQ(rent_->pgr_cost->tabText(1), "비용 출금 처리 기록");
  EXPECT_EQ(allowance_->pgr_cost->tabText(0), "수당 등록 정보");

  // The log search runs from yesterday to today by default; the entry search carries no period.
  const std::string period =
      R"("searchFromDate":")" + today(-1).toStdString() + R"(","searchToDate":")" + today().toStdString() + "\"";
  // Both windows send the same request code, so the bodies are compared sorted. The allowance
  // window asks for kind C and sorts first, the rent window asks for D and B.
  EXPECT_EQ(sortedBodies(costCode),
            (std::vector<std::string>{R"({"page":0,"size":999,"kindCodes":["C"],"statusCodes":["Y"]})",
                                      R"({"page":0,"size":999,"kindCodes":["D","B"],"statusCodes":["Y"]})"}));
  EXPECT_EQ(sortedBodies(logCode),
            (std::vector<std::string>{R"({"page":0,"size":999,)" + period + R"(,"kindCodes":["C"]})",
                                      R"({"page":0,"size":999,)" + period + R"(,"kindCodes":["D","B"]})"}));

  // The stored layouts with the hidden column 0; the entries sorted by paying member.
  for (const ColumnGrid* g : {rent_->cg_cost, rent_->cg_costLog, allowance_->cg_cost}) {
    // The column exists but has no width, so data columns start at index 1.
    EXPECT_EQ(g->colWidth(0), 0);
    EXPECT_TRUE(g->columnFixed(0));
    EXPECT_EQ(g->columnName(1), "checkbox");
  }
  EXPECT_EQ(rent_->cg_cost->columnHeader(rent_->costCols.baseDates), "설정출금일");
  // The allowance window has the set-day column too, but hides it by a width of 0.
  EXPECT_EQ(allowance_->cg_cost->colWidth(allowance_->costCols.baseDates), 0);
  EXPECT_EQ(allowance_->cg_cost->columnHeader(allowance_->costCols.callName), "기준회원");
  // Entry 9102 stands above 9101 because 김배달 sorts before 역삼지점; the numbers play no part.
  EXPECT_EQ(column(rent_->cg_cost, "no"), (QStringList{"9102", "9101"}));
  EXPECT_EQ(column(rent_->cg_cost, "fromName"), (QStringList{"김배달", "역삼지점"}));
  EXPECT_EQ(column(rent_->cg_cost, "baseDates"), (QStringList{"", "1,15"}));
  EXPECT_EQ(column(rent_->cg_cost, "price"), (QStringList{"15,000", "300,000"}));
  EXPECT_EQ(column(rent_->cg_cost, "viewStatusCode"), (QStringList{"정상", "정상"}));
  EXPECT_EQ(column(allowance_->cg_cost, "no"), QStringList{"9103"});
  EXPECT_EQ(column(allowance_->cg_cost, "viewCallKindCode"), QStringList{"매장"});
  EXPECT_EQ(column(allowance_->cg_costLog, "no"), QStringList{"9205"});
  EXPECT_EQ(column(allowance_->cg_costLog, "cost.name"), QStringList{"주문앱 콜 수수료"});
  EXPECT_EQ(column(allowance_->cg_costLog, "tax"), QStringList{"10"});
  // Checks for one number only, so further rent withdrawals within the period do not break the
  // test.
  EXPECT_TRUE(column(rent_->cg_costLog, "no").contains("9204"));
  // Row 0 is the header, so the cursor starts on the first entry.
  EXPECT_EQ(rent_->cg_cost->currentRow(), 1);
  EXPECT_EQ(rent_->cg_cost->currentCol(), rent_->costCols.name);
  EXPECT_FALSE(rent_->spb_progress->isVisible());

  // The log page swaps the status filter and the edit panel for the period.
  EXPECT_FALSE(rent_->pnl_searchDate->isVisible());
  EXPECT_TRUE(rent_->ccbb_searchStatusCode->isVisible());
  rent_->pgr_cost->setCurrentIndex(1);
  EXPECT_TRUE(rent_->pnl_searchDate->isVisible());
  EXPECT_FALSE(rent_->pnl_edit->isVisible());
  EXPECT_FALSE(rent_->ccbb_searchStatusCode->isVisible());
  EXPECT_TRUE(rent_->btn_search->isVisible());
  rent_->pgr_cost->setCurrentIndex(0);
  EXPECT_TRUE(rent_->pnl_edit->isVisible());

  // Another status on the entry page.
  rent_->ccbb_searchStatusCode->setItemIndex(rent_->ccbb_searchStatusCode->findColumnText(0, QStringLiteral("N")));
  // The status was set without emitting a signal, so the new value has to be read when the search
  // is made.
  rent_->btn_search->click();
  settle(*rent_);
  EXPECT_EQ(lastBody(costCode), R"({"page":0,"size":999,"kindCodes":["D","B"],"statusCodes":["N"]})");
  // Still the two log requests from opening the windows: searching on the entry page sends none
  // for the log.
  EXPECT_EQ(count(logCode), 2u);
}

// Runs each case in a window of its own and searches on both pages, because the page shown decides
// which request the button sends.
TEST_F(CostManageTest, EachMemberKindSendsItsOwnKeyAndAnEmptiedFieldNone) {
  const struct {
    const char* login;
    const char* kind;
    const char* name;  // the picker's choice; nullptr: none made
    qint32 no;
    const char* hint;   // the field's empty text after the kind change
    const char* member;  // what the bodies carry after "statusCodes" / the period
  } cases[] = {
      {"A", " ", nullptr, 0, "", ""},
      {"A", "C", nullptr, 0, "", R"(,"tranCompanyNos":[300])"},  // the own company filled in
      {"Q", "C", nullptr, 0, "업체 검색", ""},
      {"Q", "C", "역삼지점", 300, "업체 검색", R"(,"tranCompanyNos":[300])"},
      {"A", "F", "김배달", 21, "직원 검색", R"(,"staffNo":21)"},
      {"A", "S", "논현피자", 2001, "매장 검색", R"(,"shopNo":2001)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.login) + " " + c.kind);
    logIn(c.login);
    rent_ = open<TRentManageF>();
    chooseMember(*rent_, QString::fromLatin1(c.kind));
    EXPECT_EQ(rent_->edt_searchUserNo->placeholderText(), QString::fromUtf8(c.hint));
    if (c.name) picked(*rent_, QString::fromUtf8(c.name), c.no);
    rent_->btn_search->click();
    settle(*rent_);
    rent_->pgr_cost->setCurrentIndex(1);
    rent_->btn_search->click();
    settle(*rent_);
    // The member key stands before "kindCodes" here, so its leading comma is cut and one is added
    // behind it: ,"staffNo":21 becomes "staffNo":21, in the expected body. With no member both
    // parts stay empty.
    EXPECT_EQ(lastBody(costCode),
              R"({"page":0,"size":999,)" + std::string(c.member).substr(c.member[0] ? 1 : 0) +
                  (c.member[0] ? "," : "") + R"("kindCodes":["D","B"],"statusCodes":["Y"]})")
        << "entries";
    // In the log body the key follows the period, so the text is used with its leading comma. Only
    // the end of the body is compared.
    const std::string log = lastBody(logCode);
    EXPECT_NE(log.find(std::string(c.member) + R"(,"kindCodes":["D","B"]})"), std::string::npos) << log;

    // Emptying the field clears the filter.
    rent_->edt_searchUserNo->clear();
    EXPECT_EQ(func_FormTag(rent_->edt_searchUserNo), 0);
    rent_->btn_search->click();
    settle(*rent_);
    // The capital "No" occurs in tranCompanyNos, staffNo and shopNo but in no other key of the
    // body, so one search rules out all three.
    EXPECT_EQ(lastBody(logCode).find("No"), std::string::npos) << lastBody(logCode);
    // Closes the window before the next case logs in, perhaps as someone else.
    rent_.reset();
  }
}

// The shop and staff pickers are fakes; the company picker comes from its registered creator. The
// script closes them all alike.
TEST_F(CostManageTest, EnteringTheMemberFieldOpensThePickerOfItsKind) {
  fakeWindow(func_FormKind<TShopMiniF>());
  fakeWindow(func_FormKind<TStaffMiniF>());
  logIn("Q");
  allowance_ = open<TCostManageF>();
  const struct {
    const char* kind;
    const char* picker;  // nullptr: none
  } cases[] = {{" ", nullptr}, {"S", "TShopMiniF"}, {"C", "TCompanyMiniF"}, {"F", "TStaffMiniF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    opened_.clear();
    chooseMember(*allowance_, QString::fromLatin1(c.kind));
    // Called directly, so the choice of picker is tested apart from the focus handling checked
    // below.
    allowance_->edt_searchUserNoEnter();
    if (!c.picker) {
      EXPECT_TRUE(opened_.isEmpty());
      continue;
    }
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].className, c.picker);
    // The picker carries the tag of the window that opened it, 8131 for allowances.
    EXPECT_EQ(opened_[0].tag, 8131);
  }
  // Focus put into the field by a click opens it too; focus coming back does not.
  opened_.clear();
  // Focus is moved elsewhere first, so that the events sent below stand for focus entering the
  // field.
  allowance_->btn_close->setFocus();
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(allowance_->edt_searchUserNo, &back);
  // Runs queued work, so an opening put off to the event loop would show up before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(opened_.isEmpty());
  QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(allowance_->edt_searchUserNo, &click);
  // The loop left kind F chosen, so a picker is due; with the blank kind none would open. The wait
  // allows for an opening that happens after the event has been handled.
  EXPECT_TRUE(TestWait::func_Until([&] { return opened_.size() == 1; }));
}

TEST_F(CostManageTest, AddAndEditOpenTheRegisterAndItsSavesKeepTheListSorted) {
  fakeWindow(func_FormKind<TRentCreateF>());
  logIn("A");
  rent_ = open<TRentManageF>();
  // The register finds this window by its class name and hands it the save.
  ASSERT_EQ(dynamic_cast<ICostReceiver*>(func_FindFormOf<TRentManageF>()),
            static_cast<ICostReceiver*>(rent_.get()));

  // The register runs modally and the script rejects it, so the click returns and the next step
  // can follow.
  rent_->btn_add->click();
  // The column comes first, then the row. Row 2 holds 9101, the number expected in the register.
  rent_->cg_cost->setCurrentCell(rent_->costCols.name, 2);
  rent_->btn_edit->click();
  // Stops the test here if a window is missing, since the next lines index the list.
  ASSERT_EQ(opened_.size(), 2);
  EXPECT_EQ(opened_[0].className, "TRentCreateF");
  EXPECT_EQ(opened_[0].no, "");
  EXPECT_EQ(opened_[1].no, "9101");
  EXPECT_EQ(modals_, 2);
  EXPECT_EQ(func_FindFormOf<TRentCreateF>(), nullptr);  // freed

  // A new entry adds one row, an edit rewrites its row; the order follows the
  // paying member, then the receiving one, then the kind.
  rent_->proc_SetUICost(entry(9301, "신규 임대료", "강남지사", "역삼지점", "D", "Y"));
  EXPECT_EQ(column(rent_->cg_cost, "no"), (QStringList{"9301", "9102", "9101"}));
  EXPECT_EQ(column(rent_->cg_cost, "price"), (QStringList{"1,234,567", "15,000", "300,000"}));
  EXPECT_EQ(cell(rent_->cg_cost, "baseDates", 1), "1,15");
  // The number 9101 is already listed, so its row is rewritten. The paying member stays 역삼지점,
  // which keeps the row last.
  TCostDto edited = entry(9101, "지점 사무실 임대료", "역삼지점", "강남지사", "B", "C");
  rent_->proc_SetUICost(edited);
  EXPECT_EQ(column(rent_->cg_cost, "no"), (QStringList{"9301", "9102", "9101"}));
  EXPECT_EQ(column(rent_->cg_cost, "statusCode"), (QStringList{"Y", "Y", "C"}));
  // Paying and receiving members equal those of 9301, so the kind decides: B goes above D.
  rent_->proc_SetUICost(entry(9302, "같은 회원 일일", "강남지사", "역삼지점", "B", "A"));
  EXPECT_EQ(column(rent_->cg_cost, "no"), (QStringList{"9302", "9301", "9102", "9101"}));

  // An empty list takes the first save into its blank row.
  allowance_ = open<TCostManageF>();
  // Every entry search from here on finds nothing, which leaves the grid with its blank row.
  server_.answerAlways(costCode, Answer::ok(standin::Body::object(R"({"total":0,"pages":0,"list":[]})")));
  allowance_->btn_search->click();
  settle(*allowance_);
  EXPECT_EQ(column(allowance_->cg_cost, "no"), QStringList{""});
  allowance_->proc_SetUICost(entry(9303, "콜 수당", "역삼지점", "김배달", "C", "Y"));
  EXPECT_EQ(column(allowance_->cg_cost, "no"), QStringList{"9303"});
}

TEST_F(CostManageTest, StatusColoursTheStatusAndMemberCells) {
  logIn("A");
  rent_ = open<TRentManageF>();
  // The expected background for status N, compared as an exact RGB value.
  const QColor sky(166, 202, 240);
  const struct {
    const char* status;
    QColor colour;
  } cases[] = {{"N", sky}, {"C", Qt::red}, {"A", Qt::red}, {"Y", Qt::white}, {"", Qt::white}};
  int no = 9400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // A new number for each case, 9401 to 9405, adds a row instead of rewriting the one before.
    rent_->proc_SetUICost(entry(++no, "상태", "가", "나", "D", c.status));
    // The row is looked up because sorting decides where the entry lands.
    const int row = rent_->cg_cost->findRow(rent_->costCols.no, QString::number(no));
    ASSERT_GT(row, 0);
    for (const int col : {rent_->costCols.viewStatusCode, rent_->costCols.fromName, rent_->costCols.toName}) {
      TCellColor colour;
      // Green is not among the expected colours, so a cell the handler leaves alone can be told
      // from one it paints white.
      colour.background = Qt::green;
      rent_->cg_costGetCellColor(col, row, colour);
      EXPECT_EQ(colour.background, c.colour) << col;
    }
    TCellColor other;
    other.background = Qt::green;
    rent_->cg_costGetCellColor(rent_->costCols.name, row, other);
    EXPECT_EQ(other.background, QColor(Qt::green));
    // Row 0 must stay untouched even in a column that is coloured for entries.
    rent_->cg_costGetCellColor(rent_->costCols.fromName, 0, other);  // the header
    EXPECT_EQ(other.background, QColor(Qt::green));
  }
}

TEST_F(CostManageTest, TheLogExportsToAWorkbook) {
  logIn("A");
  // Takes the place of the save dialog while in scope: it notes the offered names and returns the
  // queued answers. With none queued the export counts as cancelled.
  ScopedSaveDialog dialog;
  QTemporaryDir folder;
  rent_ = open<TRentManageF>();
  // Both dates are set explicitly so that the file name expected below is built from the same
  // days.
  rent_->dtp_fromDate->setDate(Clock::today().addDays(-1));
  rent_->dtp_toDate->setDate(Clock::today());
  const QString dates = Clock::today().addDays(-1).toString(QStringLiteral("yyyyMMdd")) + u'_' +
                        Clock::today().toString(QStringLiteral("yyyyMMdd"));

  // The entry page exports nothing.
  rent_->btn_excel->click();
  EXPECT_TRUE(dialog.offered.isEmpty());

  rent_->pgr_cost->setCurrentIndex(1);
  rent_->btn_excel->click();  // cancelled
  ASSERT_EQ(dialog.offered.size(), 1);
  // With no member chosen the name holds only the title and the two dates, eight digits each,
  // joined by an underscore.
  EXPECT_EQ(dialog.offered[0], QStringLiteral("비용출금_") + dates + QStringLiteral(".xlsx"));
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("변환 되지 않았습니다."));
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("비용출금"));
  EXPECT_TRUE(QDir(folder.path()).isEmpty());

  // A member's name from the server offered without its path separator.
  chooseMember(*rent_, QStringLiteral("C"));
  // The outer spaces and the slash test the file name: " 역삼/지점 " has to come out as 역삼_지점.
  picked(*rent_, QStringLiteral(" 역삼/지점 "), 300);
  rent_->btn_search->click();
  settle(*rent_);
  const QString path = folder.filePath(QStringLiteral("log.xlsx"));
  dialog.answers = {path};
  rent_->btn_excel->click();
  EXPECT_EQ(dialog.offered.last(), QStringLiteral("비용출금_역삼_지점_") + dates + QStringLiteral(".xlsx"));
  EXPECT_TRUE(lastMessage(rent_->Alert).contains("엑셀변환이 완료되었습니다."));

  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  const ColumnGrid* g = rent_->cg_costLog;
  QStringList headers, keys;
  // Collects the expected columns in the order shown on screen, leaving out fixed ones and those
  // of width 0. An index into keys is then also the column in the sheet.
  for (const int c : g->visualColumnOrder()) {
    if (g->columnFixed(c) || g->colWidth(c) == 0) continue;
    headers << g->columnHeader(c);
    keys << g->columnName(c);
  }
  ASSERT_FALSE(keys.contains("depositTranCode"));
  ASSERT_FALSE(keys.contains("cost.no"));
  const QList<QStringList> texts = book.shownTexts();
  // With fewer than two rows the comparison below would say little about row order.
  ASSERT_GE(g->dataRowCount(), 2);
  ASSERT_EQ(texts.size(), 1 + g->dataRowCount());
  EXPECT_EQ(texts[0], headers);
  EXPECT_EQ(headers.first(), "일자");
  for (int r = g->firstDataRow(); r < g->footerStart(); ++r) {
    QStringList row;
    for (const QString& key : keys) row << g->cells(g->columnByName(key), r);
    // Sheet and grid share row numbers because both have their header in row 0.
    EXPECT_EQ(texts[r], row);
  }
  // The amounts are numbers an office program adds; the date and memo texts.
  const int price = static_cast<int>(keys.indexOf("price"));
  ASSERT_GE(price, 0);
  for (int r = 1; r < texts.size(); ++r) {
    SCOPED_TRACE(r);
    // A blank amount has no number to check.
    if (texts[r][price].isEmpty()) continue;
    EXPECT_TRUE(book.isNumber(r, price));  // shown by its format as the grid shows it (above)
    EXPECT_FALSE(book.isNumber(r, 0));
  }
  // The first sheet column is the date and takes over its width from the grid.
  EXPECT_EQ(book.widthPixels(0), g->colWidth(g->columnByName(QStringLiteral("date"))));
}

TEST_F(CostManageTest, ARefusalOrAStoppedServerKeepsTheGrid) {
  logIn("A");
  rent_ = open<TRentManageF>();
  // Kept from the opening search, so the grid can be compared after each failed one.
  const QStringList entries = column(rent_->cg_cost, "no");
  ASSERT_EQ(entries.size(), 2);
  server_.script(costCode, Answer::fail("0001", "비용 조회 권한이 없습니다."));
  rent_->btn_search->click();
  settle(*rent_);
  // The message has to name the search that failed as well as give the server's reason.
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("비용설정"));
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("비용 조회 권한이 없습니다."));
  EXPECT_EQ(column(rent_->cg_cost, "no"), entries);

  const QStringList log = column(rent_->cg_costLog, "no");
  rent_->pgr_cost->setCurrentIndex(1);
  server_.script(logCode, Answer::fail("0001", "기록 조회 권한이 없습니다."));
  rent_->btn_search->click();
  settle(*rent_);
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("비용로그"));
  EXPECT_TRUE(lastMessage(rent_->errAlert).contains("기록 조회 권한이 없습니다."));
  EXPECT_EQ(column(rent_->cg_costLog, "no"), log);

  // From here the requests get no reply at all, yet the pending count must still reach zero or
  // settle() fails.
  server_.stop();
  for (const auto& [page, title] : {std::pair{1, "비용로그"}, {0, "비용설정"}}) {
    // Without this a message left by the refusals above could satisfy the check on the title.
    rent_->errAlert->clearMessages();
    rent_->pgr_cost->setCurrentIndex(page);
    rent_->btn_search->click();
    settle(*rent_);
    EXPECT_TRUE(lastMessage(rent_->errAlert).contains(QString::fromUtf8(title))) << page;
  }
  EXPECT_EQ(column(rent_->cg_costLog, "no"), log);
  EXPECT_EQ(column(rent_->cg_cost, "no"), entries);
  // The progress bar has to disappear after a failed search as well as after a good one.
  EXPECT_FALSE(rent_->spb_progress->isVisible());
}

TEST_F(CostManageTest, BothWindowsShowTheDemoEntriesAndLog) {
  const QByteArray folder = qgetenv("TARSEL_DIALOG_SHOT");
  logIn("A");
  rent_ = open<TRentManageF>();
  allowance_ = open<TCostManageF>();
  for (TCostManageForm* w : {static_cast<TCostManageForm*>(rent_.get()), static_cast<TCostManageForm*>(allowance_.get())}) {
    w->pgr_cost->setCurrentIndex(1);
    // Forty days back to today span more than a month, so they contain a 1st and a 15th, the set
    // days of entry 9101.
    w->dtp_fromDate->setDate(Clock::today().addDays(-40));
    w->btn_search->click();
    settle(*w);
    EXPECT_GE(w->cg_costLog->dataRowCount(), 1);
  }
  EXPECT_GE(rent_->cg_costLog->dataRowCount(), 3);  // the set-day rent's withdrawals too
  // Without the folder the test ends here, with the row counts checked and no pictures taken.
  if (folder.isEmpty()) return;
  for (TCostManageForm* w : {static_cast<TCostManageForm*>(rent_.get()), static_cast<TCostManageForm*>(allowance_.get())}) {
    // A fixed size keeps the pictures comparable from run to run.
    w->resize(1264, 729);
    for (int page : {0, 1}) {
      w->pgr_cost->setCurrentIndex(page);
      w->activateWindow();
      // The file name is the window's object name followed by the page number, 0 for entries and 1
      // for the log.
      TestShot::proc_Save(*w, QString::fromLocal8Bit(folder) + u'/' + w->objectName() + QString::number(page) +
                                  QStringLiteral(".png"));
    }
  }
}

}  // namespace
