/*
 * Pins constants by exact text, number or position: status codes, purpose codes, ports, file names
 * and the field order of the message header. The tests read them without any setup call and change
 * nothing, so they can run in any order. Expected values are literals spelled out here, so
 * changing a constant means changing its test too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/Constants.h"
#include "core/CustomDataTypeDto.h"

TEST(Constants, StatusCodeRecordsHoldTheirCodesFromTheStart) {
  EXPECT_EQ(processStatusCodes._SO, "SO");
  EXPECT_EQ(processStatusCodes._DD, "DD");
  EXPECT_EQ(completeStatusCodes._P, "P");
  EXPECT_EQ(completeStatusCodes._Y, "Y");
  EXPECT_EQ(completeStatusCodes._N, "N");
}

// Compares the code list and the record with one expected sequence, so the two cannot drift apart.
// If _DA held "DT", the list would still pass, but the fields would differ at index 3.
TEST(Constants, FifteenProcessCodesInOrderAndEachFieldSpellsItsCode) {
  const QStringList expected = {"SO", "CO", "DO", "DA", "DT", "DR", "CC", "CR",
                                "SR", "CE", "SE", "DC", "PB", "DP", "DD"};
  QStringList list;
  for (const char* code : Constants::processStatusCodeList) list << QString::fromLatin1(code);
  EXPECT_EQ(list, expected);

  const auto& c = processStatusCodes;
  const QStringList fields = {c._SO, c._CO, c._DO, c._DA, c._DT, c._DR, c._CC, c._CR,
                              c._SR, c._CE, c._SE, c._DC, c._PB, c._DP, c._DD};
  EXPECT_EQ(fields, expected);
}

TEST(Constants, PurposeCodesAreSixtyEightWithOneThousandOneTwice) {
  static_assert(sizeof(TPurposeCodes) == 68 * sizeof(qint32));
  qint32 values[68];
  // Copying the bytes gives an array that may be indexed; stepping a pointer from one named field
  // into the next would be undefined behaviour.
  std::memcpy(values, &purposeCodes, sizeof values);
  EXPECT_EQ(values[0], 1000);
  EXPECT_EQ(values[1], 1001);
  EXPECT_EQ(values[2], 1001);
  EXPECT_EQ(values[16], 1100);
  EXPECT_EQ(values[43], 7010);
  EXPECT_EQ(values[67], 8136);
  // In ascending order equal values stand side by side, so comparing neighbours finds every
  // repeat. Indexes 1 and 2, both 1001, give the single match; a third 1001 would make it 2.
  int twice = 0;
  for (int i = 1; i < 68; ++i) {
    EXPECT_GE(values[i], values[i - 1]) << "position " << i + 1;
    if (values[i] == values[i - 1]) ++twice;
  }
  EXPECT_EQ(twice, 1);
}

TEST(Constants, FixedValues) {
  EXPECT_STREQ(Constants::appVersion, "1.0.0");
  EXPECT_STREQ(Constants::localDbFileName, "tarsel_manage.db");
  EXPECT_EQ(Constants::restHttpPort, 32201);
  EXPECT_EQ(Constants::restHttpsPort, 33201);
  EXPECT_EQ(Constants::tcpPort, 32202);
  EXPECT_EQ(Constants::webHttpsPort, 20443);
  EXPECT_EQ(Constants::pingInterval, 25000);
  EXPECT_EQ(Constants::moneyDecimals, 0);
  EXPECT_STREQ(Constants::dayStartTime, "06:00:00");
  EXPECT_EQ(Constants::provinceNames.size(), 17u);
  EXPECT_STREQ(Constants::provinceNames[7], "세종특별자치시");
  EXPECT_STREQ(Constants::imageFileNames[2], "_login_logo.png");
}

TEST(CustomDataTypeDto, HeaderHasNineTextFieldsInOrder) {
  // Designated initialisers must follow declaration order: this line only
  // compiles while the nine fields stand in this order.
  const THeader h{.token = "t", .traceNo = "n", .serviceCode = "s", .partnerCode = "p",
                  .brandCode = "b", .resultCode = "0000", .resultMessage = "m",
                  .resultParams = "r", .errorMessage = "e"};
  // Nine QString sizes leave no room for a tenth field, which the initialiser above would silently
  // leave empty.
  static_assert(sizeof(THeader) == 9 * sizeof(QString));
  auto [a, b, c, d, e, f, g, i, j] = h;
  EXPECT_EQ(QStringList({a, b, c, d, e, f, g, i, j}),
            QStringList({"t", "n", "s", "p", "b", "0000", "m", "r", "e"}));
}
