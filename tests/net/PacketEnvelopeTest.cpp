// The packet envelope without a network: trace and sale numbers, the header
// reader, the ping packet and the packet-text builder of the push link.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/Clock.h"
#include "net/RestSender.h"
#include "net/Session.h"

using namespace ApiUtils;

namespace {

class PacketEnvelope : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::freezeAt(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
    Session::clear();
  }
  void TearDown() override {
    Clock::useSystemClock();
    Session::clear();
  }
};

}  // namespace

TEST_F(PacketEnvelope, TraceNumberHasMillisecondsAndSaleNumberSeconds) {
  EXPECT_EQ(func_GetTraceNo(), "20260102030405006");
  EXPECT_EQ(func_GetSaleNo(), "20260102030405");
  Clock::useSystemClock();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}$")).match(func_GetTraceNo()).hasMatch());
}

TEST_F(PacketEnvelope, PingPacketIsByteExact) {
  localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("eyJ.tok"); });
  EXPECT_EQ(func_GetPingPacket(),
            QStringLiteral(R"({"header":{"serviceCode":"PING_REQUEST","version":"1.0.0",)"
                           R"("traceNo":"20260102030405006","token":"eyJ.tok"},"body":{}})"));
}

TEST_F(PacketEnvelope, PacketTextBuildsMembersByKind) {
  QStringList header{QStringLiteral("serviceCode=ORDER_CHANGE_REQUEST"), QStringLiteral("brandCode=a=b")};
  QStringList body{
      QStringLiteral("no=N│12.9"),          QStringLiteral("neg=N│ -7.5 "),   QStringLiteral("none=N│"),
      QStringLiteral("shareYn=B│"),         QStringLiteral("restYn=B│N"),     QStringLiteral("codes=A│"),
      QStringLiteral("roles=A│M,\"V C\" D"), QStringLiteral("memo=T│ 메모 "), QStringLiteral("empty=T│"),
      QStringLiteral("noLetters=N│abc"),
  };
  const QString text = func_GetPacketText(header, body);
  EXPECT_EQ(text, QStringLiteral(R"({"header":{"serviceCode":"ORDER_CHANGE_REQUEST","brandCode":"a=b",)"
                                 R"("version":"1.0.0","traceNo":"20260102030405006","token":""},)"
                                 R"("body":{"no":12,"neg":-7,"shareYn":true,"restYn":false,)"
                                 R"("roles":["M","V C","D"],"memo":"메모","noLetters":0}})"));
  EXPECT_TRUE(header.isEmpty());
  EXPECT_TRUE(body.isEmpty());
}

TEST_F(PacketEnvelope, PacketTextIsEmptyForAnEmptyFirstHeaderLineOrAFailure) {
  QStringList header{QString(), QStringLiteral("serviceCode=X")};
  QStringList body{QStringLiteral("no=N│1")};
  EXPECT_EQ(func_GetPacketText(header, body), QString());
  EXPECT_TRUE(header.isEmpty());
  EXPECT_TRUE(body.isEmpty());

  QStringList noHeader;
  QStringList noBody;
  EXPECT_EQ(func_GetPacketText(noHeader, noBody), QString());

  // A number beyond the 64-bit range does not convert: no packet at all.
  QStringList header2{QStringLiteral("serviceCode=X")};
  QStringList body2{QStringLiteral("no=N│99999999999999999999")};
  EXPECT_EQ(func_GetPacketText(header2, body2), QString());
}

TEST_F(PacketEnvelope, HeaderReaderFillsTheNineFieldsAndKeepsTextsAsSent) {
  const JsonObject header = jParseObject(QByteArray(
      R"({"token":"t1","traceNo":"20260102030405006","serviceCode":"ORDER_SEARCH_RESPONSE",)"
      R"("partnerCode":"P","brandCode":"B","resultCode":"0000","resultMessage":" kim's select list ",)"
      R"("resultParams":null,"errorMessage":"NULL","extra":"x"})"));
  THeader target;
  target.resultParams = QStringLiteral("old");
  proc_GetHeader(header, target);
  EXPECT_EQ(target.token, "t1");
  EXPECT_EQ(target.traceNo, "20260102030405006");
  EXPECT_EQ(target.serviceCode, "ORDER_SEARCH_RESPONSE");
  EXPECT_EQ(target.partnerCode, "P");
  EXPECT_EQ(target.brandCode, "B");
  EXPECT_EQ(target.resultCode, "0000");
  EXPECT_EQ(target.resultMessage, "kim's select list");
  EXPECT_EQ(target.resultParams, "");
  EXPECT_EQ(target.errorMessage, "");

  THeader untouched;
  untouched.resultCode = QStringLiteral("keep");
  proc_GetHeader(JsonObject(), untouched);
  EXPECT_EQ(untouched.resultCode, "keep");
}
