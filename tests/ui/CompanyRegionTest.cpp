// The company regions against the stand-in's demo regions, the map window a
// fake recording each page call: the list, a row opened in the editor, the
// local refusals of a save, a save's request and the row it gives, the share
// of a percentage region, failures that keep everything, removal, and what
// the map window's pin and type change do.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "core/RequestPool.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "net/ApiUtils.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/CompanyRegionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

// The open map window: each page call as "call argument".
class FakeMap : public QWidget, public IMapControl {
 public:
  // Centre and rider calls are not recorded, so the exact call lists in the tests hold region
  // calls alone.
  void proc_SetCenter(const TPointDto&) override {}
  void proc_SetUIRiderAssigned(const QString&) override {}
  // The fake records the question and gives no answer. A test plays the page's answer itself by
  // calling `proc_SetPoints`.
  void proc_GetRegionPolygon() override { calls << QStringLiteral("getRegionPolygon"); }
  void proc_GetRegionPolygonRemove(qint64 no) override { calls << QStringLiteral("removeRegionPolygon %1").arg(no); }
  void proc_GetRegionPolygonRemoveMarker() override { calls << QStringLiteral("removeRegionMarker"); }
  void proc_SaveRegionPolygonEdit(const ApiUtils::JsonValue& v) override { add("saveRegionPolygonEdit", v); }
  void proc_SetRegionPolygonEdit(const ApiUtils::JsonValue& v) override { add("addRegionEdit", v); }
  void proc_SetRegionPolygonSelected(const ApiUtils::JsonValue& v) override { add("setRegionPolygonSelected", v); }
  void proc_SetRegionPolylineMode(const QString& mode) override { calls << QStringLiteral("mode ") + mode; }
  void proc_SetUIRegionPolygonAll(const ApiUtils::JsonValue& v) override { add("addRegionPolygonAll", v); }
  void proc_SetUIRegionPolygonAllRemove() override { calls << QStringLiteral("removeRegionPolygonAll"); }
  QStringList calls;

 private:
  // Gives one string such as `addRegionEdit {"no":32,...`, so a test can check the call and the
  // start of its argument with one `startsWith`.
  void add(const char* name, const ApiUtils::JsonValue& v) {
    calls << QString::fromLatin1(name) + QLatin1Char(' ') + v.toJsonText();
  }
  // Registers the fake under the map window's kind, which is how the form reaches it without a
  // real `TMapControlF`. As a member it ends together with the fake.
  TFormRegistration registration_{this, func_FormKind<TMapControlF>()};
};

// Four corners in the JSON form in which the page reports a drawn region: exactly the minimum for
// a save.
const QString square =
    QStringLiteral(R"([{"lng":127.01,"lat":37.51},{"lng":127.02,"lat":37.51},{"lng":127.02,"lat":37.52},)"
                   R"({"lng":127.01,"lat":37.52}])");

class CompanyRegionTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 13;
      s.company.no = 300;
      s.company.kindCode = QStringLiteral("A");
    });
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) "
                                     "values (300, '역삼지점', 'A', 'Y', 100)")));
  }
  void TearDown() override {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    // The form goes here, while the fake map is still registered. Left to the members' own
    // destruction, `map_` would go first, because it is declared after `form_`.
    form_.reset();
    StandInCacheFixture::TearDown();
  }

  // The form shown, its list in.
  TCompanyRegionF& form() {
    // Created late, so that the login and the company row from SetUp are there when the form asks
    // for its list. Later calls return the same form without waiting again.
    if (!form_) {
      form_ = std::make_unique<TCompanyRegionF>();
      form_->show();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !cell(1, &TCompanyRegionCols::no).isEmpty(); }, 15000));
    }
    return *form_;
  }
  // The column is named by a pointer to a member of the form's column record, so the tests do not
  // depend on column positions. It reads `form_` directly, so `form()` must have run before.
  QString cell(int row, int TCompanyRegionCols::*member) const {
    return form_->cg_companyRegion->cells(form_->regionCols().*member, row);
  }
  // The search starts at row 1, below the heading. A name that is not in the list gives -1.
  int rowOf(const QString& name) const {
    return form_->cg_companyRegion->findRow(form_->regionCols().name, name, 1);
  }
  QStringList names() const {
    QStringList out;
    for (int r = 1; r < form_->cg_companyRegion->rowCount(); ++r) out << cell(r, &TCompanyRegionCols::name);
    return out;
  }
  void click(int row) {
    // Emitting the signal does not move the selection by itself, so the row is made current first,
    // as a real click would do.
    form().cg_companyRegion->setCurrentRow(row);
    emit form().cg_companyRegion->clickCell(row, form().regionCols().name);
  }
  // A new region in the editor; `points` come as the page's answer.
  void enter(const QString& name, double fee, double share, bool percent) {
    // Old messages must go first, or `saved()` would be satisfied at once by the text of an
    // earlier save.
    clearAlerts();
    // Cancel comes before the fields are filled: it drops the number of a region opened earlier,
    // which would turn the save into an update.
    form().btn_cancel->click();
    form().edt_name->setText(name);
    form().edt_fee->setValue(fee);
    // A click toggles the box, so it is clicked just when its state differs from the wanted one.
    // Using a click rather than setting the state lets the form react as it does for a user.
    if (form().cb_orderDeliveryCompannyFeeUnit->isChecked() != percent) form().cb_orderDeliveryCompannyFeeUnit->click();
    form().edt_orderDeliveryCompannyFee->setValue(share);
  }
  void clearAlerts() {
    form().Alert->clearMessages();
    form().errAlert->clearMessages();
  }
  // An empty string stands for "no message yet", so a wait that looks for a text in it simply goes
  // on.
  static QString last(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  // Counts the edit requests received so far in the whole test, which is why callers take the
  // number before an action and compare afterwards.
  std::size_t edits() const { return server_.received("COMPANY_REGION_EDIT_REQUEST").size(); }
  // True when the success text appears and exactly one more edit request has arrived than
  // `before`. A save sent twice fails as surely as one not sent. The alert must be empty when the
  // save starts.
  bool saved(std::size_t before) {
    return QTest::qWaitFor([&] { return last(form().Alert).contains(QStringLiteral("등록 되었습니다.")); }, 15000) &&
           edits() == before + 1;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TCompanyRegionF> form_;
  FakeMap map_;
};

// Walks one form through its states in order: list loaded, row opened, drawing on, all regions
// shown, panel unpinned, map type changed. Each part starts from the state the one before it left.
TEST_F(CompanyRegionTest, TheListAndARowOpenedInTheEditorAndOnThePage) {
  EXPECT_EQ(form().ccbb_companies->tag(), 300);
  EXPECT_EQ(names(), (QStringList{"역삼1동", "테헤란로 북측", "선릉 외곽"}));
  EXPECT_EQ(server_.received("COMPANY_REGIONS_INFO_REQUEST").at(0).body().toJson(), R"({"companyNo":300})");
  EXPECT_EQ(form().cg_companyRegion->currentRow(), 1);
  EXPECT_TRUE(form().edt_no->text().isEmpty()) << "row 1 selected, not loaded";
  EXPECT_FALSE(form().btn_save->isEnabled());
  EXPECT_FALSE(form().cb_companyRegionEditYn->isEnabled());

  const int row = rowOf(QStringLiteral("테헤란로 북측"));
  EXPECT_EQ(cell(row, &TCompanyRegionCols::orderDeliverCompanyFee), "200");
  EXPECT_EQ(cell(row, &TCompanyRegionCols::rejectRain), "Y");
  // Cleared just before the click, so the count of one below covers this click alone.
  map_.calls.clear();
  click(row);
  EXPECT_EQ(form().edt_no->text(), "32");
  EXPECT_EQ(form().edt_name->text(), "테헤란로 북측");
  EXPECT_EQ(form().edt_fee->value(), 1000);
  EXPECT_EQ(form().edt_orderDeliveryCompannyFee->value(), 200);
  EXPECT_EQ(form().edt_orderDeliveryCompannyFee->suffix(), "원");
  EXPECT_TRUE(form().cb_rejectRain->isChecked());
  EXPECT_EQ(form().cb_rejectRain->toolTip(), "Y");
  EXPECT_TRUE(form().btn_remove->isEnabled());
  EXPECT_EQ(form().cg_points->rowCount(), 6);
  ASSERT_EQ(map_.calls.size(), 1);
  EXPECT_TRUE(map_.calls[0].startsWith(
      R"(setRegionPolygonSelected {"no":32,"name":"테헤란로 북측","fee":1000,"fixFeeYn":false,"regions":[{"lng":)"))
      << map_.calls[0].toStdString();

  // Drawing on (the panel pinned): the row opens for editing and "입 력" works.
  form().proc_SetDrawingAllowed(true);
  map_.calls.clear();
  form().cb_companyRegionEditYn->click();
  // `value()` gives an empty string when the call is absent, so a missing call fails the check
  // instead of reading past the end of the list.
  EXPECT_EQ(map_.calls.value(0), "mode 1");
  EXPECT_TRUE(map_.calls.value(1).startsWith("addRegionEdit {\"no\":32"));
  EXPECT_TRUE(form().btn_save->isEnabled());
  map_.calls.clear();
  form().btn_save->click();
  // With drawing on, the save button sends no region yet. It asks the page for the polygon, and
  // the request follows when the answer comes in through `proc_SetPoints`.
  EXPECT_EQ(map_.calls, QStringList{"getRegionPolygon"});

  // Show all: the list with "no" and "fee" as texts.
  map_.calls.clear();
  form().cb_companyRegionPolygonAll->click();
  ASSERT_EQ(map_.calls.size(), 1);
  EXPECT_TRUE(map_.calls[0].startsWith(R"(addRegionPolygonAll [{"no":"31","name":"역삼1동","fee":"500","fixFeeYn":false,)"));
  form().cb_companyRegionPolygonAll->click();
  EXPECT_EQ(map_.calls.last(), "removeRegionPolygonAll");

  // Unpinned: drawing stops; a type change unticks both boxes.
  form().proc_SetDrawingAllowed(false);
  EXPECT_FALSE(form().cb_companyRegionEditYn->isChecked());
  EXPECT_FALSE(form().cb_companyRegionEditYn->isEnabled());
  EXPECT_FALSE(form().btn_save->isEnabled());
  form().proc_SetDrawingAllowed(true);
  // Both boxes are ticked again, so that the type change has something to untick.
  form().cb_companyRegionEditYn->click();
  form().cb_companyRegionPolygonAll->click();
  ASSERT_TRUE(form().btn_save->isEnabled());
  form().proc_MapTypeChanged();
  EXPECT_FALSE(form().cb_companyRegionEditYn->isChecked());
  EXPECT_FALSE(form().cb_companyRegionPolygonAll->isChecked());
  EXPECT_FALSE(form().btn_save->isEnabled()) << "\"입 력\" stays enabled with drawing unticked";
}

// Runs a table of saves on both sides of each limit. An entry with an empty text must be sent, and
// the others must show their text and send nothing.
TEST_F(CompanyRegionTest, LocalRefusalsSendNothing) {
  form();
  // Drops the closing bracket of the square and adds a fifth corner, so that one can be ticked as
  // deleted and four still remain.
  const QString fivePointsOneDeleted = square.left(square.size() - 1) + QStringLiteral(R"(,{"lng":127.015,"lat":37.525}])");
  const struct {
    const char* name;
    double fee;
    // An amount in won, or a percentage when `percent` is set.
    double share;
    bool percent;
    QString points;
    int tickDeleted;  // a row of the points grid to tick "삭제"; 0: none
    QString text;     // empty: sent
  } cases[] = {
      {"fee equals share", 3000, 3000, false, square, 0, {}},
      {"share above fee", 3000, 3001, false, square, 0, "할증금액보다 업체수익이 큽니다."},
      {"percent with no fee", 0, 50, true, square, 0, {}},
      {"three points", 1000, 0, false, square.left(square.lastIndexOf(u',')) + u']', 0, "포인트 4개 이상 설정하세요."},
      {"four kept of five", 1000, 0, false, fivePointsOneDeleted, 2, {}},
      {"three kept of four", 1000, 0, false, square, 2, "포인트 4개 이상 설정하세요."},
  };
  int n = 0;
  // The share is refused when it is greater than the fee, not when it is equal: 3000 of 3000 goes
  // out, 3001 of 3000 does not. A percentage is not compared with the fee, so 50 percent of a fee
  // of 0 is sent.
  for (const auto& c : cases) {
    const std::size_t before = edits();
    // Each case gets a name of its own, from the running number.
    enter(QStringLiteral("구역%1").arg(++n), c.fee, c.share, c.percent);
    if (c.tickDeleted == 0) {
      form().proc_SetPoints(c.points, 1);  // the page's answer
    } else {
      // With 0 the points just fill the grid, which leaves time to tick a row before the save is
      // called. With 1, as above, the save follows at once.
      form().proc_SetPoints(c.points, 0);
      // A ticked row does not count towards the four. Row 2 of five leaves four, which is sent;
      // row 2 of four leaves three, which is refused.
      form().cg_points->setCheckBoxState(form().pointCols().checkbox, c.tickDeleted, true);
      form().proc_SaveCompanyRegionEdit();
    }
    if (c.text.isEmpty()) {
      EXPECT_TRUE(saved(before)) << c.name;
      form().Alert->clearMessages();
    } else {
      // Checked without waiting: a local refusal is already shown when the call returns.
      EXPECT_TRUE(last(form().Alert).contains(c.text)) << c.name << " " << last(form().Alert).toStdString();
      EXPECT_EQ(edits(), before) << c.name;
    }
  }

  // No company.
  form().ccbb_companies->setTag(0);
  enter(QStringLiteral("구역X"), 1000, 0, false);
  const std::size_t before = edits();
  // Name, fee and corners are all valid here, so the missing company is the one thing left to
  // refuse.
  form().proc_SetPoints(square, 1);
  EXPECT_TRUE(last(form().Alert).contains("필수 정보가 없습니다.[업체정보]"));
  EXPECT_EQ(edits(), before);
}

// Follows a percentage region through its whole life: entered, sent, listed, reloaded, opened
// again and sent as an update.
TEST_F(CompanyRegionTest, ASaveSendsTheRegionAndItsRowIsSortedAndSelected) {
  form();
  std::size_t before = edits();
  enter(QStringLiteral("B"), 3000, 12.7, true);
  form().cb_fixFeeYn->click();
  map_.calls.clear();
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(saved(before));
  const auto sent = server_.received("COMPANY_REGION_EDIT_REQUEST").back().body();
  // The shape holds the key names, their order and their types. A new region has no "no" among
  // them.
  EXPECT_EQ(sent.shape(),
            "{companyNo:number,name:string,fee:number,fixFeeYn:boolean,reject:boolean,orderDeliverCompanyFeeUnit:string,"
            "orderDeliverCompanyFee:number,rejectRain:boolean,rejectSnow:boolean,points:[{lng:number,lat:number},"
            "{lng:number,lat:number},{lng:number,lat:number},{lng:number,lat:number}]}");
  // A percentage travels as a fraction: 12.7 entered is sent as 12.7 / 100 = 0.127, while the list
  // goes on showing 12.7.
  EXPECT_DOUBLE_EQ(sent["orderDeliverCompanyFee"].asDouble(), 0.127);
  EXPECT_EQ(sent["companyNo"].asInt(), 300);
  const int row = rowOf(QStringLiteral("B"));
  ASSERT_GT(row, 0);
  EXPECT_EQ(form().cg_companyRegion->currentRow(), row);
  EXPECT_EQ(cell(row, &TCompanyRegionCols::orderDeliverCompanyFee), "12.7");
  EXPECT_EQ(cell(row, &TCompanyRegionCols::fixFeeYn), "Y");
  EXPECT_TRUE(form().edt_no->text().isEmpty()) << "the editor is cleared";
  // This check also guards the index below, since it proves that the list of calls is not empty.
  // The saved polygon is handed to the page first.
  ASSERT_TRUE(map_.calls.contains(QStringLiteral("removeRegionMarker")));
  EXPECT_TRUE(map_.calls[0].startsWith(QStringLiteral("saveRegionPolygonEdit {\"no\":") ))
      << map_.calls[0].toStdString();

  // A second one sorts before it without regard to case.
  before = edits();
  enter(QStringLiteral("a"), 1000, 0, false);
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(saved(before));
  // By character code "B" would come before "a". This order shows that the list ignores case.
  EXPECT_EQ(names().mid(0, 2), (QStringList{"a", "B"}));
  EXPECT_EQ(form().cg_companyRegion->currentRow(), 1);

  // 12.7 percent stays 12.7 after a reload and goes out as 0.127 again.
  form().ccbb_companiesChange();
  // This shows just that the request arrived. The grid may still hold the old rows, hence the
  // second wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.received("COMPANY_REGIONS_INFO_REQUEST").size() == 2; }, 15000));
  // The list comes in the stand-in's order: "B" before "a", as they were stored.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("a")) > rowOf(QStringLiteral("B")); }, 15000));
  const int reloaded = rowOf(QStringLiteral("B"));
  EXPECT_EQ(cell(reloaded, &TCompanyRegionCols::orderDeliverCompanyFee), "12.7");
  click(reloaded);
  EXPECT_EQ(form().edt_orderDeliveryCompannyFee->value(), 12.7);
  EXPECT_EQ(form().edt_orderDeliveryCompannyFee->suffix(), "%");
  // This save does not go through `enter()`, which would empty the editor, so the alerts are
  // cleared by hand. The opened region keeps its number, and the request becomes an update.
  clearAlerts();
  before = edits();
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(saved(before));
  const auto again = server_.received("COMPANY_REGION_EDIT_REQUEST").back().body();
  EXPECT_DOUBLE_EQ(again["orderDeliverCompanyFee"].asDouble(), 0.127);
  EXPECT_TRUE(again.has("no")) << "an update names its region";
}

TEST_F(CompanyRegionTest, ARegionNamedWithTagsShowsItsNameAsWritten) {
  // Read as rich text this would show as "북측 & 외곽" in red. The tags and the ampersand have to stay
  // visible.
  const QString name = QStringLiteral("<font color=red>북측</font> & 외곽");
  form();
  const std::size_t before = edits();
  enter(name, 1000, 0, false);
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(saved(before));
  const int row = rowOf(name);
  ASSERT_GT(row, 0);
  // `rowOf` has already matched the cell's stored text; this compares the text the grid shows for
  // it.
  EXPECT_EQ(GridTest::shownText(*form().cg_companyRegion, form().regionCols().name, row), name);
}

// Four failures on one form: a refused save, a refusal before sending, a refused list and a
// stopped server. The stop comes last because the server is not started again.
TEST_F(CompanyRegionTest, FailuresKeepTheGridTheEditorAndThePage) {
  form();
  const QStringList rows = names();
  enter(QStringLiteral("새구역"), 1000, 0, false);
  // The server answers the save with this failure, whose text must then appear in the error alert
  // under the save's title.
  server_.script("COMPANY_REGION_EDIT_REQUEST", Answer::fail("1001", "구역 저장 실패"));
  map_.calls.clear();
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !last(form().errAlert).isEmpty(); }, 15000));
  EXPECT_TRUE(last(form().errAlert).contains("구역설정"));
  EXPECT_TRUE(last(form().errAlert).contains("구역 저장 실패"));
  EXPECT_EQ(names(), rows);
  EXPECT_EQ(form().edt_name->text(), "새구역");
  // The page is told nothing after a failed save, so neither the drawn polygon nor its markers are
  // touched.
  EXPECT_TRUE(map_.calls.isEmpty());

  // The service's own refusal: no name.
  form().errAlert->clearMessages();
  form().edt_name->clear();
  const std::size_t before = edits();
  // The corners are valid and just the name is missing. The refusal comes through the error alert,
  // not `Alert` as the form's own checks do, and no request leaves.
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !last(form().errAlert).isEmpty(); }, 15000));
  EXPECT_TRUE(last(form().errAlert).contains("구역명이 없거나 구역선택이 4개소 미만입니다."));
  EXPECT_EQ(edits(), before);

  // A refused list keeps the rows.
  server_.script("COMPANY_REGIONS_INFO_REQUEST", Answer::fail("1001", "목록 실패"));
  form().errAlert->clearMessages();
  form().ccbb_companiesChange();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !last(form().errAlert).isEmpty(); }, 15000));
  EXPECT_TRUE(last(form().errAlert).contains("업체 구역 목록"));
  EXPECT_EQ(names(), rows);

  // A stopped stand-in.
  form().edt_name->setText(QStringLiteral("새구역"));
  form().errAlert->clearMessages();
  server_.stop();
  form().proc_SetPoints(square, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !last(form().errAlert).isEmpty(); }, 20000));
  // No answer leaves the header empty: the unnamed-error text under the save's title.
  EXPECT_TRUE(last(form().errAlert).contains("구역설정"));
  // A default header goes through the same text function the form's message is expected to come
  // from, so the test does not repeat the wording.
  EXPECT_TRUE(last(form().errAlert).contains(func_ResultText(THeader{}))) << last(form().errAlert).toStdString();
  EXPECT_EQ(names(), rows);
  EXPECT_EQ(form().edt_name->text(), "새구역");
}

