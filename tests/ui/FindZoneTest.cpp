// The zone picker against the demo agency: the search by district or, in
// Sejong, by town, its refusals, "전체", the zones added without those the
// settings window's list has, the reload and the notice of each added zone,
// and the failures that change neither list. With TARSEL_DIALOG_SHOT set (a
// folder) the dialog is saved there as a picture.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "JusoDialogSupport.h"
#include "core/ResultMessages.h"
#include "ui/maps/FindZoneFrm.h"
#include "widgets/AlertWindow.h"
#include "GridTestSupport.h"

namespace {

using namespace JusoDialogTest;
using AlertTest::says;
using standin::Answer;

constexpr const char* searchCode = "JUSO_REGIONS_INFO_REQUEST";
constexpr const char* editCode = "JUSO_COMPANY_REGIONS_EDIT_REQUEST";
constexpr const char* noticeCode = "JUSO_COMPANY_SEARCH_REQUEST";

class FindZoneTest : public JusoDialogFixture {
 protected:
  // The picker of company 300 as the settings page opens it, shown.
  std::unique_ptr<TFindZoneF> open(const char* kind = "A") {
    // With "Q" the login is company 100, with any other kind company 300, while the fields below
    // are set to 300 in both cases. The upper-level run therefore shows a company other than its
    // own.
    login(kind, kind[0] == 'Q' ? 100 : 300);
    auto w = std::make_unique<TFindZoneF>(&settings_);
    w->setTag(4100);
    w->edt_companyNo->setText(QStringLiteral("300"));
    w->edt_companyName->setText(QStringLiteral("역삼지점"));
    w->show();
    return w;
  }
  // Searches and waits for the zones.
  void search(TFindZoneF& w, const char* province, const char* keyword) {
    w.cbb_siNm->setCurrentText(QString::fromUtf8(province));
    w.edt_keyword->setText(QString::fromUtf8(keyword));
    // What was received before is dropped here, after the fields are set and just before Return,
    // so a caller's count or sent() covers what this search sent and nothing older. settle() then
    // lets the answer reach the grid before the caller reads it.
    server_.clearReceived();
    QTest::keyClick(w.edt_keyword, Qt::Key_Return);
    settle();
  }
  void tick(TFindZoneF& w, const char* town) {
    ColumnGrid& g = *w.cg_address;
    const int row = g.findRow(w.jusoRegionCols().emdNm, QString::fromUtf8(town), g.firstDataRow());
    // An ASSERT in a helper returns from the helper alone: the test goes on with the town
    // unticked, so the name in the message tells which tick was missing. Row 0 or below counts as
    // not found.
    ASSERT_GT(row, 0) << town;
    GridTest::tickBox(g, w.jusoRegionCols().checkbox, row, true);
  }
  QList<bool> ticks(const TFindZoneF& w) const {
    QList<bool> out;
    const ColumnGrid& g = *w.cg_address;
    // footerStart() is the end of the data rows and not one of them. A grid without zones still
    // gives one entry, false, for its one blank data row, which is what the test of "전체" expects.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.checkBoxState(w.jusoRegionCols().checkbox, r);
    return out;
  }

  FakeRegionList settings_;
};

}  // namespace

TEST_F(FindZoneTest, ShowsTheProvincesAndTheManagingCompanyToUpperLevelsOnly) {
  for (const char* kind : {"A", "Q"}) {
    auto w = open(kind);
    ASSERT_EQ(w->cbb_siNm->count(), 18);
    EXPECT_EQ(w->cbb_siNm->itemText(0), QString());
    EXPECT_EQ(w->cbb_siNm->itemText(8), QStringLiteral("세종특별자치시"));
    EXPECT_EQ(w->cbb_siNm->currentIndex(), 0);
    EXPECT_EQ(w->cbb_siNm->lineEdit()->placeholderText(), QStringLiteral("권역 선택/입력"));
    EXPECT_EQ(w->pnl_company->isVisible(), kind[0] == 'Q') << kind;
    EXPECT_EQ(w->tag(), 4100);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    if (kind[0] == 'Q') AlertTest::shot(*w, "find_zone_upper.png");
  }
  auto w = open();
  const ColumnGrid& g = *w->cg_address;
  const QStringList headers{"선택", "권 역", "시 / 구 / 군", "읍 / 면 / 동", "리"};
  const QList<int> widths{40, 140, 160, 130, 80};
  // The loop follows the grid's own column count while both lists hold five entries: a column
  // added to the picker needs a header and a width here, or the index runs past the end of the
  // lists.
  for (int c = 0; c < g.colCount(); ++c) {
    EXPECT_EQ(g.columnHeader(c), headers[c]);
    EXPECT_EQ(g.colWidth(c), widths[c]);
  }
  EXPECT_EQ(g.defaultRowHeight(), 28);
}

