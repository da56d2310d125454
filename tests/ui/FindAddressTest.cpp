// The address search against the stand-ins of the geocoder and the Kakao
// address search: the query, the fallback to the second service, one empty
// row when both find nothing, what "선택" writes into each opener (fake
// openers under the openers' class names), Esc, and closing while a search
// is out.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "core/RequestPool.h"
#include "services/ServiceTestSupport.h"
#include "services/ServiceWorker.h"
#include "support/ScriptedMessageDialog.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/OutsideWeb.h"
#include "ui/OutsideWebSupport.h"
#include "ui/AlertTestSupport.h"
#include "ui/FakeOpener.h"
#include "ui/maps/FindAddressFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

using standin::OutsideWeb;

namespace {

const char* const naverKeyId = "abcde12345";
const char* const naverKey = "n4v3rk3y0123456789abcdefghijklmnopqrstuv";
const char* const kakaoKey = "0123456789abcdef0123456789abcdef";

// A geocoder address of 역삼로 120 / 역삼동 824-1.
const char* const yeoksamGeocode =
    R"([{"roadAddress":"서울특별시 강남구 역삼로 120","jibunAddress":"서울특별시 강남구 역삼동 824-1",)"
    R"("addressElements":[{"types":["SIDO"],"longName":"서울특별시"},{"types":["SIGUGUN"],"longName":"강남구"},)"
    R"({"types":["DONGMYUN"],"longName":"역삼동"},{"types":["RI"],"longName":""},)"
    R"({"types":["ROAD_NAME"],"longName":"역삼로"},{"types":["BUILDING_NUMBER"],"longName":"120"},)"
    R"({"types":["BUILDING_NAME"],"longName":"역삼빌딩"},{"types":["LAND_NUMBER"],"longName":"824-1"}],)"
    R"("x":"127.0338","y":"37.4961"}])";

// A Kakao document with a lot-number part only (a field without a road).
const char* const lotOnlyKakao =
    R"([{"address":{"address_name":"경기도 화성시 봉담읍 상리 12-3","region_1depth_name":"경기도",)"
    R"("region_2depth_name":"화성시","region_3depth_name":"봉담읍 상리","main_address_no":"12",)"
    R"("sub_address_no":"3","mountain_yn":"N"},"road_address":null,"x":"126.95","y":"37.2175"}])";

// A Kakao document with both parts; its road part has a blank "roadRiNm".
const char* const bothKakao =
    R"([{"address":{"address_name":"서울 강남구 도곡동 411","region_1depth_name":"서울",)"
    R"("region_2depth_name":"강남구","region_3depth_name":"도곡동","main_address_no":"411",)"
    R"("sub_address_no":"0","mountain_yn":"N"},"road_address":{"address_name":"서울 강남구 언주로 30",)"
    R"("region_1depth_name":"서울","region_2depth_name":"강남구","region_3depth_name":"도곡동",)"
    R"("road_name":"언주로","main_building_no":"30","sub_building_no":"0","building_name":"도곡렉슬"},)"
    R"("x":"127.0465","y":"37.4884"}])";


// The opener's edits hold "old" before the choice.
void markOld(FakeOpener& opener, const QStringList& names) {
  // Each name must be one the opener was built with: edit() returns null for an unknown name, and
  // this line would dereference it.
  for (const QString& n : names) opener.edit(n)->setText(QStringLiteral("old"));
}

// The order of the seven values has to match plainNames and sideNames, since the tests compare
// them position by position.
QStringList seven(const QString& address, const QString& bunji, const QString& detail, const QString& street,
                  const QString& building, const QString& lng, const QString& lat) {
  return {address, bunji, detail, street, building, lng, lat};
}
// The parameter exists because the shop window calls its building edit edt_addressBuildingNo,
// while the other plain openers use the default name.
QStringList plainNames(const char* building = "edt_addressBuilding") {
  return {"edt_address", "edt_addressBunji", "edt_addressDetail", "edt_addressStreet", QString::fromLatin1(building),
          "edt_lng",     "edt_lat"};
}
// Puts the side between prefix and part: "pickup" gives edt_pickupAddress, edt_pickupAddressBunji
// and so on to edt_pickupLat.
QStringList sideNames(const QString& side) {
  QStringList out;
  for (const char* part : {"Address", "AddressBunji", "AddressDetail", "AddressStreet", "AddressBuilding", "Lng", "Lat"})
    out << QStringLiteral("edt_") + side + QString::fromLatin1(part);
  return out;
}

// The search form is created on first use by form(), so a test can put its opener and prepared
// answers in place beforehand.
class FindAddressTest : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    web_ = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{naverKeyId, naverKey, kakaoKey});
    ServiceTest::useOutsideWeb(server_, QString::fromLatin1(naverKeyId), QString::fromLatin1(naverKey),
                               QString::fromLatin1(kakaoKey));
    // The geocoder knows just this address. The others are registered with the second service
    // alone, so searching for them has to go through the fallback.
    web_->addGeocode("역삼로 120", yeoksamGeocode);
    web_->addKakao("경기도 봉담읍 상리 12-3", lotOnlyKakao);
    web_->addKakao("언주로 30", bothKakao);
    web_->addKakao("도곡동", bothKakao);
    // A second document under the same query adds to the first, which gives that search two rows
    // in the order of registration.
    web_->addKakao("도곡동", lotOnlyKakao);
  }
  void TearDown() override {
    // The form goes first, then the workers get up to 10 seconds to finish, and the server is
    // taken down last; a worker still running would otherwise outlive what it talks to.
    form_.reset();
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    StandInFixture::TearDown();
  }

  // The tag counts only when the form is created; later calls return the existing form and ignore
  // it. To change the code, a test resets form_ first.
  TFindAddressF& form(qint32 tag = 0) {
    if (!form_) {
      form_ = std::make_unique<TFindAddressF>();
      form_->setTag(tag);
      form_->show();
    }
    return *form_;
  }
  // Searches `keyword` under `province` and waits for the grid.
  void search(const QString& keyword, const QString& province = QString()) {
    // The default empty province also clears one left over from an earlier search, which would
    // otherwise become part of the query.
    form().cbb_siNm->setCurrentText(province);
    form().edt_keyword->setText(keyword);
    QTest::keyClick(form().edt_keyword, Qt::Key_Return);
    // A failed ASSERT leaves this helper only, and the calling test goes on to its own checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().pending() == 0; }, 15000));
  }
  // The user's click on the "선택" button of a row.
  void choose(int row) {
    ColumnGrid* g = form().cg_address;
    // The button has no rectangle until the grid has laid out the row, so the click waits for one.
    // The rectangle is used in the coordinates of the viewport, which is where the click is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g->buttonRect(4, row).isEmpty(); }, 2000));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->buttonRect(4, row).center());
  }
  std::size_t geocodes() const { return server_.receivedWeb(OutsideWeb::geocodePath).size(); }
  std::size_t kakaos() const { return server_.receivedWeb(OutsideWeb::kakaoPath).size(); }

  std::unique_ptr<OutsideWeb> web_;
  std::unique_ptr<TFindAddressF> form_;
  ScopedMessageDialog dialogs_;
};

