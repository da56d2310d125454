/*
 * Turns a server answer into a text to show. func_GetResultMessage maps a number to its fixed
 * text, and func_ResultText uses it twice: to recognise a success message that does not fit a
 * refusal, and to find a text when the server's own message is unusable.
 */
#include "core/ResultMessages.h"

#include "core/CustomDataTypeDto.h"

QString func_GetResultMessage(int code) {
  switch (code) {
    case 0: return QStringLiteral("정상 처리되었습니다.");
    case 1: return QStringLiteral("인증 만료시간이 초과하였습니다.");
    case 2: return QStringLiteral("접근권한이 없습니다.");
    case 3: return QStringLiteral("필수 정보가 입력되지 않았습니다.");
    case 4: return QStringLiteral("업무시간이 마감되었습니다.");
    case 5: return QStringLiteral("배달 할 수 없는 지역입니다.");
    case 6: return QStringLiteral("중복된 전표번호 입니다.");
    case 7: return QStringLiteral("일일 최대제한 콜수를 초과하였습니다.");
    case 8: return QStringLiteral("배달 최대제한 거리를 초과하였습니다.");
    case 9: return QStringLiteral("매장접수가 제한되었습니다. 업체로 문의하세요.");
    case 10: return QStringLiteral("예치금이 부족합니다. 예치금을 충전하세요.");
    case 11: return QStringLiteral("연결된 자료가 있습니다.");
    case 12: return QStringLiteral("자료가 없습니다.");
    case 13: return QStringLiteral("중복된 자료가 있습니다.");
    case 21: return QStringLiteral("배정할 수 없습니다.");
    case 1013: return QStringLiteral("2차 인증이 필요합니다.");
    case 1014: return QStringLiteral("본인인증이 필요합니다.");
    case 1015: return QStringLiteral("사업자번호를 확인해 주세요.");
    case 1101: return QStringLiteral("비밀번호를 변경하세요.");
    case 9998: return QStringLiteral("응답없음");
    default: return QStringLiteral("지정되지 않은 오류입니다.");
  }
}

QString func_ResultText(const THeader& header) {
  // The text is shown for a refusal (anything but the text "0000"): neither a
  // code of 0 nor a message of success names one there.
  const QString success = func_GetResultMessage(0);
  // The comparison ignores surrounding blanks, but the message is returned as it came.
  if (!header.resultMessage.isEmpty() && header.resultMessage.trimmed() != success) return header.resultMessage;
  bool ok = false;
  const int code = header.resultCode.trimmed().toInt(&ok);
  // -1 has no case above and so gives the unnamed error. A code "0013" reads as 13 and gives its
  // text, while "0000" or "abc" ends at -1.
  return func_GetResultMessage(ok && code != 0 ? code : -1);
}
