// The order readers: every field of a detail packet, the display texts, the
// privacy rule of app "B" orders on a frozen clock, item options, card logs,
// change answers, change history and its labels, delays and fee quotes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "services/OrderService.h"

using namespace OrderService;
using ApiUtils::jParseObject;

namespace {

// One key serves both sides: sealed() enciphers with it and SetUp stores it as the deploy setting
// the readers decipher with. If the two differed, every phone comparison would fail.
const QString key = QString::fromLatin1(ServiceTest::cipherKey);

// Enciphers a plain text the way the server's phone fields arrive; "E" selects the enciphering
// direction.
QString sealed(const char* plain) { return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E"), key); }

// Used to count how often a reader's name occurs in a log. The cast brings Qt's size type down to
// int, so it compares with plain int literals.
int count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

// Needs neither a server nor a login: the tests parse JSON texts and hand the objects straight to
// the readers.
class OrderReaderTest : public ::testing::Test {
 protected:
  // The temporary program folder comes before the log, and TearDown undoes them in reverse, so the
  // log is open only while its folder exists.
  void SetUp() override {
    folder_ = std::make_unique<TempProgramFolder>();
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), key);
    proc_InitCodeSiteLog();
    // The age rule for app "B" orders compares against the current time. Every age in this file is
    // counted from 15:00:00 on this day.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(15, 0, 0)));
  }
  // The clock goes back to system time because the freeze outlives the fixture object. The log is
  // closed before the folder is dropped.
  void TearDown() override {
    Clock::useSystemClock();
    proc_FreeCodeSiteLog();
    folder_.reset();
  }

  // An order detail packet as the server sends it, with `extra` members
  // (a JSON text starting with a comma) appended.
  static QByteArray detailPacket(const QString& extra = QString()) {
    // The text stops before its closing brace so that `extra` can still be added. It also carries
    // values the readers must ignore, such as an item totalPrice of 1, an amountCountFee of 77 and
    // a card log createdDt. The four sealed numbers go in through one arg() call, which fills all
    // places in a single pass and so cannot mistake cipher text for a placeholder; %1 is used
    // twice, for the pickup and the shop phone.
    QString text = QStringLiteral(R"({
      "no":500101,"quarterNo":100,"branchNo":200,"companyNo":300,"companyName":"역삼지점",
      "shopNo":1001,"shopName":"역삼분식","shopManageTypeCode":"C","shopGroupNo":12,"saleNo":"S-77",
      "testYn":true,"shareYn":true,"kindCode":"Q","partnerCode":"TARSEL","appCode":"POS","partnerDeliveryFee":500.5,
      "requestDt":"2026-03-14 12:00:00","pickupName":"역삼분식 본점",
      "pickupTelNo":"%1","pickupAnsimNo":"%2",
      "pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1","pickupAddressDetail":"1층",
      "pickupAddressStreet":"역삼로","pickupAddressBuilding":"120","pickupLng":127.0338,"pickupLat":37.4961,
      "pickupRequestDt":"2026-03-14 12:20:00","pickupDelayPreDt":"2026-03-14 12:25:00",
      "pickupDelayDt":"2026-03-14 12:30:00","pickupCompleteDt":"2026-03-14 12:31:00",
      "deliveryName":"고객","deliveryTelNo":"%3","deliveryAnsimNo":"%4",
      "deliveryAddress":"서울특별시 강남구 도곡동","deliveryAddressBunji":"411","deliveryAddressDetail":"101동 1203호",
      "deliveryAddressStreet":"언주로","deliveryAddressBuilding":"30","deliveryLng":127.0465,"deliveryLat":37.4884,
      "deliveryRequestDt":"2026-03-14 12:50:00","deliveryCompleteDt":"2026-03-14 12:48:00","distanceKind":"S",
      "distance":1850,"amount":24000.25,"taxFree":100,"deliveryFee":4000,"deliveryNetFee":3500,"countFee":300,
      "requestPaymentCodes":["C","N"],"completePaymentCodes":[],
      "feeTypeCode":"S","amountTypeCode":"D","paymentCashTypeCode":"T","assignTypeCode":"A",
      "assignExpiredDt":"2026-03-14 12:05:00","staffCompanyNo":300,"staffNo":21,"staffName":"김배달",
      "staffCellNo":"01022220021","staffGroupNo":4,"shopMemo":"수평 유지","customerMemo":"문 앞",
      "completeStatusCode":"Y","processPreStatusCode":"DP","processStatusCode":"DD","cookStatusCode":"Y",
      "couponRecovery":true,"manualRecovery":true,
      "totalPrice":28000,"advancePrice":1,"cardPrice":27000,"cashPrice":2,"couponPrice":999,
      "items":[
        {"no":1,"orderNo":500101,"itemNo":1,"name":"떡볶이 세트","ea":2,"price":12000,"totalPrice":1,
         "options":"[{\"no\":11,\"name\":\"치즈 추가\",\"ea\":2,\"price\":1000}]"},
        {"no":2,"orderNo":500101,"itemNo":2,"name":"김밥","ea":3,"price":2500.5,
         "options":"[{\"no\":21,\"name\":\"단무지\",\"ea\":1,\"price\":0},{\"no\":22,\"name\":\"곱빼기\",\"ea\":1,\"price\":500}]"}],
      "cardLogs":[
        {"no":7001,"orderNo":500101,"vanCode":"K","vanStoreCode":"TID-1","vanActorType":"S","payMethod":"NORMAL",
         "tranDate":"2026-03-14","tranNo":"T1","approvalNo":"A1","approvalDt":"2026-03-14 12:47:00",
         "approvalCompany":"데모카드","approvalPrice":27000,"cancelDt":"2026-03-14 13:00:00","manualYn":true,
         "createdDt":"2026-03-14 12:47:01"},
        {"no":7002,"orderNo":500101,"vanCode":"S","manualYn":false}],
      "amountFee":3000,"amountCountFee":77,"manageCallFee":10,"distanceFee":1000,"companyRegionFee":11,
      "shopRegionFee":12,"saturdayFee":13,"sundayFee":14,"holidayFee":15,"rainFee":16,"snowFee":17,"nightFee":18,
      "busyTimeFee":19,"bundleFee":-20,"freeTimeFee":-21,"manualFee":22,
      "shopInfo":{"vanSStoreCode":"S-1","vanKStoreCode":"K-1","vanIStoreCode":"I-1","vanCStoreCode":"C-1",
                  "vanNStoreCode":"N-1"},
      "shop":{"no":1001,"name":"역삼분식","telNo":"%1"})")
                       .arg(sealed("0255551001"), sealed("05055551001"), sealed("01099998888"),
                            sealed("05012345678"));
    // The brace is added last, after `extra`, which is why `extra` must bring its own leading
    // comma.
    return (text + extra + QStringLiteral("}")).toUtf8();
  }