TEST_F(FindAddressTest, ShownWithTheProvincesAndABlankFirst) {
  TFindAddressF& f = form();
  EXPECT_EQ(f.windowTitle(), "주소찾기");
  EXPECT_EQ(f.size(), QSize(594, 571));
  // One blank entry and 17 provinces, so the last index is 17.
  ASSERT_EQ(f.cbb_siNm->count(), 18);
  EXPECT_EQ(f.cbb_siNm->currentIndex(), 0);
  EXPECT_EQ(f.cbb_siNm->itemText(0), "");
  EXPECT_EQ(f.cbb_siNm->itemText(1), "서울특별시");
  EXPECT_EQ(f.cbb_siNm->itemText(17), "충청북도");
  EXPECT_EQ(f.cbb_siNm->lineEdit()->placeholderText(), "권역 선택/입력");
  EXPECT_EQ(f.edt_keyword->placeholderText(), "강남대로 1, 코엑스");
  EXPECT_EQ(f.btn_search->text(), "검 색");
  // Columns 1 to 3 have no width: they carry the data of each row out of the user's sight, between
  // the address text and the button.
  const int widths[] = {475, 0, 0, 0, 80};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(f.cg_address->colWidth(c), widths[c]) << c;
  EXPECT_EQ(f.cg_address->fixedRows(), 0);
}