TEST_F(CompanyRegionTest, RemoveAsksFirstAndTakesTheRowAndThePolygonAway) {
  ScopedMessageDialog dialog;
  form();
  // The button is enabled by hand because a click on a disabled button does nothing. This way the
  // click reaches the handler, which must cope with an editor that holds no region.
  form().btn_remove->setEnabled(true);
  form().btn_remove->click();  // an empty editor: nothing
  EXPECT_TRUE(dialog.shown.isEmpty());

  click(rowOf(QStringLiteral("선릉 외곽")));
  dialog.answers = {ScriptedMessageDialog::kCancel};
  form().btn_remove->click();
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].title, "구역삭제");
  EXPECT_EQ(dialog.shown[0].instruction, "삭제하시겠습니까?");
  // Waits for pending work to finish first. Checked at once, a request that was merely late would
  // pass as not sent.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(server_.received("COMPANY_REGION_REMOVE_REQUEST").empty());

  map_.calls.clear();
  form().btn_remove->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return last(form().Alert).contains("삭제되었습니다."); }, 15000));
  EXPECT_EQ(server_.received("COMPANY_REGION_REMOVE_REQUEST").at(0).body().toJson(), R"({"no":33})");
  EXPECT_EQ(rowOf(QStringLiteral("선릉 외곽")), -1);
  // The exact list also fixes the order: the polygon with the removed region's number goes first,
  // then the markers.
  EXPECT_EQ(map_.calls, (QStringList{"removeRegionPolygon 33", "removeRegionMarker"}));
  EXPECT_TRUE(form().edt_no->text().isEmpty());
  // With the editor empty again there is nothing left to remove.
  EXPECT_FALSE(form().btn_remove->isEnabled());
}

}  // namespace