  std::unique_ptr<TempProgramFolder> folder_;
};

TEST_F(OrderReaderTest, DetailPacketReadsIntoEveryField) {
  TOrderDetailDto o;
  // The privacy rule leaves this order alone because its app is "POS". The delivery address and
  // phones can therefore be compared in full.
  proc_GetOrderDetailDto(jParseObject(detailPacket()), o);
  EXPECT_EQ(o.no, 500101);
  EXPECT_EQ(o.quarterNo, 100);
  EXPECT_EQ(o.branchNo, 200);
  EXPECT_EQ(o.companyNo, 300);
  EXPECT_EQ(o.companyName, "역삼지점");
  EXPECT_EQ(o.shopNo, 1001);
  EXPECT_EQ(o.shopName, "역삼분식");
  EXPECT_EQ(o.shopManageTypeCode, "C");
  EXPECT_EQ(o.shopGroupNo, 12);
  EXPECT_EQ(o.saleNo, "S-77");
  EXPECT_TRUE(o.testYn);
  EXPECT_TRUE(o.shareYn);
  EXPECT_EQ(o.kindCode, "Q");
  EXPECT_EQ(o.partnerCode, "TARSEL");
  EXPECT_EQ(o.appCode, "POS");
  EXPECT_DOUBLE_EQ(o.partnerDeliveryFee, 500.5);
  EXPECT_EQ(o.requestDt, "2026-03-14 12:00:00");
  EXPECT_EQ(o.pickupName, "역삼분식 본점");
  // The packet holds this number in sealed form, so equality with the plain digits proves the
  // deciphering. The other sealed numbers below work the same way.
  EXPECT_EQ(o.pickupTelNo, "0255551001");
  EXPECT_EQ(o.pickupAnsimNo, "05055551001");
  EXPECT_EQ(o.pickupAddress, "서울특별시 강남구 역삼동");
  EXPECT_EQ(o.pickupAddressBunji, "824-1");
  EXPECT_EQ(o.pickupAddressDetail, "1층");
  EXPECT_EQ(o.pickupAddressStreet, "역삼로");
  EXPECT_EQ(o.pickupAddressBuilding, "120");
  EXPECT_DOUBLE_EQ(o.pickupLng, 127.0338);
  EXPECT_DOUBLE_EQ(o.pickupLat, 37.4961);
  EXPECT_EQ(o.pickupRequestDt, "2026-03-14 12:20:00");
  EXPECT_EQ(o.pickupDelayPreDt, "2026-03-14 12:25:00");
  EXPECT_EQ(o.pickupDelayDt, "2026-03-14 12:30:00");
  EXPECT_EQ(o.pickupCompleteDt, "2026-03-14 12:31:00");
  EXPECT_EQ(o.deliveryName, "고객");
  EXPECT_EQ(o.deliveryTelNo, "01099998888");
  EXPECT_EQ(o.deliveryAnsimNo, "05012345678");
  EXPECT_EQ(o.deliveryAddress, "서울특별시 강남구 도곡동");
  EXPECT_EQ(o.deliveryAddressBunji, "411");
  EXPECT_EQ(o.deliveryAddressDetail, "101동 1203호");
  EXPECT_EQ(o.deliveryAddressStreet, "언주로");
  EXPECT_EQ(o.deliveryAddressBuilding, "30");
  EXPECT_DOUBLE_EQ(o.deliveryLng, 127.0465);
  EXPECT_DOUBLE_EQ(o.deliveryLat, 37.4884);
  EXPECT_EQ(o.deliveryRequestDt, "2026-03-14 12:50:00");
  EXPECT_EQ(o.deliveryCompleteDt, "2026-03-14 12:48:00");
  // This field separates the two readers: the detail reader fills it, while the summary reader
  // leaves it as it was.
  EXPECT_EQ(o.distanceKind, "S");
  EXPECT_EQ(o.distance, 1850);
  EXPECT_DOUBLE_EQ(o.amount, 24000.25);
  EXPECT_DOUBLE_EQ(o.taxFree, 100);
  EXPECT_DOUBLE_EQ(o.deliveryFee, 4000);
  EXPECT_DOUBLE_EQ(o.deliveryNetFee, 3500);
  EXPECT_DOUBLE_EQ(o.countFee, 300);
  EXPECT_EQ(o.requestPaymentCodes, (TArgOfString{"C", "N"}));
  EXPECT_TRUE(o.completePaymentCodes.isEmpty());  // the detail reader keeps them as sent
  EXPECT_EQ(o.feeTypeCode, "S");
  EXPECT_EQ(o.amountTypeCode, "D");
  EXPECT_EQ(o.paymentCashTypeCode, "T");
  EXPECT_EQ(o.assignTypeCode, "A");
  EXPECT_EQ(o.assignExpiredDt, "2026-03-14 12:05:00");
  EXPECT_EQ(o.staffCompanyNo, 300);
  EXPECT_EQ(o.staffNo, 21);
  EXPECT_EQ(o.staffName, "김배달");
  EXPECT_EQ(o.staffCellNo, "01022220021");
  EXPECT_EQ(o.staffGroupNo, 4);
  EXPECT_EQ(o.shopMemo, "수평 유지");
  EXPECT_EQ(o.customerMemo, "문 앞");
  EXPECT_EQ(o.completeStatusCode, "Y");
  EXPECT_EQ(o.processPreStatusCode, "DP");
  EXPECT_EQ(o.processStatusCode, "DD");
  EXPECT_EQ(o.cookStatusCode, "Y");
  EXPECT_TRUE(o.couponRecovery);
  EXPECT_TRUE(o.manualRecovery);
  EXPECT_DOUBLE_EQ(o.totalPrice, 28000);
  EXPECT_DOUBLE_EQ(o.advancePrice, 1);
  EXPECT_DOUBLE_EQ(o.cardPrice, 27000);
  EXPECT_DOUBLE_EQ(o.cashPrice, 2);
  EXPECT_DOUBLE_EQ(o.couponPrice, 999);

  ASSERT_EQ(o.items.size(), 2);
  EXPECT_EQ(o.items[0].no, 1);
  EXPECT_EQ(o.items[0].orderNo, 500101);
  EXPECT_EQ(o.items[0].itemNo, 0);  // not read
  EXPECT_EQ(o.items[0].name, "떡볶이 세트");
  EXPECT_EQ(o.items[0].ea, 2);
  EXPECT_DOUBLE_EQ(o.items[0].price, 12000);
  EXPECT_DOUBLE_EQ(o.items[0].totalPrice, 24000);  // ea x price, not the sent value
  // The options arrive as a string inside the packet. Parsing removes one level of escaping, and
  // the rest is kept character for character.
  EXPECT_EQ(o.items[0].strOptions, R"([{"no":11,"name":"치즈 추가","ea":2,"price":1000}])");
  EXPECT_TRUE(o.items[0].options.isEmpty());  // parsed by the entry window
  EXPECT_DOUBLE_EQ(o.items[1].totalPrice, 7501.5);
  EXPECT_TRUE(o.items[1].strOptions.startsWith(R"([{"no":21,)"));

  ASSERT_EQ(o.cardLogs.size(), 2);
  const TCardLogDto& c = o.cardLogs[0];
  EXPECT_EQ(c.no, 7001);
  EXPECT_EQ(c.orderNo, 500101);
  EXPECT_EQ(c.vanCode, "K");
  EXPECT_EQ(c.vanStoreCode, "TID-1");
  EXPECT_EQ(c.vanActorType, "S");
  EXPECT_EQ(c.payMethod, "NORMAL");
  EXPECT_EQ(c.tranDate, "2026-03-14");
  EXPECT_EQ(c.tranNo, "T1");
  EXPECT_EQ(c.approvalNo, "A1");
  EXPECT_EQ(c.approvalDt, "2026-03-14 12:47:00");
  EXPECT_EQ(c.approvalCompany, "데모카드");
  EXPECT_DOUBLE_EQ(c.approvalPrice, 27000);
  EXPECT_EQ(c.cancelDt, "2026-03-14 13:00:00");
  EXPECT_TRUE(c.manualYn);
  EXPECT_EQ(c.createdDt, "");  // not read
  EXPECT_EQ(c.viewVanCode, "KICC");
  EXPECT_EQ(o.cardLogs[1].viewVanCode, "스마트로");
  // The first log has the flag true and this one false, so the pair shows the value is really read
  // and is not a fixed result.
  EXPECT_FALSE(o.cardLogs[1].manualYn);

  EXPECT_DOUBLE_EQ(o.amountFee, 3000);
  EXPECT_DOUBLE_EQ(o.amountCountFee, 0);  // never read from a packet
  EXPECT_DOUBLE_EQ(o.manageCallFee, 10);
  EXPECT_DOUBLE_EQ(o.distanceFee, 1000);
  EXPECT_DOUBLE_EQ(o.companyRegionFee, 11);
  EXPECT_DOUBLE_EQ(o.shopRegionFee, 12);
  EXPECT_DOUBLE_EQ(o.saturdayFee, 13);
  EXPECT_DOUBLE_EQ(o.sundayFee, 14);
  EXPECT_DOUBLE_EQ(o.holidayFee, 15);
  EXPECT_DOUBLE_EQ(o.rainFee, 16);
  EXPECT_DOUBLE_EQ(o.snowFee, 17);
  EXPECT_DOUBLE_EQ(o.nightFee, 18);
  EXPECT_DOUBLE_EQ(o.busyTimeFee, 19);
  // Negative amounts keep their sign; they are neither clamped to 0 nor turned positive.
  EXPECT_DOUBLE_EQ(o.bundleFee, -20);
  EXPECT_DOUBLE_EQ(o.freeTimeFee, -21);
  EXPECT_DOUBLE_EQ(o.manualFee, 22);
  EXPECT_EQ(o.shopInfo.vanSStoreCode, "S-1");
  EXPECT_EQ(o.shopInfo.vanKStoreCode, "K-1");
  EXPECT_EQ(o.shopInfo.vanIStoreCode, "I-1");
  EXPECT_EQ(o.shopInfo.vanCStoreCode, "C-1");
  EXPECT_EQ(o.shopInfo.vanNStoreCode, "N-1");

  // The display address drops the leading region words, then adds the lot number, street and
  // building in brackets, and the detail: "서울특별시 강남구 역삼동" with 824-1, 역삼로, 120 and 1층 gives "역삼동
  // 824-1(역삼로 120) 1층".
  EXPECT_EQ(o.viewPickupAddress, "역삼동 824-1(역삼로 120) 1층");
  EXPECT_EQ(o.viewDeliveryAddress, "도곡동 411(언주로 30) 101동 1203호");
  // The codes C and N become the card and coupon tags. Each tag ends in a dot, and nothing is put
  // between them.
  EXPECT_EQ(o.viewRequestPaymentCodes,
            R"(<font bgcolor="#ae9ef2" size="11">카</font>.<font bgcolor="#ea5135" size="11">쿠</font>.)");
  EXPECT_EQ(o.viewKindCode, R"(<font bgcolor="#37bc9b" size="11">퀵</font>.)");
  // The pickup name is put together from the finished tag texts: payment tags first, then the kind
  // tag, then the name, all inside one paragraph. The tags therefore have to be computed before
  // it.
  EXPECT_EQ(o.viewPickupName, QStringLiteral(R"(<p align="top">)") + o.viewRequestPaymentCodes + o.viewKindCode +
                                  QStringLiteral("역삼분식 본점</p>"));
  EXPECT_EQ(o.viewDeliveryName, "고객");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(OrderReaderTest, SummaryLeavesOutDistanceKindAndTakesTheRequestCodesForACompletedOrder) {
  TOrderSummaryDto s;
  // The value set beforehand tells "not read" from "read as empty": had the reader touched the
  // field, "kept" would be gone.
  s.distanceKind = QStringLiteral("kept");
  proc_GetOrderSummary(jParseObject(detailPacket()), s);
  EXPECT_EQ(s.distanceKind, "kept");
  EXPECT_DOUBLE_EQ(s.amountCountFee, 0);
  EXPECT_EQ(s.deliveryTelNo, "01099998888");
  // The packet sends an empty list for a completed order (status Y), so the summary reader fills
  // in the request codes C and N. The detail reader leaves the same list empty.
  EXPECT_EQ(s.completePaymentCodes, (TArgOfString{"C", "N"}));
  EXPECT_EQ(s.shopInfo.vanNStoreCode, "N-1");
  EXPECT_EQ(s.items.size(), 2);

  // Codes that came are kept; an order in progress keeps an empty list.
  TOrderSummaryDto sent;
  QByteArray withCodes = detailPacket();
  // replace() does nothing when the text is not found, so the key and its empty array must be
  // spelled here exactly as in detailPacket().
  withCodes.replace(R"("completePaymentCodes":[])", R"("completePaymentCodes":["T"])");
  proc_GetOrderSummary(jParseObject(withCodes), sent);
  EXPECT_EQ(sent.completePaymentCodes, (TArgOfString{"T"}));
  TOrderSummaryDto running;
  QByteArray packet = detailPacket();
  // With status "P" the order is not complete, so the empty list is not filled from the request
  // codes.
  packet.replace(R"("completeStatusCode":"Y")", R"("completeStatusCode":"P")");
  proc_GetOrderSummary(jParseObject(packet), running);
  EXPECT_TRUE(running.completePaymentCodes.isEmpty());
}

TEST_F(OrderReaderTest, DisplayTextsMatchByteForByte) {
  const QString card = QStringLiteral(R"(<font bgcolor="#ae9ef2" size="11">카</font>.)");
  const QString prepaid = QStringLiteral(R"(<font bgcolor="#4887dc" size="11">선</font>.)");
  const QString cash = QStringLiteral(R"(<font bgcolor="#d3d3d3" size="11">현</font>.)");
  const QString coupon = QStringLiteral(R"(<font bgcolor="#ea5135" size="11">쿠</font>.)");
  const QString quick = QStringLiteral(R"(<font bgcolor="#37bc9b" size="11">퀵</font>.)");
  const QString errand = QStringLiteral(R"(<font bgcolor="#3bafda" size="11">심</font>.)");
  const QString p = QStringLiteral(R"(<p align="top">)");
  const QString end = QStringLiteral("</p>");
  // The fixed tag order C, A, T, N written out. The first row sends the codes as N, T, A, C and
  // still expects this text.
  const QString all = card + prepaid + cash + coupon;
  // Each row pairs a packet with its three display texts. Codes match exactly: of "T", "c" and
  // "CT" only "T" gives a tag, and kind "F" gives none. A missing and an empty pickupName both
  // fall back to shopName. In the address, the space before the detail stays even without a
  // detail, so an order with no address at all shows a single space.
  struct Row {
    QString packet;
    QString viewPickupName;
    QString viewPickupAddress;
    // Region words are dropped only from longer addresses: "경기도 성남시 분당구 정자동" becomes "정자동", while
    // the two words "세종특별자치시 한솔동" stay whole. The bracket needs both street and building; if
    // either is missing, neither is shown.
    QString viewDeliveryAddress;
  } rows[] = {
      // Payment tags always in the order C, A, T, N, whatever the order sent.
      {R"({"requestPaymentCodes":["N","T","A","C"],"pickupName":"가게","shopName":"매장"})", p + all + "가게" + end, " ",
       " "},
      {R"({"requestPaymentCodes":["T","c","CT"],"kindCode":"J","pickupName":"가게"})", p + cash + errand + "가게" + end,
       " ", " "},
      {R"({"requestPaymentCodes":[],"kindCode":"Q","shopName":"매장"})", p + quick + "매장" + end, " ", " "},
      {R"({"requestPaymentCodes":["A"],"kindCode":"F","pickupName":"","shopName":"매장"})", p + prepaid + "매장" + end,
       " ", " "},
      // Server text is escaped for the markup.
      {R"({"pickupName":"<b>A&B</b>"})", p + "&lt;b&gt;A&amp;B&lt;/b&gt;" + end, " ", " "},
      // Street with building; street without building; building without street.
      {R"({"pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1","pickupAddressStreet":"역삼로",
          "pickupAddressBuilding":"120","pickupAddressDetail":"1층",
          "deliveryAddress":"서울특별시 강남구 도곡동","deliveryAddressBunji":"411","deliveryAddressStreet":"언주로",
          "deliveryAddressDetail":"3층"})",
       p + end, "역삼동 824-1(역삼로 120) 1층", "도곡동 411 3층"},
      {R"({"pickupAddress":"경기도 성남시 분당구 정자동","pickupAddressBunji":"","pickupAddressBuilding":"7",
          "deliveryAddress":"세종특별자치시 한솔동","deliveryAddressBunji":"12"})",
       p + end, "정자동 ", "세종특별자치시 한솔동 12 "},
  };
  for (const Row& row : rows) {
    TOrderSummaryDto o;
    // The reader starts from a fresh object for each row, so nothing from the row before can show
    // up in the texts.
    proc_GetOrderSummary(jParseObject(row.packet.toUtf8()), o);
    EXPECT_EQ(o.viewPickupName, row.viewPickupName) << row.packet.toStdString();
    EXPECT_EQ(o.viewPickupAddress, row.viewPickupAddress) << row.packet.toStdString();
    EXPECT_EQ(o.viewDeliveryAddress, row.viewDeliveryAddress) << row.packet.toStdString();
    // Rebuilds the name from the fields the reader itself stored, which ties viewPickupName to the
    // separate tag texts. Only the name is escaped; escaping the tags as well would show their
    // markup as text.
    EXPECT_EQ(o.viewPickupName, QString(p + o.viewRequestPaymentCodes + o.viewKindCode +
                                        (o.pickupName.isEmpty() ? o.shopName : o.pickupName).toHtmlEscaped() + end));
  }
}

TEST_F(OrderReaderTest, PrivacyClearsTheDeliveryFieldsOfOldAppBOrdersOnly) {
  // Now is 2026-03-14 15:00:00.
  struct Row {
    // The rule needs app "B" and an ended order. For status Y the age runs from
    // deliveryCompleteDt, for N from requestDt, and P is exempt at any age.
    const char* appCode;
    const char* completeStatusCode;
    const char* requestDt;
    const char* deliveryCompleteDt;
    // The limit is inclusive: 12:00:00 is exactly three hours before 15:00:00 and clears, while
    // 12:00:01 does not. An empty or unreadable completion time does not fall back to the request
    // time, so the order requested at 08:00 keeps its data.
    bool cleared;
  } rows[] = {
      {"B", "Y", "2026-03-14 11:00:00", "2026-03-14 12:00:00", true},    // completed 3 h ago
      {"B", "Y", "2026-03-14 11:00:00", "2026-03-14 12:00:01", false},   // 2 h 59 min 59 s
      {"B", "Y", "2026-03-14 09:00:00", "2026-03-14 14:00:00", false},   // completed 1 h ago
      {"A", "Y", "2026-03-14 09:00:00", "2026-03-14 12:00:00", false},   // another app
      {"B", "N", "2026-03-14 12:00:00", "", true},                       // ended 3 h after the request
      {"B", "N", "2026-03-14 12:01:00", "", false},                      // 2 h 59 min
      {"B", "P", "2026-03-14 08:00:00", "2026-03-14 09:00:00", false},   // in progress
      {"B", "Y", "2026-03-14 08:00:00", "어제 저녁", false},             // unreadable: reads as now
      {"B", "Y", "2026-03-14 08:00:00", "", false},
  };
  for (const Row& row : rows) {
    const QString packet =
        QStringLiteral(R"({"appCode":"%1","completeStatusCode":"%2","requestDt":"%3","deliveryCompleteDt":"%4",
          "deliveryName":"고객","deliveryTelNo":"%5","deliveryAnsimNo":"%6","deliveryAddress":"서울특별시 강남구 도곡동",
          "deliveryAddressBunji":"411","deliveryAddressDetail":"3층","deliveryAddressStreet":"언주로",
          "deliveryAddressBuilding":"30","deliveryLng":127.5,"deliveryLat":37.5,"pickupAddress":"서울특별시 강남구 역삼동"})")
            .arg(QLatin1String(row.appCode), QLatin1String(row.completeStatusCode), QLatin1String(row.requestDt),
                 QString::fromUtf8(row.deliveryCompleteDt), sealed("01011112222"), sealed("05011112222"));
    // Printed with each failed comparison to show which case of the table it belongs to.
    const std::string name = std::string(row.appCode) + row.completeStatusCode + " " + row.deliveryCompleteDt;
    TOrderSummaryDto s;
    TOrderDetailDto d;
    // Both readers get the same packet, parsed separately, because the summary and the detail must
    // apply the same rule.
    proc_GetOrderSummary(jParseObject(packet.toUtf8()), s);
    proc_GetOrderDetailDto(jParseObject(packet.toUtf8()), d);
    // The detail type derives from the summary type, so one set of checks covers both. The casts
    // are needed because a braced list must hold a single pointer type.
    for (const TOrderSummaryDto* o : {static_cast<const TOrderSummaryDto*>(&s), static_cast<const TOrderSummaryDto*>(&d)}) {
      if (row.cleared) {
        EXPECT_EQ(o->viewDeliveryAddress, "") << name;
        // Joining the five address parts lets one comparison prove that each of them is empty.
        EXPECT_EQ(o->deliveryAddress + o->deliveryAddressBunji + o->deliveryAddressDetail + o->deliveryAddressStreet +
                      o->deliveryAddressBuilding,
                  "")
            << name;
        EXPECT_EQ(o->deliveryTelNo, "") << name;
        EXPECT_EQ(o->deliveryAnsimNo, "") << name;
      } else {
        // A kept order still shows its full address, so the rule either clears the delivery
        // address and phones together or leaves them all alone.
        EXPECT_EQ(o->viewDeliveryAddress, "도곡동 411(언주로 30) 3층") << name;
        EXPECT_EQ(o->deliveryAddressStreet, "언주로") << name;
        EXPECT_EQ(o->deliveryTelNo, "01011112222") << name;
        EXPECT_EQ(o->deliveryAnsimNo, "05011112222") << name;
      }
      // Never cleared.
      EXPECT_EQ(o->deliveryName, "고객") << name;
      EXPECT_EQ(o->viewDeliveryName, "고객") << name;
      // The name and the coordinate survive even where the address is cleared, as does the pickup
      // side. Code that needs to know whether an order was cleared cannot judge by these.
      EXPECT_DOUBLE_EQ(o->deliveryLng, 127.5) << name;
      EXPECT_EQ(o->viewPickupAddress, "역삼동 ") << name;
    }
  }
}

TEST_F(OrderReaderTest, ChangeAnswerKeepsTheDeliveryFieldsAndReadsReservedLast) {
  // Starts from the full packet with `reserved` added at the end, then turns it into an app "B"
  // order completed at 08:00, seven hours before the frozen time.
  QByteArray packet = detailPacket(QStringLiteral(R"(,"reserved":"R-1")"));
  packet.replace(R"("appCode":"POS")", R"("appCode":"B")");
  packet.replace(R"("deliveryCompleteDt":"2026-03-14 12:48:00")", R"("deliveryCompleteDt":"2026-03-14 08:00:00")");
  TOrderDetailDto detail;
  proc_GetOrderDetailDto(jParseObject(packet), detail);
  // Checked first because it proves the packet does trigger the rule. Without that, the phone kept
  // by the change reader below would prove nothing.
  ASSERT_EQ(detail.deliveryTelNo, "");  // the privacy rule holds for the detail

  TOrderChangeDto change;
  proc_GetOrderChange(jParseObject(packet), change);
  // The change reader works on the same old app "B" order but does not apply the privacy rule, so
  // phone and address stay.
  EXPECT_EQ(change.deliveryTelNo, "01099998888");
  EXPECT_EQ(change.viewDeliveryAddress, "도곡동 411(언주로 30) 101동 1203호");
  EXPECT_EQ(change.distanceKind, "S");
  // An empty list on a completed order is filled from the request codes here too, as in the
  // summary. In contrast to the summary, distanceKind is read as well.
  EXPECT_EQ(change.completePaymentCodes, (TArgOfString{"C", "N"}));
  EXPECT_EQ(change.reserved, "R-1");
  EXPECT_EQ(change.items.size(), 2);
  EXPECT_EQ(change.shopInfo.vanKStoreCode, "K-1");

  TOrderChangeBatch batch;
  // Wraps the same packet as one element of a change answer, with its own header beside the order
  // under "data".
  const QByteArray element = R"({"header":{"serviceCode":"ORDER_CHANGE_RESPONSE","resultCode":"0000","resultMessage":"ok"},"data":)" +
                             packet + "}";
  proc_GetOrderChangeBatch(jParseObject(element), batch);
  EXPECT_EQ(batch.header.serviceCode, "ORDER_CHANGE_RESPONSE");
  EXPECT_EQ(batch.header.resultCode, "0000");
  EXPECT_EQ(batch.header.resultMessage, "ok");
  EXPECT_EQ(batch.data.no, 500101);
  EXPECT_EQ(batch.data.reserved, "R-1");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(OrderReaderTest, ItemOptionsAreParsedOnlyFromAnArrayTextLongerThanTen) {
  TOrderItemOptions options;
  // The total is computed from count and price, 2 x 1000.5 = 2001. The second option has neither,
  // so both count as 0 and so does its total.
  proc_GetOrderItemOptions(
      QStringLiteral(R"([{"no":11,"itemNo":5,"name":"치즈 추가","ea":2,"price":1000.5},{"no":12,"name":"콜라"}])"), options);
  ASSERT_EQ(options.size(), 2);
  EXPECT_EQ(options[0].no, 11);
  EXPECT_EQ(options[0].itemNo, 0);  // not read
  EXPECT_EQ(options[0].name, "치즈 추가");
  EXPECT_EQ(options[0].ea, 2);
  EXPECT_DOUBLE_EQ(options[0].price, 1000.5);
  EXPECT_DOUBLE_EQ(options[0].totalPrice, 2001);
  EXPECT_EQ(options[1].name, "콜라");
  EXPECT_DOUBLE_EQ(options[1].totalPrice, 0);
  EXPECT_EQ(ServiceTest::errorLog(), "");

  // Texts of up to ten characters are skipped without a word. Longer ones are parsed, and anything
  // but an array, such as an object or plain prose, is reported in the error log.
  struct Row {
    const char* text;
    bool reported;
  } rows[] = {
      {"", false},
      {"[]", false},
      {R"([{"no":1}])", false},  // 10 characters: left alone
      {R"({"no":1,"name":"x"})", true},
      {"옵션: 치즈 추가, 콜라 한 병", true},
  };
  for (const Row& row : rows) {
    // Starts from the two options read above, so an unusable text must leave an existing list as
    // it is instead of emptying it.
    TOrderItemOptions kept = options;
    proc_GetOrderItemOptions(QString::fromUtf8(row.text), kept);
    EXPECT_EQ(kept.size(), 2) << row.text;
    EXPECT_EQ(kept[0].name, "치즈 추가") << row.text;
  }
  // Counts one entry for each of the two rows marked as reported. A higher count would mean that a
  // short text had been parsed after all.
  EXPECT_EQ(count(ServiceTest::errorLog(), QStringLiteral("OrderService.proc_GetOrderItemOptions:")), 2)
      << ServiceTest::errorLog().toStdString();
}

TEST_F(OrderReaderTest, ItemOptionsSentAsAnArrayKeepTheirText) {
  TOrderItemDto item;
  // Here the options are a real JSON array and not a string. They are turned back into compact
  // text, and orderNo, which follows them in the packet, is still read.
  proc_GetOrderItem(jParseObject(R"({"no":3,"name":"라면","ea":2,"price":4500,"options":[{"no":1,"name":"계란"}],"orderNo":9})"),
                    item);
  EXPECT_EQ(item.strOptions, R"([{"no":1,"name":"계란"}])");
  EXPECT_DOUBLE_EQ(item.totalPrice, 9000);
  EXPECT_EQ(item.orderNo, 9);
}

TEST_F(OrderReaderTest, VanCodesAndChangeHistoryLabels) {
  // Codes are matched with their case: "S" has a name, "s" has none. Unknown and empty codes give
  // an empty name.
  const std::pair<const char*, const char*> vans[] = {
      {"S", "스마트로"}, {"K", "KICC"}, {"C", "NICE"}, {"I", "KIS"}, {"N", "KSNET"}, {"s", ""}, {"", ""}, {"X", ""}};
  for (const auto& [code, name] : vans) {
    TCardLogDto log;
    // The old text shows that an unknown code clears the name. A reader that skipped such codes
    // would leave the name of another card company standing.
    log.viewVanCode = QStringLiteral("old");
    proc_GetCardLog(jParseObject(QStringLiteral(R"({"vanCode":"%1"})").arg(QLatin1String(code)).toUtf8()), log);
    EXPECT_EQ(log.viewVanCode, QString::fromUtf8(name)) << code;
  }

  struct Row {
    const char* code;
    const char* complete;
    const char* transaction;
    const char* actor;
  } rows[] = {
      {"P", "진행", "생성", "매장"},
      {"N", "취소", "생성", "매장"},
      {"Y", "완료", "생성", "매장"},
      {"", "완료", "생성", "매장"},
  };
  for (const Row& row : rows) {
    // The label is computed from the stored code on each call, so setting the field is enough and
    // no packet has to be read.
    TOrderTransactionDto t;
    t.completeStatusCode = QString::fromUtf8(row.code);
    // An empty code reads as completed, just like "Y". Callers cannot tell a missing status from a
    // completed one by this label.
    EXPECT_EQ(t.viewCompleteStatusCode(), QString::fromUtf8(row.complete)) << row.code;
  }
  // Only an upper-case "E" gives the edit label. A lower-case "e" and an empty code fall through
  // to the creation label.
  const std::pair<const char*, const char*> transactions[] = {{"E", "수정"}, {"C", "생성"}, {"e", "생성"}, {"", "생성"}};
  for (const auto& [code, label] : transactions) {
    TOrderTransactionDto t;
    t.createdTransactionType = QString::fromUtf8(code);
    EXPECT_EQ(t.viewCreatedTransactionType(), QString::fromUtf8(label)) << code;
  }
  // "F" and "C" have labels of their own, and an empty code falls back to the shop label, the same
  // as "S".
  const std::pair<const char*, const char*> actors[] = {{"F", "기사"}, {"C", "업체"}, {"S", "매장"}, {"", "매장"}};
  for (const auto& [code, label] : actors) {
    TOrderTransactionDto t;
    t.createdActorType = QString::fromUtf8(code);
    EXPECT_EQ(t.viewCreatedActorType(), QString::fromUtf8(label)) << code;
  }
  // The label must equal what func_ProcessStatusName returns, also for the unknown code "XX", so
  // this method adds no wording of its own.
  for (const char* code : {"SO", "DD", "CR", "PB", "XX"}) {
    TOrderTransactionDto t;
    t.processStatusCode = QString::fromLatin1(code);
    EXPECT_EQ(t.viewProcessStatusCode(), func_ProcessStatusName(t.processStatusCode)) << code;
  }
  // Pins one label as literal text. The loop above only compares two functions and would still
  // pass if both were wrong in the same way.
  EXPECT_EQ(TOrderTransactionDto{.processStatusCode = QStringLiteral("SO")}.viewProcessStatusCode(), "주문접수");
}

TEST_F(OrderReaderTest, ChangeHistoryRowReadsItsOrderOnlyFromAJsonObjectText) {
  TOrderTransactionDto row;
  // The backslashes are part of the text: this is an order already escaped to sit inside the JSON
  // string of changedData. The outer parse removes them, and a second parse then yields the order.
  const QByteArray order = R"({\"no\":500101,\"appCode\":\"POS\",\"pickupName\":\"가게\",\"distanceKind\":\"C\"})";
  proc_GetOrderTransaction(jParseObject(R"({"no":9,"orderNo":500101,"staffNo":21,"processStatusCode":"DA",
      "completeStatusCode":"P","createdTransactionType":"E","createdActorType":"F","createdNo":21,
      "createdDt":"2026-03-14 12:00:00","changedData":")" + order + R"("})"),
                           row);
  EXPECT_EQ(row.no, 9);
  EXPECT_EQ(row.orderNo, 500101);
  EXPECT_EQ(row.staffNo, 21);
  EXPECT_EQ(row.processStatusCode, "DA");
  EXPECT_EQ(row.completeStatusCode, "P");
  EXPECT_EQ(row.createdTransactionType, "E");
  EXPECT_EQ(row.createdActorType, "F");
  EXPECT_EQ(row.createdNo, 21);
  EXPECT_EQ(row.createdDt, "2026-03-14 12:00:00");
  EXPECT_EQ(row.orderData.no, 500101);
  // The nested order goes through the detail reader, which is why distanceKind is filled in.
  EXPECT_EQ(row.orderData.distanceKind, "C");
  // Without payment codes and with no kind code there are no tags, so only the paragraph and the
  // name remain.
  EXPECT_EQ(row.orderData.viewPickupName, R"(<p align="top">가게</p>)");

  // Broken JSON, an array, a JSON string and an empty text. The backslashes in the third are there
  // twice so that, after the outer parse, changedData holds the word still in its quotes.
  for (const char* changed : {"not json {", "[1,2]", "\\\"text\\\"", ""}) {
    TOrderTransactionDto other;
    proc_GetOrderTransaction(
        jParseObject(QStringLiteral(R"({"no":10,"changedData":"%1"})").arg(QString::fromUtf8(changed)).toUtf8()), other);
    EXPECT_EQ(other.no, 10) << changed;
    EXPECT_EQ(other.orderData.no, 0) << changed;
    // Empty even of the paragraph markup, which the order reader writes for an order without any
    // name. The reader was therefore not run at all on such texts.
    EXPECT_EQ(other.orderData.viewPickupName, "") << changed;
  }
  // Unusable change data is no error here: neither the error log nor the note log gets an entry,
  // so a row without its order has to be recognised by orderData.no being 0.
  EXPECT_EQ(ServiceTest::errorLog() + ServiceTest::noteLog(), "");
}

TEST_F(OrderReaderTest, DelayAndPriceReadTheirKeysOnly) {
  TOrderDelayDto delay;
  // The packet fills ten keys, of which the reader takes six. The other four must stay at their
  // defaults although values were sent.
  proc_GetOrderDelay(jParseObject(R"({"no":5,"partnerCode":"P","shopNo":1001,"saleNo":"S-1","delaySeconds":60,
      "pickupDelayPreDt":"2026-03-14 12:00:00","pickupDelayDt":"2026-03-14 12:10:00","deliveryDelaySeconds":30,
      "delayReasonCode":"COOK","readyPickupDelayDt":"2026-03-14 12:05:00"})"),
                     delay);
  EXPECT_EQ(delay.no, 5);
  EXPECT_EQ(delay.shopNo, 1001);
  EXPECT_EQ(delay.saleNo, "S-1");
  EXPECT_EQ(delay.pickupDelayDt, "2026-03-14 12:10:00");
  EXPECT_EQ(delay.readyPickupDelayDt, "2026-03-14 12:05:00");
  EXPECT_EQ(delay.delayReasonCode, "COOK");
  // These keys are present in the packet, so a default here means the reader passed over them and
  // not that nothing came.
  EXPECT_EQ(delay.partnerCode, "");
  EXPECT_EQ(delay.delaySeconds, 0);
  EXPECT_EQ(delay.pickupDelayPreDt, "");
  EXPECT_EQ(delay.deliveryDelaySeconds, 0);

  TOrderPriceDto price;
  proc_GetOrderPrice(jParseObject(R"({"pickupDelayDt":"2026-03-14 12:10:00","distanceKind":"S","distance":1850,
      "deliveryFee":4000,"countFee":300,"amountFee":3000,"amountCountFee":5,"manageCallFee":1,"distanceFee":2,
      "companyRegionFee":3,"shopRegionFee":4,"saturdayFee":5,"sundayFee":6,"holidayFee":7,"rainFee":8,"snowFee":9,
      "nightFee":10,"busyTimeFee":11,"bundleFee":-12,"freeTimeFee":-13,"manualFee":14,
      "dataShop":{"dayOrderCount":3}})"),
                     price);
  EXPECT_EQ(price.pickupDelayDt, "2026-03-14 12:10:00");
  EXPECT_EQ(price.distanceKind, "S");
  EXPECT_EQ(price.distance, 1850);
  EXPECT_DOUBLE_EQ(price.deliveryFee, 4000);
  EXPECT_DOUBLE_EQ(price.countFee, 300);
  EXPECT_DOUBLE_EQ(price.amountFee, 3000);
  // The quote sends 5, but the field stays 0, as it does in the order readers.
  EXPECT_DOUBLE_EQ(price.amountCountFee, 0);
  // The packet numbers these fees 1 to 14 in this order, so two swapped fields would show up at
  // once. The two negative ones are turned round: bundleFee is sent as -12 and compared as 12 at
  // index 11.
  const double fees[] = {price.manageCallFee, price.distanceFee,  price.companyRegionFee, price.shopRegionFee,
                         price.saturdayFee,   price.sundayFee,    price.holidayFee,       price.rainFee,
                         price.snowFee,       price.nightFee,     price.busyTimeFee,      -price.bundleFee,
                         -price.freeTimeFee,  price.manualFee};
  for (int i = 0; i < 14; ++i) EXPECT_DOUBLE_EQ(fees[i], i + 1) << i;
  EXPECT_EQ(price.dataShop.dayOrderCount, 0);  // never read from the quote
}

TEST_F(OrderReaderTest, FailuresAreReportedByEachReadersPolicyAndKeepWhatWasRead) {
  // requestPaymentCodes is a string where an array is expected, which makes the reader stop there.
  // Keys are read in the reader's own order and not in that of the text: kindCode stands after the
  // bad key and is still read.
  const QByteArray broken = R"({"no":7,"shopName":"가게","requestPaymentCodes":"C","kindCode":"Q","staffNo":21})";
  TOrderSummaryDto summary;
  proc_GetOrderSummary(jParseObject(broken), summary);
  EXPECT_EQ(summary.no, 7);
  EXPECT_EQ(summary.shopName, "가게");
  EXPECT_EQ(summary.kindCode, "Q");         // read before the failing key
  EXPECT_EQ(summary.staffNo, 0);            // after it: not read
  EXPECT_EQ(summary.viewPickupName, "");    // nor computed
  TOrderChangeDto change;
  proc_GetOrderChange(jParseObject(broken), change);
  EXPECT_EQ(change.no, 7);
  TOrderDetailDto detail;
  proc_GetOrderDetailDto(jParseObject(broken), detail);
  // The detail reader also keeps what came before the failing key, although it reports nothing.
  EXPECT_EQ(detail.no, 7);
  TCardLogDto log;
  proc_GetCardLog(jParseObject(R"({"no":1})"), log);

  // Taken after the readers have run on the broken order, so each count shows how often that
  // reader reported it.
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(count(errors, QStringLiteral("OrderService.proc_GetOrderSummary:")), 1) << errors.toStdString();
  EXPECT_EQ(count(errors, QStringLiteral("OrderService.proc_GetOrderChange:")), 1) << errors.toStdString();
  // The detail reader stays silent. A caller has to notice from the fields themselves that its
  // detail is incomplete.
  EXPECT_EQ(count(errors, QStringLiteral("proc_GetOrderDetailDto")), 0) << errors.toStdString();

  // A change-history row keeps what the silent detail reader read.
  TOrderTransactionDto row;
  // changedData is valid JSON here, but the order inside has a number for its payment codes. The
  // nested read fails without a report and keeps the order number read before it.
  proc_GetOrderTransaction(jParseObject(R"({"no":3,"changedData":"{\"no\":4,\"requestPaymentCodes\":5}"})"), row);
  EXPECT_EQ(row.no, 3);
  EXPECT_EQ(row.orderData.no, 4);
  EXPECT_EQ(count(ServiceTest::errorLog() + ServiceTest::noteLog(), QStringLiteral("proc_GetOrderDetailDto")), 0);

  TOrderItemDto item;
  // A text too short for the options parser is still stored unchanged, since reading an item does
  // not parse its options.
  proc_GetOrderItem(jParseObject(R"({"no":3,"name":"라면","ea":2,"price":4500,"options":"[]"})"), item);
  EXPECT_EQ(item.strOptions, "[]");

  // Absent objects change nothing.
  TOrderSummaryDto untouched;
  // The number set beforehand shows that an absent object returns early: reading it as an order
  // without keys could have reset the number to 0.
  untouched.no = 42;
  proc_GetOrderSummary(ApiUtils::JsonObject(), untouched);
  EXPECT_EQ(untouched.no, 42);
}

}  // namespace