TEST_F(FindZoneTest, TheKeywordGoesOutAsTheDistrictOrInSejongAsTheTown) {
  auto w = open();
  // The order of the cases matters: the two refused ones come last, so the count of 12 after the
  // loop is that of the zones the Seoul search found. Blanks around either field are cut, " 한솔 "
  // going out as "한솔", and a keyword of three blanks is refused.
  const struct {
    const char* province;
    const char* keyword;
    const char* body;  // nullptr: refused, nothing sent
    const char* firstTown;
  } cases[] = {
      {"세종특별자치시", " 한솔 ", R"({"siNm":"세종특별자치시","emdNm":"한솔"})", "한솔동"},
      {" 서울특별시 ", "강남", R"({"siNm":"서울특별시","sggNm":"강남"})", "개포동"},
      {"서울특별시", "   ", nullptr, nullptr},
      {"", "강남", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    w->Alert->clearMessages();
    search(*w, c.province, c.keyword);
    if (!c.body) {
      EXPECT_EQ(server_.receivedCount(searchCode), 0u) << c.province;
      EXPECT_TRUE(says(w->Alert, "지역찾기", "권역 및 검색지역을 입력하세요.")) << c.province;
      continue;
    }
    EXPECT_EQ(sent(searchCode), c.body);
    EXPECT_EQ(column(*w->cg_address, "emdNm").first(), QString::fromUtf8(c.firstTown));
    EXPECT_EQ(ticks(*w).count(true), 0);
  }
  // The refusals left the last zones.
  EXPECT_EQ(column(*w->cg_address, "sggNm").size(), 12);
}

TEST_F(FindZoneTest, AllTicksEveryZoneFoundAndNothingOnAnEmptyGrid) {
  auto w = open();
  // This click leaves "전체" ticked with no zone to tick. The search below unticks it, and so the
  // next click ticks both zones instead of clearing them.
  w->cb_all->click();
  EXPECT_EQ(ticks(*w), QList<bool>{false});
  search(*w, "세종특별자치시", "동");
  ASSERT_EQ(column(*w->cg_address, "emdNm"), (QStringList{"한솔동", "도담동"}));
  EXPECT_FALSE(w->cb_all->isChecked()) << "a search unticks it";
  w->cb_all->click();
  EXPECT_EQ(ticks(*w), (QList<bool>{true, true}));
  w->cb_all->click();
  EXPECT_EQ(ticks(*w), (QList<bool>{false, false}));
}

TEST_F(FindZoneTest, ZonesTheCompanyHasOrNoCompanySendNothing) {
  settings_.names = {region("서울특별시", "강남구", "역삼동"), region("서울특별시", "강남구", "도곡동")};
  auto w = open();
  search(*w, "서울특별시", "강남");
  server_.clearReceived();
  w->btn_save->click();  // nothing ticked
  EXPECT_TRUE(says(w->errAlert, "지역찾기", "중복자료 또는 선택되지 않았습니다."));
  tick(*w, "역삼동");
  tick(*w, "도곡동");
  // The same text is expected twice, so the first message has to go before the second save. Both
  // zones ticked by then are in settings_.names, which leaves nothing to add.
  w->errAlert->clearMessages();
  w->btn_save->click();
  EXPECT_TRUE(says(w->errAlert, "지역찾기", "중복자료 또는 선택되지 않았습니다."));
  tick(*w, "개포동");
  // With 개포동 ticked there is a zone the list lacks, so the refusal that follows comes from the
  // empty company number and not from the ticks.
  w->edt_companyNo->clear();
  w->btn_save->click();
  EXPECT_TRUE(says(w->errAlert, "지역찾기", "업체정보가 없습니다."));
  // Waiting before the count gives a request sent by mistake the time to arrive; without it a
  // count of zero would prove little.
  settle();
  EXPECT_EQ(server_.receivedCount(editCode), 0u);
  EXPECT_EQ(settings_.reloads, 0);
}

TEST_F(FindZoneTest, ThreeNewZonesReloadTheListAndEachIsConfirmed) {
  settings_.names = {region("서울특별시", "강남구", "역삼동")};
  auto w = open();
  search(*w, "서울특별시", "강남");
  // Four zones are ticked out of order, among them 역삼동, which settings_.names has. The body holds
  // the other three as 개포동, 논현동, 청담동, so it does not follow the order of the ticks.
  for (const char* town : {"청담동", "개포동", "역삼동", "논현동"}) tick(*w, town);
  const QList<bool> ticked = ticks(*w);
  w->btn_save->click();
  EXPECT_EQ(sent(editCode),
            R"({"companyNo":300,"regions":[{"siNm":"서울특별시","sggNm":"강남구","emdNm":"개포동","liNm":""},)"
            R"({"siNm":"서울특별시","sggNm":"강남구","emdNm":"논현동","liNm":""},)"
            R"({"siNm":"서울특별시","sggNm":"강남구","emdNm":"청담동","liNm":""}]})");
  ASSERT_TRUE(server_.waitReceived(noticeCode, 3));
  settle();
  EXPECT_EQ(settings_.reloads, 1);
  std::vector<std::string> notices;
  for (const auto& p : server_.received(noticeCode)) notices.push_back(p.body().toJson());
  // The texts differ just in the two-digit regionNo, so sorting them as strings puts 13, 14 and 15
  // in number order.
  std::sort(notices.begin(), notices.end());  // they run in parallel
  EXPECT_EQ(notices, (std::vector<std::string>{R"({"page":0,"size":1,"regionNo":13})",
                                               R"({"page":0,"size":1,"regionNo":14})",
                                               R"({"page":0,"size":1,"regionNo":15})"}));
  EXPECT_TRUE(says(w->Alert, "지역추가", "완료되었습니다."));
  // The dialog stays with its ticks.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ticks(*w), ticked);
  AlertTest::shot(*w, "find_zone.png");
}

TEST_F(FindZoneTest, ARefusedAdditionOrSearchAndAStoppedServerChangeNeitherList) {
  auto w = open();
  search(*w, "서울특별시", "강남");
  tick(*w, "개포동");
  server_.script(searchCode, Answer::fail("1002", "검색 실패"));
  search(*w, "세종특별자치시", "동");
  EXPECT_TRUE(says(w->errAlert, "지역찾기", "검색 실패"));
  EXPECT_EQ(column(*w->cg_address, "emdNm").size(), 12) << "a failed search keeps the zones";

  const QList<bool> ticked = ticks(*w);
  server_.script(editCode, Answer::fail("1001", "지역 등록 실패"));
  w->btn_save->click();
  settle();
  EXPECT_TRUE(says(w->errAlert, "지역추가", "지역 등록 실패"));
  EXPECT_EQ(ticks(*w), ticked);

  // No answer leaves the header empty: the unnamed-error text under each title.
  server_.stop();
  for (const char* title : {"지역추가", "지역찾기"}) {
    // Cleared first, so the wait below ends on the message of this round and not on one left from
    // before.
    w->errAlert->clearMessages();
    if (QString::fromUtf8(title) == QStringLiteral("지역추가"))
      w->btn_save->click();
    else
      QTest::keyClick(w->edt_keyword, Qt::Key_Return);
    ASSERT_TRUE(TestWait::func_Until([&] { return !AlertTest::last(w->errAlert).isEmpty(); }, 20000)) << title;
    EXPECT_TRUE(says(w->errAlert, title, func_ResultText(THeader{}).toUtf8().constData())) << title;
  }
  EXPECT_EQ(ticks(*w), ticked);
  EXPECT_EQ(settings_.reloads, 0);
  EXPECT_TRUE(settings_.added.isEmpty());
  EXPECT_EQ(server_.receivedCount(noticeCode), 0u);
}