TEST_F(FindAddressTest, TheQueryIsProvinceAndKeywordTrimmedAndAnEmptyOneSendsNothing) {
  // Either part may stand alone, and an absent one leaves no blank behind; when both are given, a
  // single space joins them.
  const struct {
    const char* province;
    const char* keyword;
    const char* query;
  } cases[] = {{"경기도", "", "경기도"}, {"", "  역삼로 120 ", "역삼로 120"}, {"서울특별시", "역삼로 120", "서울특별시 역삼로 120"}};
  for (const auto& c : cases) {
    server_.clearReceived();
    search(QString::fromUtf8(c.keyword), QString::fromUtf8(c.province));
    const auto sent = server_.receivedWeb(OutsideWeb::geocodePath);
    ASSERT_EQ(sent.size(), 1u) << c.query;
    EXPECT_EQ(sent.at(0).queryValue("query"), c.query);
  }
  server_.clearReceived();
  form().cbb_siNm->setCurrentIndex(0);
  form().edt_keyword->setText(QStringLiteral("   "));
  // Uses the button where search() uses the Return key, so both ways of starting a search are
  // covered.
  form().btn_search->click();
  EXPECT_EQ(form().pending(), 0);
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "주소찾기");
  EXPECT_EQ(dialogs_.shown[0].kind, 1);
  EXPECT_EQ(dialogs_.shown[0].instruction, "검색할 명칭/주소를 입력하세요.");
  EXPECT_EQ(geocodes() + kakaos(), 0u);
}

TEST_F(FindAddressTest, TheAddressSearchAnswersWhatTheGeocoderLacksOrFailsOn) {
  search(QStringLiteral("역삼로 120"));
  EXPECT_EQ(kakaos(), 0u) << "the geocoder found it";
  ColumnGrid* g = form().cg_address;
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->cells(0, 0), "서울특별시 강남구 역삼동 824-1<br>서울특별시 강남구 역삼로 120");
  EXPECT_TRUE(g->cells(1, 0).startsWith(QStringLiteral("{\"jibun\":{\"jibunSiNm\":\"서울특별시\"")))
      << g->cells(1, 0).toStdString();
  // Columns 2 and 3 hold the lot part and the road part as bare JSON members, without outer
  // braces; column 1 is the two joined by a comma and wrapped into one object.
  EXPECT_EQ(g->cells(1, 0), QLatin1Char('{') + g->cells(2, 0) + QLatin1Char(',') + g->cells(3, 0) + QLatin1Char('}'));
  EXPECT_TRUE(g->cells(3, 0).startsWith(QStringLiteral("\"road\":{")));
  EXPECT_EQ(g->columnButton(4), "선택");

  server_.clearReceived();
  search(QStringLiteral("언주로 30"));
  // The geocoder is asked first and finds nothing, then the second service is asked once.
  EXPECT_EQ(geocodes(), 1u);
  EXPECT_EQ(kakaos(), 1u);
  EXPECT_EQ(g->cells(0, 0), "서울 강남구 도곡동 411<br>서울 강남구 언주로 30");

  server_.clearReceived();
  // This answer serves one request, after which the geocoder behaves as before.
  server_.routeOnce("GET", OutsideWeb::geocodePath, standin::WebAnswer::serverError());
  search(QStringLiteral("언주로 30"));
  EXPECT_EQ(kakaos(), 1u) << "a geocoder answering 500 falls back";
  EXPECT_EQ(g->cells(0, 0), "서울 강남구 도곡동 411<br>서울 강남구 언주로 30");

  // Now both services fail, one by a lost connection and one by an error answer, and the user sees
  // the same row as when nothing is found.
  server_.routeOnce("GET", OutsideWeb::geocodePath, standin::WebAnswer::dropConnection());
  server_.routeOnce("GET", OutsideWeb::kakaoPath, standin::WebAnswer::serverError());
  search(QStringLiteral("언주로 30"));
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->cells(0, 0), "자료가 없습니다.") << "the one row says nothing was found";
  for (int c = 1; c < 4; ++c) EXPECT_EQ(g->cells(c, 0), "") << c;
  EXPECT_EQ(g->columnButton(4), "") << "the empty row has nothing to choose";

  search(QStringLiteral("도곡동"));
  ASSERT_EQ(g->rowCount(), 2) << "one row per candidate, in their order";
  // A candidate without a road part keeps the line break, with nothing after it.
  EXPECT_EQ(g->cells(0, 1), "경기도 화성시 봉담읍 상리 12-3<br>");
  // The empty result took the button's text away, so a later search with results has to bring it
  // back.
  EXPECT_EQ(g->columnButton(4), "선택");
  AlertTest::shot(form(), "find_address.png");
}

