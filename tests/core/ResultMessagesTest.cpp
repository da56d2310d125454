/*
 * Checks how a server result becomes the text shown to the user, first from a numeric code alone
 * and then from an answer header with a code and a message. The header's own message wins unless
 * it is empty or is the success text; then the code's text is used, and failing that the
 * unspecified error text.
 */
#include <gtest/gtest.h>

#include "core/CustomDataTypeDto.h"
#include "core/ResultMessages.h"

TEST(ResultMessages, EveryServerCodeHasItsText) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "정상 처리되었습니다."},
      {1, "인증 만료시간이 초과하였습니다."},
      {2, "접근권한이 없습니다."},
      {3, "필수 정보가 입력되지 않았습니다."},
      {4, "업무시간이 마감되었습니다."},
      {5, "배달 할 수 없는 지역입니다."},
      {6, "중복된 전표번호 입니다."},
      {7, "일일 최대제한 콜수를 초과하였습니다."},
      {8, "배달 최대제한 거리를 초과하였습니다."},
      {9, "매장접수가 제한되었습니다. 업체로 문의하세요."},
      {10, "예치금이 부족합니다. 예치금을 충전하세요."},
      {11, "연결된 자료가 있습니다."},
      {12, "자료가 없습니다."},
      {13, "중복된 자료가 있습니다."},
      {21, "배정할 수 없습니다."},
      {1013, "2차 인증이 필요합니다."},
      {1014, "본인인증이 필요합니다."},
      {1015, "사업자번호를 확인해 주세요."},
      {1101, "비밀번호를 변경하세요."},
      {9998, "응답없음"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_GetResultMessage(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(ResultMessages, CodesWithoutTextGetTheUnspecifiedErrorText) {
  // Most of these lie right beside a known code, such as 14 after 13 or 1012 before 1013, so a
  // lookup by range instead of exact value would fail.
  for (int code : {14, 20, 22, 1012, 1016, 1100, 9999, -1, 100000})
    EXPECT_EQ(func_GetResultMessage(code), QStringLiteral("지정되지 않은 오류입니다.")) << code;
}

// Codes arrive as text and leading zeros don't matter: "0012" is looked up as 12. Empty or
// non-numeric codes fall back to the unspecified error.
TEST(ResultMessages, AnAnswerShowsTheServersMessageElseItsCodesText) {
  const struct {
    const char* code;
    const char* message;
    const char* shown;
  } cases[] = {
      {"0012", "주문이 없습니다.", "주문이 없습니다."},
      {"0012", "", "자료가 없습니다."},
      {"", "", "지정되지 않은 오류입니다."},
      {"ERR", "", "지정되지 않은 오류입니다."},
      // Shown for a refusal: a code of 0 names no success.
      {"0", "", "지정되지 않은 오류입니다."},
      {"00", "", "지정되지 않은 오류입니다."},
      {"0000", "", "지정되지 않은 오류입니다."},
      // A refusal that carries the text of success (a number 0, no code) never shows it.
      {"0", "정상 처리되었습니다.", "지정되지 않은 오류입니다."},
      {"", "정상 처리되었습니다.", "지정되지 않은 오류입니다."},
      {"0012", "정상 처리되었습니다.", "자료가 없습니다."},
  };
  for (const auto& c : cases) {
    THeader header;
    header.resultCode = QString::fromLatin1(c.code);
    header.resultMessage = QString::fromUtf8(c.message);
    EXPECT_EQ(func_ResultText(header), QString::fromUtf8(c.shown)) << c.code << c.message;
  }
}