TEST_F(FindAddressTest, EachCodeWritesItsOpenersSevenEditsAndCloses) {
  // The address edit ends with the district; the lot number, building name, road and building
  // number each go to their own edit.
  const QStringList yeoksam = seven("서울특별시 강남구 역삼동", "824-1", "역삼빌딩", "역삼로", "120", "127.0338", "37.4961");
  // The code decides which edits are written, not just the window: 8100 and 8101 share one opener
  // kind but fill different sets.
  const struct {
    qint32 code;
    TFormKind formClass;
    QStringList names;
  } cases[] = {
      {4100, func_FormKind<TShopCreateF>(), plainNames("edt_addressBuildingNo")},
      {6000, func_FormKind<TStaffCreateF>(), plainNames()},
      {6100, func_FormKind<TStaffCreateF>(), plainNames()},
      {7021, func_FormKind<TOrderCreateF>(), sideNames("pickup")},
      {8100, func_FormKind<TCompanyCreateF>(), plainNames()},
      {8101, func_FormKind<TCompanyCreateF>(), sideNames("center")},
      {8112, func_FormKind<TProductOrderF>(), plainNames()},
  };
  for (const auto& c : cases) {
    // Lives for one round, so the next code finds just the opener made for it.
    FakeOpener opener(c.formClass, c.names);
    opener.show();
    form(c.code);
    search(QStringLiteral("역삼로 120"));
    choose(0);
    EXPECT_EQ(opener.texts(c.names), yeoksam) << c.code;
    // The detail is "역삼빌딩", four characters long, so position 4 is its end.
    EXPECT_EQ(opener.edit(c.names[2])->cursorPosition(), 4) << "caret after the detail, " << c.code;
    EXPECT_FALSE(form().isVisible()) << c.code;
    // Without this, form() would hand the next round the old form with the old code.
    form_.reset();
  }
}

TEST_F(FindAddressTest, DeliveryChoiceMarksItsAddressAndLeavesThePickupAlone) {
  const QStringList pickup = sideNames("pickup");
  const QStringList delivery = sideNames("delivery");
  FakeOpener opener(func_FormKind<TOrderCreateF>(), pickup + delivery);
  // With "old" in all fourteen edits, a value written to the wrong side shows up, and so does an
  // edit that was skipped.
  markOld(opener, pickup + delivery);
  form(7022);
  search(QStringLiteral("언주로 30"));
  choose(0);
  // A sub number of "0" adds nothing: lot 411 and 0 gives "411", and building 30 and 0 gives "30".
  EXPECT_EQ(opener.texts(delivery), seven("서울 강남구 도곡동", "411", "도곡렉슬", "언주로", "30", "127.0465", "37.4884"))
      << "the blank roadRiNm counts as empty: the street is the road name";
  // The tag marks the delivery address as chosen here; the pickup address keeps its 0.
  EXPECT_EQ(func_FormTag(opener.edit(delivery[0])), 1);
  EXPECT_EQ(opener.texts(pickup), QStringList(7, QStringLiteral("old")));
  EXPECT_EQ(func_FormTag(opener.edit(pickup[0])), 0);
}

TEST_F(FindAddressTest, ALotOnlyCandidateLeavesStreetAndBuildingEmptyWithItsOwnCoordinates) {
  FakeOpener opener(func_FormKind<TShopCreateF>(), plainNames("edt_addressBuildingNo"));
  form(4100);
  // Province and keyword together make "경기도 봉담읍 상리 12-3", the query under which SetUp registered
  // this document.
  search(QStringLiteral("봉담읍 상리 12-3"), QStringLiteral("경기도"));
  choose(0);
  // Main number 12 and sub number 3 become "12-3". With no road part, the coordinates are the ones
  // the document itself carries.
  EXPECT_EQ(opener.texts(plainNames("edt_addressBuildingNo")),
            seven("경기도 화성시 봉담읍 상리", "12-3", "", "", "", "126.95", "37.2175"));
}

TEST_F(FindAddressTest, EscAndUnknownCodesWriteNothing) {
  FakeOpener opener(func_FormKind<TShopCreateF>(), plainNames("edt_addressBuildingNo"));
  markOld(opener, plainNames("edt_addressBuildingNo"));
  form(4100);
  search(QStringLiteral("역삼로 120"));
  // The key goes to the grid, as when the user has just looked through the rows, and must still
  // close the form.
  QTest::keyClick(form().cg_address, Qt::Key_Escape);
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(opener.texts(plainNames("edt_addressBuildingNo")), QStringList(7, QStringLiteral("old")));
  form_.reset();

  // An opener is open, but the code belongs to none: choosing closes the form and leaves the edits
  // as they were.
  form(4999);
  search(QStringLiteral("역삼로 120"));
  choose(0);
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(opener.texts(plainNames("edt_addressBuildingNo")), QStringList(7, QStringLiteral("old")));
}

TEST_F(FindAddressTest, OnlyTheLatestSearchFillsAndClosingDuringASlowOneIsSafe) {
  // The held answer has no addresses, so it could not produce the row that the newer search puts
  // into the grid.
  server_.routeOnce("GET", OutsideWeb::geocodePath,
                    standin::WebAnswer::json(R"({"addresses":[]})").held("older"));
  form().edt_keyword->setText(QStringLiteral("늦은 검색"));
  form().btn_search->click();
  // The older request must have reached the server before the second search starts, or the newer
  // one could take the held answer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return geocodes() == 1; }, 5000));
  form().edt_keyword->setText(QStringLiteral("역삼로 120"));
  QTest::keyClick(form().edt_keyword, Qt::Key_Return);
  ASSERT_EQ(form().pending(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().pending() == 1; }, 15000));  // the newer one is in
  server_.release("older");
  // Pending falls to 0 only when the older answer has been dealt with too, so the grid is checked
  // after its chance to overwrite.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().pending() == 0; }, 15000));
  EXPECT_EQ(form().cg_address->cells(0, 0), "서울특별시 강남구 역삼동 824-1<br>서울특별시 강남구 역삼로 120")
      << "the older, slower answer does not overwrite the newer one";

  server_.routeOnce("GET", OutsideWeb::geocodePath,
                    standin::WebAnswer::json(yeoksamGeocode).held("closed"));
  form().edt_keyword->setText(QStringLiteral("역삼로 120"));
  form().btn_search->click();
  form().close();
  // The form is destroyed while its search is still out; releasing the answer afterwards lets it
  // arrive with no form left to fill.
  form_.reset();
  EXPECT_TRUE(ServiceTest::releaseAndSettle(server_, "closed"));
}

}  // namespace

namespace {

// The popup against the demo agency's outside web, as the demo runs it.
class FindAddressDemoTest : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    ServiceTest::useOutsideWeb(server_, QString::fromLatin1(naverKeyId), QString::fromLatin1(naverKey),
                               QString::fromLatin1(kakaoKey));
    demo_.install(server_);  // its web area takes the keys the console sends
    // Created without a code or an opener, since these searches read the grid and choose nothing.
    form_ = std::make_unique<TFindAddressF>();
    form_->show();
  }
  void TearDown() override {
    // The same order as in the other fixture: the form, then its workers, then the server.
    form_.reset();
    func_RequestPool()->waitForDone(10000);
    StandInFixture::TearDown();
  }
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TFindAddressF> form_;
};

}  // namespace

// A newcomer's first tries: the popup's own example and other addresses on
// the demo's roads find those roads; a place the demo does not know says so.
TEST_F(FindAddressDemoTest, AnAddressOnAKnownRoadFindsItAndAnUnknownOneSaysSo) {
  // The demo matches by road, not by house number: "강남대로 1" finds number 396 on that road. The
  // third row shows that the space before the number may be left out.
  const struct {
    const char* province;
    const char* keyword;
    const char* firstRow;
  } cases[] = {
      {"", "강남대로 1, 코엑스", "서울특별시 강남구 역삼동 858<br>서울특별시 강남구 강남대로 396"},
      {"서울특별시", "테헤란로 5길", "서울특별시 강남구 역삼동 736<br>서울특별시 강남구 테헤란로 146"},
      {"", "역삼로120", "서울특별시 강남구 역삼동 824-1<br>서울특별시 강남구 역삼로 120"},
      {"", "판교역로 235", "자료가 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    form_->cbb_siNm->setCurrentText(QString::fromUtf8(c.province));
    form_->edt_keyword->setText(QString::fromUtf8(c.keyword));
    QTest::keyClick(form_->edt_keyword, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->pending() == 0; }, 15000));
    EXPECT_EQ(form_->cg_address->cells(0, 0), QString::fromUtf8(c.firstRow));
  }
}
